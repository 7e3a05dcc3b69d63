// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QPainter>
#include <array>
#include <utility>

namespace duruvu {

namespace {

// The name is read as UTF-8, while the symbol and the number are read as Latin-1.
struct Tile {
    const char* symbol;
    const char* number;
    const char* name;
    QColor colour;
};

// The number is drawn at the top left, inset by 5 pixels; the symbol is centred in the tile with
// 10 taken off the top and 16 off the bottom; the name is centred 5 pixels above the bottom edge.
void drawTile(QPainter& painter, const QRectF& box, const Tile& tile) {
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(tile.colour);
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(box.adjusted(5, 3, -5, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromLatin1(tile.number));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box.adjusted(0, 10, 0, -16), Qt::AlignCenter,
                     QString::fromLatin1(tile.symbol));
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(box.adjusted(0, 0, 0, -5), Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromUtf8(tile.name));
}

QPixmap blankPicture(QSize size, qreal pixelRatio) {
    // The pixel size is the logical size times the ratio, for example 20 by 20 at 1.5 gives 30 by
    // 30, and the device pixel ratio makes painters keep using logical coordinates.
    QPixmap picture((QSizeF(size) * pixelRatio).toSize());
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

}  // namespace

QPixmap stopPicture(qreal pixelRatio) {
    QPixmap picture = blankPicture(kStopPictureSize, pixelRatio);
    // A new QPixmap's contents are undefined, so it is cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    // The corners are cut 5 units off each side of a 1 to 19 square, so the octagon is centred on
    // (10, 10).
    for (const auto& [x, y] : {std::pair{6.0, 1.0},
                               {14.0, 1.0},
                               {19.0, 6.0},
                               {19.0, 14.0},
                               {14.0, 19.0},
                               {6.0, 19.0},
                               {1.0, 14.0},
                               {1.0, 6.0}}) {
        octagon << QPointF(x, y);
    }
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(octagon);
    // The 7-wide square starting at 6.5 spans 6.5 to 13.5, which centres it on the octagon's
    // centre at 10.
    painter.fillRect(QRectF(6.5, 6.5, 7, 7), Qt::white);
    return picture;
}

QPixmap aboutPicture(qreal pixelRatio) {
    QPixmap picture = blankPicture(kAboutPictureSize, pixelRatio);
    picture.fill(QColor(250, 250, 245));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::array<Tile, 3> tiles{{{"Au", "79", "Or", QColor(245, 215, 110)},
                                     {"Ag", "47", "Argent", QColor(215, 218, 222)},
                                     {"Cu", "29", "Coure", QColor(226, 160, 115)}}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Tiles are 62 wide on a 70 step, which leaves 8 units between them; the third spans from
        // 146.5 to 208.5.
        drawTile(painter, QRectF(6.5 + 70.0 * static_cast<double>(i), 6.5, 62, 87), tiles[i]);
    }
    return picture;
}

}  // namespace duruvu
