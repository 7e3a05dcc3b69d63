// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures, drawn in code so the program ships no image files.
#pragma once

#include <QPixmap>
#include <QSize>

namespace duruvu {

// Each picture is drawn with as many pixels as the screen gives its size at `pixelRatio`
// (2 at 200 % scaling), so it stays sharp.

// The stop button's face: a red octagon with a white square.
inline constexpr QSize kStopPictureSize{20, 20};
QPixmap stopPicture(qreal pixelRatio);
// Picture1: three tiles of the periodic table, the metals of the medals a pupil can win.
inline constexpr QSize kAboutPictureSize{215, 100};
QPixmap aboutPicture(qreal pixelRatio);

}  // namespace duruvu
