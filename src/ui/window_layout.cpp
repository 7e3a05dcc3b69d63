// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_layout.h"

#include <QLabel>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/about_view.h"
#include "ui/command_buttons.h"
#include "ui/exercise_grid.h"
#include "ui/settings_panel.h"
#include "ui/statistics_box.h"
#include "ui/time_limit_box.h"

namespace duruvu {

namespace {

constexpr int kMargin = 8;
// The commands' column beside the grid of 41 rows.
constexpr int kColumnWidth = 140;

// The start view's own positions, in window pixels. The minus buttons stand inside the box,
// mirroring the plus ones, where a pupil can reach them.
const SettingsPlaces kStartSettings{
    QRect(175, 92, 132, 19),   // Label85
    QRect(315, 90, 235, 21),   // txtNom
    QRect(175, 117, 132, 19),  // Label86
    QRect(315, 115, 75, 21),   // txtData
    QRect(160, 150, 405, 55),  // Frame1
};

// Check11 stands a pixel above its place, so that it ends where the box begins; the hint two,
// so that it ends where the buttons begin.
const TimeBoxPlaces kStartTimeBox{
    QRect(195, 205, 100, 15),  // Check11
    QRect(180, 220, 121, 55),  // the four lines, (180, 220) to (300, 274)
    QRect(182, 222, 117, 13),  // Label89
    QRect(211, 242, 55, 19),   // Label87
    QRect(182, 235, 117, 38),  // Label3
    QRect(184, 235, 26, 16),   // Command4
    QRect(184, 251, 26, 16),   // Command5
    QRect(267, 235, 26, 16),   // Command1
    QRect(267, 251, 26, 16),   // Command6
};

// The about view under the settings: the picture beside the time-limit box, the text under it,
// both flush with the right edge of the mode frame.
constexpr int kStartPictureTop = 210;

QRect inColumn(const QWidget& content, int top) {
    return QRect(content.width() - kMargin - kColumnWidth, top, kColumnWidth,
                 content.height() - kMargin - top);
}

TimeBoxPlaces translated(const TimeBoxPlaces& places, QPoint offset) {
    TimeBoxPlaces moved = places;
    for (QRect* place :
         {&moved.check, &moved.frame, &moved.hint, &moved.limit, &moved.remaining,
          &moved.minuteLess, &moved.secondLess, &moved.minuteMore, &moved.secondMore}) {
        place->translate(offset);
    }
    return moved;
}

// The frame of a window that is not shown yet is unknown; this leaves room for a tall title bar.
QMargins frameMargins(const QWidget& window) {
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    constexpr int border = 4;
    const int titleBar = 2 * window.fontMetrics().height() + 8;
    return QMargins(border, titleBar, border, border);
}

}  // namespace

void arrangeStartView(const WindowParts& parts) {
    const QWidget& content = *parts.commands->parentWidget();
    const QRect& modeFrame = kStartSettings.modeFrame;
    parts.settings->placeAt(parts.settings->fittingText(kStartSettings));
    parts.timeLimit->placeAt(kStartTimeBox);

    const QSize title = parts.presentation->sizeHint();
    const int titleLeft = std::max(kMargin, modeFrame.center().x() - title.width() / 2);
    parts.presentation->setGeometry(QRect(QPoint(titleLeft, 45), title));

    const QSize picture = parts.about->pictureSize();
    const QSize text = parts.about->textSize();
    const QRect picturePlace(QPoint(modeFrame.right() + 1 - picture.width(), kStartPictureTop),
                             picture);
    const QPoint textAt(std::max(kMargin, modeFrame.right() + 1 - text.width()),
                        picturePlace.bottom() + 8);
    parts.about->placeAt(QRect(textAt, text), picturePlace);
    // The view's rectangle reaches behind the time-limit box; the box stays on top of it.
    parts.about->lower();

    parts.commands->placeIn(inColumn(content, kMargin));
}

void arrangeWorkView(const WindowParts& parts, bool withLimit) {
    const QWidget& content = *parts.commands->parentWidget();
    // The header is kept low, so that the 21 rows fit under it.
    const SettingsPlaces header = parts.settings->headerPlaces(
        QPoint(kMargin, kMargin), QSize(kStartSettings.modeFrame.width(), 50));
    parts.settings->placeAt(header);
    const int headerRight = std::max(header.dateBox.right(), header.modeFrame.right());
    const int statisticsLeft = headerRight + 1 + 2 * kMargin;
    parts.statistics->setGeometry(statisticsLeft, kMargin,
                                  content.width() - kMargin - statisticsLeft,
                                  header.modeFrame.bottom() + 1 - kMargin);

    // The rows stand as close as their boxes allow.
    const QRect grid(QPoint(kMargin, header.modeFrame.bottom() + 1 + 4),
                     parts.grid->minimumSizeHint());
    parts.grid->setGeometry(grid);

    const QSize text = parts.about->textSize();
    const QSize picture = parts.about->pictureSize();
    const QRect textPlace(QPoint(grid.center().x() - text.width() / 2, grid.top()), text);
    parts.about->placeAt(
        textPlace,
        QRect(QPoint(grid.center().x() - picture.width() / 2, textPlace.bottom() + 2), picture));

    const QRect column = inColumn(content, grid.top());
    const QRect& frame = kStartTimeBox.frame;
    const QPoint frameAt(column.center().x() - frame.width() / 2,
                         grid.top() + frame.top() - kStartTimeBox.check.top());
    const TimeBoxPlaces timeBox = translated(kStartTimeBox, frameAt - frame.topLeft());
    parts.timeLimit->placeAt(timeBox);
    // Without a time limit the box stays away for the whole session; the commands take its place.
    const int commandsTop = withLimit ? timeBox.frame.bottom() + 1 + kMargin : grid.top();
    parts.commands->placeIn(inColumn(content, commandsTop));
}

void placeOnScreen(QWidget& window, QSize preferred, int scrollBarExtent) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameMargins(window);
    const QSize room = available.size().shrunkBy(frame);
    QSize size = preferred.boundedTo(room);
    // A page that scrolls one way needs room for its scroll bar the other way, and a pixel or
    // two that a fractional scaling can round away.
    const int scrollBar = scrollBarExtent + 2;
    if (size.height() < preferred.height()) {
        size.setWidth(std::min(room.width(), preferred.width() + scrollBar));
    }
    if (size.width() < preferred.width()) {
        size.setHeight(std::min(room.height(), preferred.height() + scrollBar));
    }
    size = size.expandedTo(window.minimumSizeHint());
    window.resize(size);
    const QSize outer = size.grownBy(frame);
    window.move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

}  // namespace duruvu
