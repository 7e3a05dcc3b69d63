// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace duruvu {

// A drop-down list that a screen reader names by what it is for, whatever it holds: its
// accessible name stays the one it was given, and its current text is its value. The plain
// box reports its current text as its name once it holds one.
class NamedComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit NamedComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    // Whether the drop-down list is open; asking makes no list.
    bool listShown() const;

  protected:
    // The completion list, made the first time the box takes the focus, takes the box's type
    // instead of the application's larger one.
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool listMade_ = false;  // the box makes its list when it is first opened
};

}  // namespace duruvu
