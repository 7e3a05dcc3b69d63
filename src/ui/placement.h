// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <initializer_list>
#include <utility>

class QWidget;

namespace duruvu {

// Gives `part` the rectangle that holds all of `places` (each in the coordinates of the part's
// parent) and puts each child there, so a part can be placed control by control in window
// coordinates.
void placeChildren(QWidget* part, std::initializer_list<std::pair<QWidget*, QRect>> places);

}  // namespace duruvu
