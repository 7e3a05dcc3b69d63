// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QPushButton;

namespace duruvu {

enum class Command { Start, Correct, Stop, Save, Print, Open, Credits, Work, Exit };
inline constexpr std::size_t kCommandCount = 9;

// How a button stands: shown or hidden, pressable or greyed, and with the active look (the
// emphasis that Corregir, the stop button and an offered Imprimir carry) or the plain one.
struct ButtonState {
    bool shown = false;
    bool enabled = true;
    bool active = false;
};

// The column of command buttons on the right, with the statistics box under Començar.
class CommandButtons : public QWidget {
    Q_OBJECT

  public:
    CommandButtons(QWidget* statistics, QWidget* parent = nullptr);

    QPushButton* button(Command command) const;
    void show(Command command, ButtonState state);

    // The commands in the order Tab visits them; Començar comes with the settings.
    std::vector<QWidget*> focusOrder() const;

  signals:
    void pressed(Command command);

  private:
    void createButtons();
    void layOut(QWidget* statistics);

    std::array<QPushButton*, kCommandCount> buttons{};
};

}  // namespace duruvu
