// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures, drawn in code so the program ships no image files.
#pragma once

#include <QPixmap>

namespace duruvu {

// Each picture is drawn with as many pixels as the screen gives its size at `pixelRatio`
// (2 at 200 % scaling), so it stays sharp.

// The stop button's face: a red octagon with a white square, 20 x 20.
QPixmap stopPicture(qreal pixelRatio);
// Picture1, 215 x 100: three tiles of the periodic table, the metals of the medals a pupil can
// win.
QPixmap aboutPicture(qreal pixelRatio);

}  // namespace duruvu
