// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace duruvu {

// "Versió 1.1" and the credit, the caption of the credit bar along the bottom of the window.
QString creditBarCaption();
// The about text (Label1), one line a row.
QString aboutText();

// The credit bar (cmdAutor): a flat salmon bar along the bottom of the window that toggles the
// about view during a session.
QPushButton* newCreditBar(QWidget* parent);

// The about view that stands in the grid's place: the about text and a picture.
class AboutView : public QWidget {
    Q_OBJECT

  public:
    explicit AboutView(QWidget* parent = nullptr);

    // Writes the about text afresh; it never piles up.
    void fillText();

  private:
    QLabel* textPanel = nullptr;  // Label1
    QLabel* picture = nullptr;    // Picture1
};

}  // namespace duruvu
