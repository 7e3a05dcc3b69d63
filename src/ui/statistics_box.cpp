// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statistics_box.h"

#include <QGridLayout>
#include <QLabel>

#include "clock/countdown.h"
#include "quiz/session.h"
#include "report/report.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

// Auto-fill makes the group box paint its own pale yellow background. Its text is set to black
// whatever the system theme.
StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(texts::kStatisticsTitle, parent) {
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPaleYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    timeSpentLabel =
        newLabel(this, QStringLiteral("lbl_Temps_invertit"), fromCore(kTimeSpentDesignText));
    // Hidden until setTimeSpentVisible shows it.
    timeSpentLabel->hide();
    scoreCaption = newLabel(this, QStringLiteral("Label90"), fromCore(kRightOfTotalCaption));
    scoreLabel = newLabel(this, QStringLiteral("Label92"), fromCore(kScoreDesignText));
    QFont bold = scoreLabel->font();
    bold.setBold(true);
    scoreLabel->setFont(bold);
    // The score beside its caption keeps the box as low as the header it stands in.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setVerticalSpacing(3);
    layout->setHorizontalSpacing(8);
    // The time spent spans both columns of row 0. Row 2 stretches so the two rows stay at the top,
    // and column 1 stretches so the score takes the spare width.
    layout->addWidget(timeSpentLabel, 0, 0, 1, 2);
    layout->addWidget(scoreCaption, 1, 0);
    layout->addWidget(scoreLabel, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
}

void StatisticsBox::showScore(const Session& session) {
    scoreLabel->setText(fromCore(session.scoreCaption()));
    // The design placeholder keeps its default colour. A real score turns blue when good and red
    // otherwise.
    if (session.scoreCaption() != kScoreDesignText) {
        setTextColour(scoreLabel, session.scoreIsGood() ? kBlue : kRed);
    }
}

void StatisticsBox::showTimeSpent(const std::string& caption) {
    timeSpentLabel->setText(fromCore(caption));
}

void StatisticsBox::setTimeSpentVisible(bool shown) {
    // setShown acts only when the visibility changes.
    setShown(timeSpentLabel, shown);
}

}  // namespace duruvu
