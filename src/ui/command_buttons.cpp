// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_buttons.h"

#include <QPushButton>
#include <QVBoxLayout>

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

// The emphasis of Corregir, the stop button and an offered Imprimir: a light tint of the
// selection colour framed in that colour, with the usual button text, so that the caption reads
// as well as on a plain button and sits between the yellow Començar and the grey ones.
QString activeLook(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor tint = blend(palette.color(QPalette::Active, QPalette::Base), highlight, 0.22);
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: 2px solid %3;"
               " border-radius: 3px; padding: 3px 6px; }"
               " QPushButton:focus { border: 3px solid %3; }")
        .arg(tint.name(), palette.color(QPalette::Active, QPalette::ButtonText).name(),
             highlight.name());
}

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

std::size_t indexOf(Command command) {
    return static_cast<std::size_t>(command);
}

}  // namespace

CommandButtons::CommandButtons(QWidget* statistics, QWidget* parent) : QWidget(parent) {
    createButtons();
    layOut(statistics);
    setFixedWidth(165);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto command = static_cast<Command>(i);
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
    QPushButton* stop = button(Command::Stop);
    stop->setIcon(QIcon(stopPicture()));
    stop->setIconSize(QSize(20, 20));
    stop->setAccessibleName(texts::kStopName);
}

void CommandButtons::layOut(QWidget* statistics) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(4);
    column->addWidget(button(Command::Start));
    column->addWidget(statistics);
    column->addSpacing(4);
    for (Command command : {Command::Correct, Command::Stop, Command::Save, Command::Print,
                            Command::Open, Command::Credits, Command::Work}) {
        column->addWidget(button(command));
    }
    column->addStretch();
    column->addWidget(button(Command::Exit));
}

QPushButton* CommandButtons::button(Command command) const {
    return buttons[indexOf(command)];
}

void CommandButtons::show(Command command, ButtonState state) {
    QPushButton* target = button(command);
    target->setVisible(state.shown);
    target->setEnabled(state.enabled);
    if (command == Command::Start) return;  // Començar keeps its yellow
    // A new style sheet costs a re-polish; only a change of look sets one.
    const bool wasActive = target->property("look").toString() == QLatin1String("active");
    target->setProperty("look", state.active ? "active" : "inactive");
    if (wasActive != state.active) {
        target->setStyleSheet(state.active ? activeLook(target->palette()) : QString());
    }
}

std::vector<QWidget*> CommandButtons::focusOrder() const {
    std::vector<QWidget*> order;
    for (Command command : {Command::Correct, Command::Stop, Command::Save, Command::Print,
                            Command::Open, Command::Credits, Command::Work, Command::Exit}) {
        order.push_back(button(command));
    }
    return order;
}

}  // namespace duruvu
