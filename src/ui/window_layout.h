// SPDX-License-Identifier: GPL-3.0-or-later
// Where the parts of the main window stand: the start view, the work view of a session, and the
// window on the screen.
#pragma once

#include <QSize>

class QLabel;
class QWidget;

namespace duruvu {

class AboutView;
class CommandButtons;
class ExerciseGrid;
class SettingsPanel;
class StatisticsBox;
class TimeLimitBox;

struct WindowParts {
    QLabel* presentation = nullptr;
    SettingsPanel* settings = nullptr;
    TimeLimitBox* timeLimit = nullptr;
    ExerciseGrid* grid = nullptr;
    AboutView* about = nullptr;
    StatisticsBox* statistics = nullptr;
    CommandButtons* commands = nullptr;
};

// The window's client area at its default size.
inline constexpr QSize kDefaultWindowSize{792, 537};

// Before a session: the settings where the pupil fills them in, with the about view under and
// beside them and the commands on the right.
void arrangeStartView(const WindowParts& parts);
// During a session: the settings in a header with the statistics box beside them, the grid or
// the about view under it, the time-limit box over the commands when the session has a limit.
void arrangeWorkView(const WindowParts& parts, bool withLimit);

// Sizes the window to `preferred` where the screen's free area has room for it, title bar and
// borders included, and to that area where it has not, widened or heightened by a scroll bar's
// `scrollBarExtent` where the other side must scroll; then centres it there, never above or
// left of it.
void placeOnScreen(QWidget& window, QSize preferred, int scrollBarExtent);

}  // namespace duruvu
