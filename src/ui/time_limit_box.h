// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

#include "clock/countdown.h"
#include "clock/time_limit.h"
#include "drill/drill.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace duruvu {

// Where each control of the time-limit box stands, in the coordinates of the box's parent;
// `frame` is the rectangle its four lines draw.
struct TimeBoxPlaces {
    QRect check;
    QRect frame;
    QRect hint;
    QRect limit;
    QRect remaining;
    QRect minuteLess;
    QRect secondLess;
    QRect minuteMore;
    QRect secondMore;
};

// The time-limit box: the "Cronòmetre" check box, the limit with its four step buttons before a
// session, and the remaining time during one.
class TimeLimitBox : public QWidget {
    Q_OBJECT

  public:
    explicit TimeLimitBox(QWidget* parent = nullptr);

    void placeAt(const TimeBoxPlaces& places);

    // The setting before a session: the limit, its format hint and, while the box is ticked,
    // the step buttons in their frame; unticked, the check box stands alone.
    void showSetting(TimeLimit limit);
    void showSettingControls(bool shown);
    // A started session: the setting locks; without a limit the box goes away.
    void lockForSession(bool withLimit);
    void showCountdown(const Countdown& clock);

    std::vector<QWidget*> focusOrder() const;

  signals:
    void limitToggled(bool ticked);
    void stepped(TimeStep step);

  private:
    void createControls();

    QCheckBox* limitCheck = nullptr;   // Check11
    QLabel* hintLabel = nullptr;       // Label89
    QLabel* limitLabel = nullptr;      // Label87
    QLabel* remainingLabel = nullptr;  // Label3
    QPushButton* minuteMoreButton = nullptr;
    QPushButton* minuteLessButton = nullptr;
    QPushButton* secondMoreButton = nullptr;
    QPushButton* secondLessButton = nullptr;
    std::array<QFrame*, 4> frameLines{};  // Line5, Line6, Line7, Line9
};

}  // namespace duruvu
