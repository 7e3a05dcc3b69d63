// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers every part of the window builds its controls with.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

namespace duruvu {

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kPaleYellow(255, 255, 192);

// The core keeps its texts in UTF-8.
QString fromCore(std::string_view text);
std::string toCore(const QString& text);

// The tooltip, also read out by a screen reader.
void setToolTipText(QWidget* widget, const QString& text);
void setTextColour(QWidget* widget, const QColor& colour);
void setPointSize(QWidget* widget, int points);
// The window's type: Liberation Sans, which the package depends on, so the window measures
// the same whatever sans font the system prefers.
QFont windowFont(int points);
// Shows or hides only on a change: showing a shown widget again lays it out again, and the
// window's refresh sets every part's visibility each time.
void setShown(QWidget* widget, bool shown);

QLabel* newLabel(QWidget* parent, const QString& name, const QString& text = {});
// A thin grey rule, across (HLine) or down (VLine).
QFrame* newLine(QWidget* parent, const QString& name, QFrame::Shape shape);
// A bold button that Enter presses when it has the focus, as Space does.
QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption,
                       const QString& tooltip);

}  // namespace duruvu
