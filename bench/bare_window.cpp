// SPDX-License-Identifier: GPL-3.0-or-later
#include "bare_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace duruvu::bench {

namespace {

// Eight controls per grid row: index n goes to row n / 8, column n % 8, so index 19 lands at row
// 2, column 3.
constexpr int kGridColumns = 8;
// A loaded plan may claim at most this many controls. The count is checked before the vector is
// sized, so a damaged count cannot force a huge allocation.
constexpr quint32 kMaxPlannedWidgets = 10000;

// Subclasses first: a QPushButton is also a QAbstractButton, a QLabel also a QFrame.
std::optional<WidgetPlan> planOfWidget(const QWidget& widget) {
    WidgetPlan plan;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        plan.kind = WidgetPlan::Kind::Label;
        plan.text = label->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        plan.kind = WidgetPlan::Kind::ComboBox;
        for (int i = 0; i < combo->count(); ++i) plan.items << combo->itemText(i);
        plan.text = combo->currentText();
    } else if (const auto* push = qobject_cast<const QPushButton*>(&widget)) {
        plan.kind = WidgetPlan::Kind::PushButton;
        plan.text = push->text();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
        plan.kind = WidgetPlan::Kind::CheckBox;
        plan.text = check->text();
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
        plan.kind = WidgetPlan::Kind::RadioButton;
        plan.text = radio->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        // An editable combo box holds a line edit as its child. That edit is left out because the
        // combo's own plan already carries its text, and keeping it would add a second, separate
        // edit.
        if (qobject_cast<const QComboBox*>(edit->parentWidget())) return std::nullopt;
        plan.kind = WidgetPlan::Kind::LineEdit;
        plan.text = edit->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        plan.kind = WidgetPlan::Kind::GroupBox;
        plan.text = group->title();
    } else if (qobject_cast<const QFrame*>(&widget) &&
               widget.metaObject() == &QFrame::staticMetaObject) {
        // Only a plain QFrame matches, since the exact meta-object check rejects every QFrame
        // subclass not caught above. Whatever shape the frame had, it is rebuilt as a horizontal
        // line.
        plan.kind = WidgetPlan::Kind::Frame;
    } else {
        return std::nullopt;
    }
    return plan;
}

// Makes a fresh control of the planned kind as a child of parent, with no connections. The combo
// is made editable so that setEditText can apply the planned current text.
QWidget* buildWidget(const WidgetPlan& plan, QWidget* parent) {
    switch (plan.kind) {
        case WidgetPlan::Kind::Label:
            return new QLabel(plan.text, parent);
        case WidgetPlan::Kind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(plan.items);
            combo->setEditText(plan.text);
            return combo;
        }
        case WidgetPlan::Kind::PushButton:
            return new QPushButton(plan.text, parent);
        case WidgetPlan::Kind::LineEdit:
            return new QLineEdit(plan.text, parent);
        case WidgetPlan::Kind::CheckBox:
            return new QCheckBox(plan.text, parent);
        case WidgetPlan::Kind::RadioButton:
            return new QRadioButton(plan.text, parent);
        case WidgetPlan::Kind::GroupBox:
            return new QGroupBox(plan.text, parent);
        case WidgetPlan::Kind::Frame: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            return line;
        }
    }
    return nullptr;
}

// Notes whether a Paint event reached the watched object. It never consumes the event and hands it
// on to QObject's default filter, so painting still happens.
class FirstPaintWatcher : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Kind is written as a qint32 so the stream layout does not depend on the enum's underlying type.
// The field order here must match operator>> exactly.
QDataStream& operator<<(QDataStream& out, const WidgetPlan& plan) {
    return out << static_cast<qint32>(plan.kind) << plan.visible << plan.font << plan.text
               << plan.items;
}

QDataStream& operator>>(QDataStream& in, WidgetPlan& plan) {
    qint32 kind = 0;
    in >> kind >> plan.visible >> plan.font >> plan.text >> plan.items;
    plan.kind = static_cast<WidgetPlan::Kind>(kind);
    return in;
}

}  // namespace

// findChildren searches recursively, so controls nested inside group boxes are planned too.
// Visibility is taken relative to the window, so a control counts as visible if it would show once
// the window does.
WindowPlan planOf(const QWidget& window) {
    WindowPlan plan{window.size(), {}};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (std::optional<WidgetPlan> widget = planOfWidget(*child)) {
            widget->visible = child->isVisibleTo(&window);
            widget->font = child->font();
            plan.widgets.push_back(*widget);
        }
    }
    return plan;
}

std::unique_ptr<QWidget> buildBareWindow(const WindowPlan& plan) {
    auto window = std::make_unique<QWidget>();
    // Every control becomes a direct child of the window in one grid, so any nesting in the
    // measured window is flattened.
    auto* grid = new QGridLayout(window.get());
    int index = 0;
    for (const WidgetPlan& widgetPlan : plan.widgets) {
        QWidget* widget = buildWidget(widgetPlan, window.get());
        widget->setFont(widgetPlan.font);
        grid->addWidget(widget, index / kGridColumns, index % kGridColumns);
        // Visibility is applied after the control joins the layout, so a control planned as hidden
        // stays hidden when the window is shown.
        widget->setVisible(widgetPlan.visible);
        ++index;
    }
    window->resize(plan.size);
    return window;
}

bool savePlan(const WindowPlan& plan, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    // File layout: the window size, a quint32 control count, then each control in operator<<
    // order. loadPlan reads the same order back.
    out << plan.size << static_cast<quint32>(plan.widgets.size());
    for (const WidgetPlan& widget : plan.widgets) out << widget;
    return out.status() == QDataStream::Ok;
}

std::optional<WindowPlan> loadPlan(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QDataStream in(&file);
    WindowPlan plan;
    quint32 count = 0;
    in >> plan.size >> count;
    // A short header or a count above the cap is rejected before any control is read.
    if (in.status() != QDataStream::Ok || count > kMaxPlannedWidgets) return std::nullopt;
    plan.widgets.resize(count);
    for (WidgetPlan& widget : plan.widgets) in >> widget;
    // One status check after the loop turns a file cut short anywhere among its controls into
    // nullopt, never a partial plan.
    if (in.status() != QDataStream::Ok) return std::nullopt;
    return plan;
}

bool showUntilFirstPaint(QWidget& window, std::chrono::milliseconds limit) {
    FirstPaintWatcher watcher;
    // The filter is installed before show(), so a paint delivered in the first pass is not missed.
    window.installEventFilter(&watcher);
    window.show();
    QElapsedTimer elapsed;
    elapsed.start();
    // One pass at a time: given a time, a pass goes on with whatever the paint posted, and the
    // main window posts the work it leaves for after its first paint.
    while (!watcher.painted && elapsed.elapsed() < limit.count()) {
        // The limit is checked only between passes, so one long pass can overrun it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The filter is removed before the watcher on the stack is destroyed, so the window never
    // keeps a pointer to a dead filter.
    window.removeEventFilter(&watcher);
    return watcher.painted;
}

}  // namespace duruvu::bench
