// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/time_limit_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ui/placement.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

// The check box's toggled signal is forwarded straight to limitToggled. Each step button emits
// stepped with its own TimeStep.
TimeLimitBox::TimeLimitBox(QWidget* parent) : QWidget(parent) {
    createControls();
    connect(limitCheck, &QCheckBox::toggled, this, &TimeLimitBox::limitToggled);
    const std::array<std::pair<QPushButton*, TimeStep>, 4> steps{{
        {minuteMoreButton, TimeStep::MinuteMore},
        {minuteLessButton, TimeStep::MinuteLess},
        {secondMoreButton, TimeStep::SecondMore},
        {secondLessButton, TimeStep::SecondLess},
    }};
    for (const auto& [button, step] : steps) {
        // The lambda captures step by value, so each connection keeps the step of its own button.
        connect(button, &QPushButton::clicked, this, [this, step] { emit stepped(step); });
    }
}

void TimeLimitBox::createControls() {
    limitCheck = new QCheckBox(texts::kLimitCaption, this);
    limitCheck->setObjectName(QStringLiteral("Check11"));
    setToolTipText(limitCheck, texts::kLimitTip);
    // Empty until showSetting or showCountdown writes a hint.
    hintLabel = newLabel(this, QStringLiteral("Label89"));
    hintLabel->setAlignment(Qt::AlignCenter);
    // Starts on the design text "30" until showSetting replaces it.
    limitLabel = newLabel(this, QStringLiteral("Label87"), texts::kLimitDesignText);
    limitLabel->setAlignment(Qt::AlignCenter);
    setPointSize(limitLabel, 12);
    remainingLabel = newLabel(this, QStringLiteral("Label3"));
    // Only the size and the weight: the family comes from the window once the box is in it.
    QFont large;
    large.setPointSize(24);
    large.setBold(true);
    remainingLabel->setFont(large);
    remainingLabel->setAlignment(Qt::AlignCenter);
    setToolTipText(remainingLabel, texts::kRemainingTip);
    remainingLabel->hide();
    minuteMoreButton =
        newButton(this, QStringLiteral("Command1"), QStringLiteral(">>"), texts::kMinuteMoreTip);
    minuteLessButton =
        newButton(this, QStringLiteral("Command4"), QStringLiteral("<<"), texts::kMinuteLessTip);
    secondMoreButton =
        newButton(this, QStringLiteral("Command6"), QStringLiteral(">"), texts::kSecondMoreTip);
    secondLessButton =
        newButton(this, QStringLiteral("Command5"), QStringLiteral("<"), texts::kSecondLessTip);
    const std::array<QString, 4> lineNames{QStringLiteral("Line5"), QStringLiteral("Line6"),
                                           QStringLiteral("Line7"), QStringLiteral("Line9")};
    for (std::size_t i = 0; i < frameLines.size(); ++i) {
        frameLines[i] = newLine(this, lineNames[i], i % 3 == 0 ? QFrame::HLine : QFrame::VLine);
    }
}

void TimeLimitBox::placeAt(const TimeBoxPlaces& places) {
    const QRect& frame = places.frame;
    // bottom() and right() are the frame's last pixels, so the lines lie on its own border. The
    // box's bounds become the union of all twelve places.
    placeChildren(this, {{limitCheck, places.check},
                         {frameLines[0], QRect(frame.left(), frame.bottom(), frame.width(), 1)},
                         {frameLines[1], QRect(frame.right(), frame.top(), 1, frame.height())},
                         {frameLines[2], QRect(frame.left(), frame.top(), 1, frame.height())},
                         {frameLines[3], QRect(frame.left(), frame.top(), frame.width(), 1)},
                         {hintLabel, places.hint},
                         {limitLabel, places.limit},
                         {remainingLabel, places.remaining},
                         {minuteLessButton, places.minuteLess},
                         {secondLessButton, places.secondLess},
                         {minuteMoreButton, places.minuteMore},
                         {secondMoreButton, places.secondMore}});
}

void TimeLimitBox::showSetting(TimeLimit limit) {
    // The limit label shows the limit as timeText formats it, and the hint depends only on the
    // minutes.
    limitLabel->setText(fromCore(timeText(limit)));
    hintLabel->setText(fromCore(formatHint(limit.minutes)));
}

// The check box and the remaining label stay as they are, so the check box can hide or show the
// rest without hiding itself.
void TimeLimitBox::showSettingControls(bool shown) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{limitLabel, hintLabel, secondLessButton, secondMoreButton,
                                         minuteMoreButton, minuteLessButton}) {
        setShown(widget, shown);
    }
    for (QFrame* line : frameLines) setShown(line, shown);
}

void TimeLimitBox::lockForSession(bool withLimit) {
    // The check box is disabled in both cases. The limit label and the four step buttons always
    // hide; the hint label is left untouched.
    limitCheck->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             limitLabel, secondLessButton, secondMoreButton, minuteMoreButton, minuteLessButton}) {
        setShown(widget, false);
    }
    if (withLimit) {
        // With a limit, the check box and frame lines stay in place, and the countdown stands
        // where the setting was.
        setShown(remainingLabel, true);
        return;
    }
    setShown(limitCheck, false);
    for (QFrame* line : frameLines) setShown(line, false);
}

void TimeLimitBox::showCountdown(const Countdown& clock) {
    remainingLabel->setText(fromCore(clock.remainingText()));
    // The label turns red when the clock is red; this method never turns it back.
    if (clock.red) setTextColour(remainingLabel, kRed);
    hintLabel->setText(fromCore(clock.hint));
}

std::vector<QWidget*> TimeLimitBox::focusOrder() const {
    // Less comes before more, and minutes outside seconds: <<, <, >, >>.
    return {limitCheck, minuteLessButton, secondLessButton, secondMoreButton, minuteMoreButton};
}

}  // namespace duruvu
