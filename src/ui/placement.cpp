// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/placement.h"

#include <QWidget>

namespace duruvu {

// A null QRect unites to the other rectangle, so bounds ends as the smallest rectangle holding
// every place.
void placeChildren(QWidget* part, std::initializer_list<std::pair<QWidget*, QRect>> places) {
    QRect bounds;
    for (const auto& [child, place] : places) bounds |= place;
    part->setGeometry(bounds);
    // Each child moves by minus the part's corner: a place at (110, 40) in bounds starting at
    // (100, 30) lands at (10, 10).
    for (const auto& [child, place] : places)
        child->setGeometry(place.translated(-bounds.topLeft()));
}

}  // namespace duruvu
