// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/time_limit_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

QPushButton* newStepButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& tooltip) {
    QPushButton* button = newButton(parent, name, caption, tooltip);
    button->setFixedSize(26, 18);
    return button;
}

}  // namespace

TimeLimitBox::TimeLimitBox(QWidget* parent) : QWidget(parent) {
    createControls();
    layOut();
    setFixedWidth(140);
    connect(limitCheck, &QCheckBox::toggled, this, &TimeLimitBox::limitToggled);
    const std::array<std::pair<QPushButton*, TimeStep>, 4> steps{{
        {minuteMoreButton, TimeStep::MinuteMore},
        {minuteLessButton, TimeStep::MinuteLess},
        {secondMoreButton, TimeStep::SecondMore},
        {secondLessButton, TimeStep::SecondLess},
    }};
    for (const auto& [button, step] : steps) {
        connect(button, &QPushButton::clicked, this, [this, step] { emit stepped(step); });
    }
}

void TimeLimitBox::createControls() {
    limitCheck = new QCheckBox(texts::kLimitCaption, this);
    limitCheck->setObjectName(QStringLiteral("Check11"));
    setToolTipText(limitCheck, texts::kLimitTip);
    hintLabel = newLabel(this, QStringLiteral("Label89"));
    limitLabel = newLabel(this, QStringLiteral("Label87"), texts::kLimitDesignText);
    limitLabel->setAlignment(Qt::AlignCenter);
    setPointSize(limitLabel, 12);
    remainingLabel = newLabel(this, QStringLiteral("Label3"));
    remainingLabel->setFont(QFont(font().family(), 24, QFont::Bold));
    remainingLabel->setAlignment(Qt::AlignCenter);
    setToolTipText(remainingLabel, texts::kRemainingTip);
    remainingLabel->hide();
    minuteMoreButton = newStepButton(this, QStringLiteral("Command1"), QStringLiteral(">>"),
                                     texts::kMinuteMoreTip);
    minuteLessButton = newStepButton(this, QStringLiteral("Command4"), QStringLiteral("<<"),
                                     texts::kMinuteLessTip);
    secondMoreButton =
        newStepButton(this, QStringLiteral("Command6"), QStringLiteral(">"), texts::kSecondMoreTip);
    secondLessButton =
        newStepButton(this, QStringLiteral("Command5"), QStringLiteral("<"), texts::kSecondLessTip);
    const std::array<QString, 4> lineNames{QStringLiteral("Line5"), QStringLiteral("Line6"),
                                           QStringLiteral("Line7"), QStringLiteral("Line9")};
    for (std::size_t i = 0; i < frameLines.size(); ++i) {
        frameLines[i] = newLine(this, lineNames[i], i % 3 == 0 ? QFrame::HLine : QFrame::VLine);
    }
}

void TimeLimitBox::layOut() {
    auto* minusButtons = new QVBoxLayout;
    minusButtons->setSpacing(1);
    minusButtons->addWidget(minuteLessButton);
    minusButtons->addWidget(secondLessButton);
    auto* plusButtons = new QVBoxLayout;
    plusButtons->setSpacing(1);
    plusButtons->addWidget(minuteMoreButton);
    plusButtons->addWidget(secondMoreButton);
    auto* value = new QHBoxLayout;
    value->setContentsMargins(4, 1, 4, 1);
    value->addLayout(minusButtons);
    value->addWidget(limitLabel, 1);
    value->addWidget(remainingLabel, 1);
    value->addLayout(plusButtons);
    auto* inside = new QVBoxLayout;
    inside->setSpacing(0);
    inside->addWidget(hintLabel, 0, Qt::AlignHCenter);
    inside->addLayout(value);
    auto* framed = new QGridLayout;
    framed->setSpacing(0);
    framed->addWidget(frameLines[0], 0, 0, 1, 3);
    framed->addWidget(frameLines[1], 1, 0);
    framed->addLayout(inside, 1, 1);
    framed->addWidget(frameLines[2], 1, 2);
    framed->addWidget(frameLines[3], 2, 0, 1, 3);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(1);
    box->addWidget(limitCheck);
    box->addLayout(framed);
}

void TimeLimitBox::showSetting(TimeLimit limit) {
    limitLabel->setText(fromCore(timeText(limit)));
    hintLabel->setText(fromCore(formatHint(limit.Minuts)));
}

void TimeLimitBox::showSettingControls(bool shown) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{limitLabel, hintLabel, secondLessButton, secondMoreButton,
                                         minuteMoreButton, minuteLessButton}) {
        widget->setVisible(shown);
    }
}

void TimeLimitBox::lockForSession(bool withLimit) {
    limitCheck->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             limitLabel, secondLessButton, secondMoreButton, minuteMoreButton, minuteLessButton}) {
        widget->hide();
    }
    if (withLimit) {
        remainingLabel->show();
        return;
    }
    limitCheck->hide();
    for (QFrame* line : frameLines) line->hide();
}

void TimeLimitBox::showCountdown(const Countdown& clock) {
    remainingLabel->setText(fromCore(clock.remainingText()));
    if (clock.red) setTextColour(remainingLabel, kRed);
    hintLabel->setText(fromCore(clock.hint));
}

std::vector<QWidget*> TimeLimitBox::focusOrder() const {
    return {limitCheck, minuteLessButton, secondLessButton, secondMoreButton, minuteMoreButton};
}

}  // namespace duruvu
