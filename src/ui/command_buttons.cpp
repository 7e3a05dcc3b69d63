// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_buttons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <algorithm>

#include "ui/pictures.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

QColor blend(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(a + (b - a) * share + 0.5);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// A disabled button, a missing widget or any look other than "active" is drawn plainly by the base
// style.
bool drawnActive(const QStyleOption& option, const QWidget* widget) {
    return widget && (option.state & QStyle::State_Enabled) &&
           widget->property("look").toString() == QLatin1String("active");
}

// The emphasis of Corregir, the stop button and an offered Imprimir: a light tint of the
// selection colour framed in that colour, under the usual button text, so that the caption reads
// as well as on a plain button and sits between the yellow Començar and the grey ones. Drawn by
// the style, a change of look is one repaint; a style sheet would be parsed and the button
// polished again at every change, a correction's slowest step.
class CommandLook : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Only the button panel is replaced; the caption and icon are still drawn by the base
        // style over the tinted face.
        if (element != PE_PanelButtonCommand || !drawnActive(*option, widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
        const QColor tint =
            blend(option->palette.color(QPalette::Active, QPalette::Base), highlight, 0.22);
        // A focused button gets a 3 px frame and any other a 2 px one; placeIn's extra height
        // keeps the wider frame clear of the caption.
        const int border = option->state & QStyle::State_HasFocus ? 3 : 2;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(highlight, border));
        painter->setBrush(tint);
        // The pen is centred on the rectangle's edge, so insetting by half its width keeps the
        // whole stroke inside the button.
        const qreal inset = border / 2.0;
        painter->drawRoundedRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset), 3, 3);
        painter->restore();
    }
};

// Start alone takes a style sheet; every other button is drawn by CommandLook.
const QString kStartLook = QStringLiteral(
    "QPushButton { background-color: #ffff00; color: black; border: 1px solid #8a8a00;"
    " border-radius: 3px; padding: 4px 6px; }"
    " QPushButton:focus { border: 2px solid palette(highlight); }"
    " QPushButton:disabled { color: #808080; }");

struct CommandText {
    Command command;
    const char* name;
    QString caption;
    QString tooltip;
};

// The enum's order gives the array index, so the buttons array and the commands table must follow
// Command's order.
std::size_t indexOf(Command command) {
    return static_cast<std::size_t>(command);
}

}  // namespace

CommandButtons::CommandButtons(QWidget* parent) : QWidget(parent) {
    createButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto command = static_cast<Command>(i);
        // Each lambda captures its own command, so one signal serves every button.
        connect(buttons[i], &QPushButton::clicked, this,
                [this, command] { emit pressed(command); });
    }
}

void CommandButtons::createButtons() {
    const std::array<CommandText, kCommandCount> commands{{
        {Command::Start, "cmdComençar", texts::kStartCaption, texts::kStartTip},
        {Command::Correct, "cmdCorregir", texts::kCorrectCaption, texts::kCorrectTip},
        {Command::Stop, "cmdStop", QString(), texts::kStopTip},
        {Command::Save, "cmdSave", texts::kSaveCaption, texts::kSaveTip},
        {Command::Print, "cmdPrint", texts::kPrintCaption, texts::kPrintTip},
        {Command::Open, "cmdOpen", texts::kOpenCaption, texts::kOpenTip},
        {Command::Credits, "cmdCredits", texts::kCreditsCaption, texts::kAboutTip},
        {Command::Work, "cmdTreballar", texts::kWorkCaption, texts::kWorkTip},
        {Command::Exit, "cmdSortir", texts::kExitCaption, texts::kExitTip},
    }};
    for (const CommandText& command : commands) {
        buttons[indexOf(command.command)] =
            newButton(this, QString::fromUtf8(command.name), command.caption, command.tooltip);
    }
    QPushButton* start = button(Command::Start);
    start->setStyleSheet(kStartLook);
    // Made after the buttons, the look is deleted after them.
    auto* look = new CommandLook;
    look->setParent(this);
    for (QPushButton* each : buttons) {
        // setStyle does not take ownership of the style; the look's parent is this widget.
        if (each != start) each->setStyle(look);
    }
    QPushButton* stop = button(Command::Stop);
    stop->setIcon(QIcon(stopPicture(qGuiApp->devicePixelRatio())));
    stop->setIconSize(kStopPictureSize);
    stop->setAccessibleName(texts::kStopName);
}

void CommandButtons::placeIn(const QRect& column) {
    setGeometry(column);
    int height = 0;
    // All rows take the height of the tallest button, so buttons that share a place are the same
    // size.
    for (const QPushButton* each : buttons) height = std::max(height, each->sizeHint().height());
    // The active look frames a focused button in 3 px, inside its face; two more pixels keep the
    // frame clear of the caption.
    height += 2;
    constexpr int gap = 4;
    const std::array<std::vector<Command>, 3> places{{
        {Command::Start, Command::Correct, Command::Save},
        {Command::Open, Command::Stop, Command::Print},
        {Command::Credits, Command::Work},
    }};
    for (std::size_t place = 0; place < places.size(); ++place) {
        // With height 30 and gap 4, the three places start at 0, 34 and 68; every button of a
        // place gets the same rectangle.
        const int top = static_cast<int>(place) * (height + gap);
        for (Command command : places[place]) {
            button(command)->setGeometry(0, top, column.width(), height);
        }
    }
    // Sortir is anchored to the column's bottom edge, whatever the column's height.
    button(Command::Exit)->setGeometry(0, column.height() - height, column.width(), height);
}

QPushButton* CommandButtons::button(Command command) const {
    return buttons[indexOf(command)];
}

void CommandButtons::show(Command command, ButtonState state) {
    QPushButton* target = button(command);
    // Runs before setShown so the focus is handed over while the button being hidden still holds
    // it.
    keepFocusInPair(command, state.shown);
    setShown(target, state.shown);
    target->setEnabled(state.enabled);
    if (command == Command::Start) return;  // Començar keeps its yellow
    // The property is written and the button repainted only when the look changes; CommandLook
    // reads it at paint time, so nothing has to be polished again.
    const QString look = state.active ? QStringLiteral("active") : QStringLiteral("inactive");
    if (target->property("look").toString() != look) {
        target->setProperty("look", look);
        target->update();
    }
}

void CommandButtons::keepFocusInPair(Command command, bool shown) {
    if (command != Command::Credits && command != Command::Work) return;
    QPushButton* target = button(command);
    QPushButton* partner = button(command == Command::Credits ? Command::Work : Command::Credits);
    // A hand-over left pending from an earlier hide is done here: the button is made visible
    // first, because a hidden widget cannot take focus.
    if (shown && pairFocusPending_) {
        pairFocusPending_ = false;
        target->setVisible(true);
        target->setFocus(Qt::OtherFocusReason);
    }
    if (shown || !target->hasFocus()) return;
    // If the partner is visible it takes the focus now; otherwise the first of the pair to be
    // shown takes it.
    if (partner->isVisible()) {
        partner->setFocus(Qt::OtherFocusReason);
    } else {
        pairFocusPending_ = true;
    }
}

std::vector<QWidget*> CommandButtons::focusOrder() const {
    std::vector<QWidget*> order;
    // Start is left out; the order runs from Corregir through to Sortir, apart from the order of
    // the places.
    for (Command command : {Command::Correct, Command::Stop, Command::Save, Command::Print,
                            Command::Open, Command::Credits, Command::Work, Command::Exit}) {
        order.push_back(button(command));
    }
    return order;
}

}  // namespace duruvu
