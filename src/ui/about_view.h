// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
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

    QSize textSize() const;
    QSize pictureSize() const;
    // The text panel and the picture, each in the coordinates of the view's parent.
    void placeAt(const QRect& textPlace, const QRect& picturePlace);

  private:
    QLabel* textPanel = nullptr;  // Label1
    QLabel* picture = nullptr;    // Picture1
};

}  // namespace duruvu
