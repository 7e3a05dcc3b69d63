// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's controls stand and whether their texts fit, for the layout and screen
// tests.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace duruvu::testing {

// A control's rectangle in the coordinates of `window`.
inline QRect placeOf(const QWidget* control, const QWidget* window) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The named controls a pupil can see: labels, buttons, boxes and lines, not the parts that hold
// them.
inline std::vector<QWidget*> visibleControls(const QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || !widget->isVisibleTo(window)) continue;
        const bool control =
            qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QLineEdit*>(widget) || widget->inherits("QComboBox") ||
            widget->inherits("QGroupBox") ||
            (qobject_cast<QFrame*>(widget) && widget->objectName().startsWith("Line"));
        if (control) controls.push_back(widget);
    }
    return controls;
}

// The place of every visible control, by name.
inline std::map<std::string, QRect> visiblePlaces(const QWidget* window) {
    std::map<std::string, QRect> places;
    for (const QWidget* control : visibleControls(window)) {
        places[control->objectName().toStdString()] = placeOf(control, window);
    }
    return places;
}

// Pairs of visible controls that cover each other, one not holding the other; "a / b" each.
inline std::vector<std::string> overlaps(const QWidget* window) {
    const std::vector<QWidget*> controls = visibleControls(window);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // Lines meet at the corners of the frames they draw.
            if (a->objectName().startsWith("Line") && b->objectName().startsWith("Line")) continue;
            if (placeOf(a, window).intersects(placeOf(b, window))) {
                found.push_back(a->objectName().toStdString() + " / " +
                                b->objectName().toStdString());
            }
        }
    }
    return found;
}

// Why the control's text does not fit in it, or nothing when it does.
inline std::string clippedText(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    const QSize size = control->size();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() && label->pixmap().isNull()) return {};
        const QSize needed = label->sizeHint();
        if (needed.width() <= size.width() && needed.height() <= size.height()) return {};
        return "label needs " + std::to_string(needed.width()) + "x" +
               std::to_string(needed.height());
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
        const auto* button = static_cast<const QAbstractButton*>(control);
        QStyleOptionButton option;
        option.initFrom(button);
        const int indicator = button->style()->pixelMetric(
            qobject_cast<const QCheckBox*>(control) ? QStyle::PM_IndicatorHeight
                                                    : QStyle::PM_ExclusiveIndicatorHeight,
            &option, button);
        const int height = std::max(indicator, metrics.height());
        if (button->sizeHint().width() <= size.width() && height <= size.height()) return {};
        return "option needs " + std::to_string(button->sizeHint().width()) + "x" +
               std::to_string(height);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const int width = metrics.horizontalAdvance(button->text()) +
                          (button->icon().isNull() ? 0 : button->iconSize().width()) + 4;
        const int height =
            std::max(metrics.height(), button->icon().isNull() ? 0 : button->iconSize().height());
        if (width <= size.width() && height <= size.height()) return {};
        return "button needs " + std::to_string(width) + "x" + std::to_string(height);
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        // The frame and the box's own margins take about three pixels a side.
        const int width = metrics.horizontalAdvance(box->text()) + 6;
        const int height = metrics.height() + 4;
        if (width <= size.width() && height <= size.height()) return {};
        return "box needs " + std::to_string(width) + "x" + std::to_string(height);
    }
    return {};
}

// "name: why" for every visible control whose text does not fit; the credit bar's caption is
// longer than the bar on purpose.
inline std::vector<std::string> clippedTexts(const QWidget* window) {
    std::vector<std::string> found;
    for (const QWidget* control : visibleControls(window)) {
        if (control->objectName() == QLatin1String("cmdAutor")) continue;
        const std::string why = clippedText(control);
        if (!why.empty()) found.push_back(control->objectName().toStdString() + ": " + why);
    }
    return found;
}

}  // namespace duruvu::testing
