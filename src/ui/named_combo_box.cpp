// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/named_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QLineEdit>

namespace duruvu {

namespace {

// What a screen reader finds in the box, as for any drop-down list (its list, then its text
// field; opening and pressing show the list), except for the name.
class NamedComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit NamedComboBoxAccessible(NamedComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The value is the current text; every other kind, the name among them, comes from the base
    // class, which reports the name the widget was given and not its contents.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The box is always expandable, and it counts as expanded only while listShown holds,
        // which makes no list just to answer.
        state.expandable = true;
        state.expanded = box()->listShown();
        state.editable = box()->isEditable();
        return state;
    }

    // The list is asked for only here: a box makes it when it is first needed.
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit()) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return nullptr;
    }
    // The line edit is checked before the view; a null child and any other object give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (box()->lineEdit() && child->object() == box()->lineEdit()) return 1;
        return child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both of the box's own actions toggle the popup, closing it when the list is open and opening
    // it otherwise; every other action goes to the base class.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (box()->listShown()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }

  private:
    NamedComboBox* box() const { return static_cast<NamedComboBox*>(widget()); }
};

QAccessibleInterface* namedComboBoxAccessible(const QString& className, QObject* object) {
    // Any other class gives nullptr, which leaves that widget to the other factories.
    if (className != QLatin1String(NamedComboBox::staticMetaObject.className())) return nullptr;
    return new NamedComboBoxAccessible(static_cast<NamedComboBox*>(object));
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget* parent) : QComboBox(parent) {
    // A function-local static is initialised only once, so the factory is installed on the first
    // construction and never again.
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxAccessible);
        return true;
    }();
    (void)installed;
}

void NamedComboBox::showPopup() {
    // The flag is set before the base class opens the list, so listShown can report it as soon as
    // it is visible.
    listMade_ = true;
    QComboBox::showPopup();
}

bool NamedComboBox::listShown() const {
    // QComboBox::view() makes the list when none exists yet, so the flag is tested first to keep
    // the query from making one.
    return listMade_ && view()->isVisible();
}

void NamedComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // The completer is null for a box that is not editable; the font is set only when it differs,
    // so taking the focus again does not set it again.
    if (QCompleter* offers = completer(); offers && offers->popup()->font() != font()) {
        offers->popup()->setFont(font());
    }
}

}  // namespace duruvu
