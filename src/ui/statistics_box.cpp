// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statistics_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include "clock/countdown.h"
#include "quiz/session.h"
#include "report/report.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(texts::kStatisticsTitle, parent) {
    setObjectName(QStringLiteral("Frame2"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPaleYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    timeSpentLabel =
        newLabel(this, QStringLiteral("lbl_Temps_invertit"), fromCore(kTimeSpentDesignText));
    timeSpentLabel->hide();
    scoreCaption = newLabel(this, QStringLiteral("Label90"), fromCore(kLabel90Caption));
    scoreLabel = newLabel(this, QStringLiteral("Label92"), fromCore(kScoreDesignText));
    QFont bold = scoreLabel->font();
    bold.setBold(true);
    scoreLabel->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    layout->addWidget(timeSpentLabel);
    layout->addWidget(scoreCaption);
    layout->addWidget(scoreLabel);
}

void StatisticsBox::showScore(const Session& session) {
    scoreLabel->setText(fromCore(session.scoreCaption()));
    if (session.scoreCaption() != kScoreDesignText) {
        setTextColour(scoreLabel, session.scoreIsGood() ? kBlue : kRed);
    }
}

void StatisticsBox::showTimeSpent(const std::string& caption) {
    timeSpentLabel->setText(fromCore(caption));
}

void StatisticsBox::setTimeSpentVisible(bool shown) {
    timeSpentLabel->setVisible(shown);
}

}  // namespace duruvu
