// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <string>

class QLabel;

namespace duruvu {

class Session;

// The pale yellow "Valoració estadística" box (Frame2): the time spent and the score.
class StatisticsBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit StatisticsBox(QWidget* parent = nullptr);

    void showScore(const Session& session);
    void showTimeSpent(const std::string& caption);
    // The time spent shows only in a session with a time limit.
    void setTimeSpentVisible(bool shown);

  private:
    QLabel* timeSpentLabel = nullptr;  // lbl_Temps_invertit
    QLabel* scoreCaption = nullptr;    // Label90
    QLabel* scoreLabel = nullptr;      // Label92
};

}  // namespace duruvu
