// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

class QPushButton;

namespace duruvu {

enum class Command { Start, Correct, Stop, Save, Print, Open, Credits, Work, Exit };
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Exit) + 1;

// How a button stands: shown or hidden, pressable or greyed, and with the active look (the
// emphasis that Corregir, the stop button and an offered Imprimir carry) or the plain one.
struct ButtonState {
    bool shown = false;
    bool enabled = true;
    bool active = false;
};

// The column of command buttons on the right. Buttons that are never shown together share a
// place, so a button appearing or going moves no other: Començar, Corregir and Guardar; Imprimir
// Arxiu, the stop button and Imprimir; Crèdits and Treballar. Sortir stands at the bottom.
class CommandButtons : public QWidget {
    Q_OBJECT

  public:
    explicit CommandButtons(QWidget* parent = nullptr);

    QPushButton* button(Command command) const;
    void show(Command command, ButtonState state);

    // The column, in the coordinates of its parent.
    void placeIn(const QRect& column);

    // The commands in the order Tab visits them; Començar comes with the settings.
    std::vector<QWidget*> focusOrder() const;

  signals:
    void pressed(Command command);

  private:
    void createButtons();
    // Hiding the focused one of Crèdits and Treballar hands the focus to the other, never on
    // down the tab order to Sortir.
    void keepFocusInPair(Command command, bool shown);

    std::array<QPushButton*, kCommandCount> buttons{};
    bool pairFocusPending_ = false;  // the pair's focus waits for the partner to show
};

}  // namespace duruvu
