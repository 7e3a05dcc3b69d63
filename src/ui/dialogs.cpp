// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace duruvu {

namespace {

// Maps the box's icon kinds onto Qt's; None leaves the switch and falls to the no-icon return
// below.
QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Always shows Qt's warning icon, whatever the question; any outcome other than a click on Yes,
// Escape included, comes back as No.
BoxAnswer QtMessageBoxes::ask(const QString& title, const QString& text, BoxAnswer defaultButton) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent_);
    // Button texts are set here so that they are Catalan even without Qt's translation.
    QPushButton* yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    // Enter presses the button the caller names as default.
    box.setDefaultButton(defaultButton == BoxAnswer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? BoxAnswer::Yes : BoxAnswer::No;
}

void QtMessageBoxes::notify(const QString& title, const QString& text, BoxIcon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parent_);
    QPushButton* ok = box.addButton(QStringLiteral("D'acord"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // The one button is both default and escape, so Enter and Escape each close the box.
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace duruvu
