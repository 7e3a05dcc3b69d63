// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QLabel>
#include <QStaticText>

namespace duruvu {

// Texts shaped once for all the rows of a grid: most corrections read "Correcte". It holds at
// most every prompt and correction a session can show.
class ShapedTexts {
  public:
    QStaticText shaped(const QString& text);

  private:
    QHash<QString, QStaticText> texts_;
};

// A row's prompt or correction. A plain label shapes its text again at every paint, and a
// correction repaints the rows; this one draws the text as it was shaped once.
class RowLabel : public QLabel {
  public:
    RowLabel(ShapedTexts& texts, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapedTexts& texts_;
    QStaticText shaped_;
};

}  // namespace duruvu
