// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace duruvu {

QString fromCore(std::string_view text) {
    // The length comes from the view, so a view without a terminator, or with embedded nulls,
    // converts whole.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toCore(const QString& text) {
    return text.toUtf8().toStdString();
}

void setToolTipText(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    // The same text serves as the tooltip and as the screen reader's description.
    widget->setAccessibleDescription(text);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    // Only WindowText changes, in a copy of the widget's palette, and a label draws its text in
    // that role; the other roles stay.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setPointSize(QWidget* widget, int points) {
    // The family and weight stay; only the size changes.
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

QFont windowFont(int points) {
    QFont font(QStringLiteral("Liberation Sans"), points);
    // The style hint lets Qt fall back to some sans face if the named family is missing.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void setShown(QWidget* widget, bool shown) {
    // isHidden() equal to shown means the state must change: a hidden widget asked to show, or a
    // shown one asked to hide.
    if (widget->isHidden() == shown) widget->setVisible(shown);
}

QLabel* newLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame* newLine(QWidget* parent, const QString& name, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    // The line fills its strip: at 125 % or 150 % scaling a stroke through the middle of a
    // one-pixel widget can fall between the screen's pixels and vanish.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(palette);
    // Only the thickness is fixed; the length comes from the geometry the caller gives the line.
    if (shape == QFrame::HLine) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption,
                       const QString& tooltip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // An empty tooltip sets neither a tooltip nor an accessible description.
    if (!tooltip.isEmpty()) setToolTipText(button, tooltip);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(true);
    return button;
}

}  // namespace duruvu
