// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/row_label.h"

#include <QPainter>
#include <QStyleOption>

namespace duruvu {

QStaticText ShapedTexts::shaped(const QString& text) {
    auto found = texts_.constFind(text);
    if (found == texts_.cend()) {
        QStaticText shapedText(text);
        shapedText.setTextFormat(Qt::PlainText);
        found = texts_.insert(text, shapedText);
    }
    return *found;
}

RowLabel::RowLabel(ShapedTexts& texts, QWidget* parent) : QLabel(parent), texts_(texts) {
    setTextFormat(Qt::PlainText);
}

// Drawn as a plain label draws its text: at the left, centred in height, in the colour of its
// role for its state.
void RowLabel::paintEvent(QPaintEvent*) {
    if (shaped_.text() != text()) shaped_ = texts_.shaped(text());
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setPen(option.palette.color(foregroundRole()));
    const QRect box = contentsRect();
    const qreal top = box.top() + (box.height() - fontMetrics().height()) / 2.0;
    painter.drawStaticText(QPointF(box.left(), top), shaped_);
}

}  // namespace duruvu
