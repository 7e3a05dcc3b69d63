// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace duruvu::bench {

// What the toolkit must build for a window: its controls with their texts, items, fonts and
// visibility, and its size. A bare window built from it is the floor a real window is held to.
struct WidgetPlan {
    enum class Kind {
        Label,
        ComboBox,
        PushButton,
        LineEdit,
        CheckBox,
        RadioButton,
        GroupBox,
        Frame
    };
    Kind kind = Kind::Label;
    bool visible = true;
    QFont font;
    QString text;
    QStringList items;
};

struct WindowPlan {
    QSize size;
    std::vector<WidgetPlan> widgets;
};

WindowPlan planOf(const QWidget& window);

// The same controls in one plain grid, with no logic, style sheets or signal connections.
std::unique_ptr<QWidget> buildBareWindow(const WindowPlan& plan);

bool savePlan(const WindowPlan& plan, const QString& path);
std::optional<WindowPlan> loadPlan(const QString& path);

// Shows the window and runs the event loop until its first paint event; false on time-out.
bool showUntilFirstPaint(QWidget& window, std::chrono::milliseconds limit);

}  // namespace duruvu::bench
