// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "files/record_lines.h"
#include "files/session_file_disk.h"
#include "report/printer.h"
#include "report/report.h"

namespace duruvu {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kPaleYellow(255, 255, 192);

const QString kCredit = QStringLiteral("Equip de desenvolupament de Duruvu");
const QString kAboutTooltip = QStringLiteral("Sobre el programa...");

constexpr int kWindowWidth = 792;
constexpr int kWindowHeight = 537;
constexpr int kLeftColumnRows = 21;

QString fromCore(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toCore(const QString& text) {
    return text.toUtf8().toStdString();
}

void setToolTipText(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setAccessibleDescription(text);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A locked box keeps its greyed frame, but the pupil's answer in it stays easy to read. Only the
// text field gets the colours: boxes that share their parent's palette also share the style's
// cached drawings of their frames, which keeps a correction's repaint quick.
void setAnswerColours(QComboBox* box, const QColor& open, const QColor& locked) {
    QLineEdit* field = box->lineEdit();
    QPalette palette = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, open);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, locked);
    field->setPalette(palette);
}

void setPointSize(QWidget* widget, int points) {
    QFont font = widget->font();
    font.setPointSize(points);
    widget->setFont(font);
}

QFrame* newLine(QWidget* parent, const QString& name, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    if (shape == QFrame::HLine) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    setTextColour(line, QColor(128, 128, 128));
    return line;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption,
                       const QString& tooltip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!tooltip.isEmpty()) setToolTipText(button, tooltip);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

QPushButton* newStepButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& tooltip) {
    QPushButton* button = newButton(parent, name, caption, tooltip);
    button->setFixedSize(26, 18);
    return button;
}

QLabel* newLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPixmap stopPicture() {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    for (const auto& [x, y] : {std::pair{6.0, 1.0},
                               {14.0, 1.0},
                               {19.0, 6.0},
                               {19.0, 14.0},
                               {14.0, 19.0},
                               {6.0, 19.0},
                               {1.0, 14.0},
                               {1.0, 6.0}}) {
        octagon << QPointF(x, y);
    }
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(octagon);
    painter.fillRect(QRectF(6.5, 6.5, 7, 7), Qt::white);
    return picture;
}

struct Tile {
    const char* symbol;
    const char* number;
    const char* name;
    QColor colour;
};

void drawTile(QPainter& painter, const QRectF& box, const Tile& tile) {
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(tile.colour);
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(box.adjusted(5, 3, -5, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromLatin1(tile.number));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box.adjusted(0, 10, 0, -16), Qt::AlignCenter,
                     QString::fromLatin1(tile.symbol));
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(box.adjusted(0, 0, 0, -5), Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromUtf8(tile.name));
}

// Three tiles of the periodic table: the metals of the medals a pupil can win.
QPixmap aboutPicture() {
    QPixmap picture(215, 100);
    picture.fill(QColor(250, 250, 245));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::array<Tile, 3> tiles{{{"Au", "79", "Or", QColor(245, 215, 110)},
                                     {"Ag", "47", "Argent", QColor(215, 218, 222)},
                                     {"Cu", "29", "Coure", QColor(226, 160, 115)}}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        drawTile(painter, QRectF(6.5 + 70.0 * static_cast<double>(i), 6.5, 62, 87), tiles[i]);
    }
    return picture;
}

const QString kActiveLook = QStringLiteral(
    "QPushButton { background-color: palette(window-text); color: palette(window);"
    " border: 1px solid palette(shadow); border-radius: 3px; padding: 3px 6px; }"
    " QPushButton:focus { border: 2px solid palette(highlight); }");

const QString kStartLook = QStringLiteral(
    "QPushButton { background-color: #ffff00; color: black; border: 1px solid #8a8a00;"
    " border-radius: 3px; padding: 4px 6px; }"
    " QPushButton:focus { border: 2px solid palette(highlight); }"
    " QPushButton:disabled { color: #808080; }");

const QString kCreditBarLook = QStringLiteral(
    "QPushButton { background-color: #ffa07a; color: black; border: none; text-align: left;"
    " padding: 2px 6px; font-weight: normal; }"
    " QPushButton:focus { border: 1px dotted black; }");

}  // namespace

QString cmdAutorCaption() {
    return QStringLiteral("Versió 1.1") + QString(137, QLatin1Char(' ')) + QStringLiteral("© ") +
           kCredit;
}

QString autorText() {
    return QStringList{QStringLiteral(" Sobre el programa..."),
                       QString(),
                       QStringLiteral("             DURUVU"),
                       QStringLiteral("         Versió 1.1 (Agost de 2008)"),
                       QString(),
                       kCredit,
                       QStringLiteral("Programari lliure sota la llicència GPL-3.0 o posterior")}
        .join(QLatin1Char('\n'));
}

QString shortDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A form with month names (the C locale's) is no short date for a pupil to type.
    if (format.contains(QStringLiteral("MMM"))) return QStringLiteral("d/M/yyyy");
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), "yyyy");
    return format;
}

QString shortDateText(const QDate& date) {
    return QLocale::system().toString(date, shortDateFormat());
}

std::optional<QDate> completeDate(const QString& text) {
    static const QRegularExpression fourDigitYear(QStringLiteral("(?<!\\d)\\d{4}(?!\\d)"));
    if (!fourDigitYear.match(text).hasMatch()) return std::nullopt;
    QDate date = QLocale::system().toDate(text, shortDateFormat());
    if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

Form1::Form1(MessageBoxes& boxes, FileChooser& chooser, ReportPrinter& printer,
             UniformSource uniform, NowSource now, QWidget* parent)
    : QWidget(parent),
      boxes_(boxes),
      chooser_(chooser),
      printer_(printer),
      uniform_(std::move(uniform)),
      now_(std::move(now)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Duruvu"));
    setPointSize(this, 8);
    createHeader();
    createGrid();
    createAboutView();
    createStatistics();
    createCommands();
    layOutWindow();
    connectControls();
    setKeyboardOrder();
    load();
}

Form1::~Form1() = default;

bool Form1::cronoRunning() const {
    return crono->isActive();
}

void Form1::createHeader() {
    lblPresentacio = newLabel(this, QStringLiteral("lblPresentacio"),
                              QStringLiteral("Configura les opcions i prem \"Començar\""));
    lblPresentacio->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    lblPresentacio->setAlignment(Qt::AlignCenter);
    setTextColour(lblPresentacio, kRed);

    Label85 = newLabel(this, QStringLiteral("Label85"), QStringLiteral("Nom i Cognoms:"));
    Label86 = newLabel(this, QStringLiteral("Label86"), QStringLiteral("Data:"));
    txtNom = new QLineEdit(this);
    txtNom->setObjectName(QStringLiteral("txtNom"));
    setToolTipText(txtNom, QStringLiteral("Escriu el teu nom i cognoms"));
    txtData = new QLineEdit(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    setToolTipText(txtData, QStringLiteral("Escriu la data (Data d'avui com a predeterminada)"));
    for (QWidget* widget : std::initializer_list<QWidget*>{Label85, Label86, txtNom, txtData}) {
        setPointSize(widget, 10);
    }
    txtNom->setFixedWidth(190);
    txtData->setFixedWidth(95);

    Frame1 = new QGroupBox(QStringLiteral("Pregunta'm:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const auto option = [this](const QString& name, const QString& text, const QString& tip) {
        auto* button = new QRadioButton(text, Frame1);
        button->setObjectName(name);
        setToolTipText(button, tip);
        return button;
    };
    Option1 = option(QStringLiteral("Option1"), QStringLiteral("Símbols"),
                     QStringLiteral("Assenyala aquesta opció si només vols exercicis de SÍMBOLS "
                                    "com a resposta"));
    Option2 = option(QStringLiteral("Option2"), QStringLiteral("Elements"),
                     QStringLiteral("Assenyala aquesta opció si només vols exercicis d'ELEMENTS "
                                    "com a resposta"));
    Option3 = option(QStringLiteral("Option3"), QStringLiteral("Símbols i elements (alternats)"),
                     QStringLiteral("Assenyala aquesta opció si vols exercicis de SÍMBOLS i "
                                    "ELEMENTS de forma alterna"));
    Option4 = option(QStringLiteral("Option4"), QStringLiteral("Símbols i elements (aleatori)"),
                     QStringLiteral("Assenyala aquesta opció si vols exercicis de SÍMBOLS i "
                                    "ELEMENTS de forma aleatoria"));
    Option1->setChecked(true);

    Check11 = new QCheckBox(QStringLiteral("Cronòmetre"), this);
    Check11->setObjectName(QStringLiteral("Check11"));
    setToolTipText(Check11, QStringLiteral("Assenyala aquesta casella si vols tenir un límit de "
                                           "temps per respondre la sessió"));
    Label89 = newLabel(this, QStringLiteral("Label89"), QStringLiteral("(m:ss)"));
    Label87 = newLabel(this, QStringLiteral("Label87"), QStringLiteral("30"));
    Label87->setAlignment(Qt::AlignCenter);
    setPointSize(Label87, 12);
    Label3 = newLabel(this, QStringLiteral("Label3"));
    Label3->setFont(QFont(font().family(), 24, QFont::Bold));
    Label3->setAlignment(Qt::AlignCenter);
    setToolTipText(Label3, QStringLiteral("Temps restant"));
    Command1 = newStepButton(this, QStringLiteral("Command1"), QStringLiteral(">>"),
                             QStringLiteral("Augmenta el temps límit de la sessió en 1 minut"));
    Command4 = newStepButton(this, QStringLiteral("Command4"), QStringLiteral("<<"),
                             QStringLiteral("Disminueix el temps límit de la sessió en 1 minut"));
    Command6 = newStepButton(this, QStringLiteral("Command6"), QStringLiteral(">"),
                             QStringLiteral("Augmenta el temps límit de la sessió en 1 segon"));
    Command5 = newStepButton(this, QStringLiteral("Command5"), QStringLiteral("<"),
                             QStringLiteral("Disminueix el temps límit de la sessió en 1 segon"));
    const std::array<QString, 4> lineNames{QStringLiteral("Line5"), QStringLiteral("Line6"),
                                           QStringLiteral("Line7"), QStringLiteral("Line9")};
    for (std::size_t i = 0; i < timeBoxLines.size(); ++i) {
        timeBoxLines[i] = newLine(this, lineNames[i], i % 3 == 0 ? QFrame::HLine : QFrame::VLine);
    }
    crono = new QTimer(this);
    crono->setObjectName(QStringLiteral("crono"));
    crono->setInterval(1000);
}

void Form1::createGrid() {
    gridArea = new QWidget(this);
    gridArea->setObjectName(QStringLiteral("gridArea"));
    const QFontMetrics metrics(font());
    int textWidth = metrics.horizontalAdvance(fromCore(kCorrecte));
    for (const std::string& name : ComboR_Elements()) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(fromCore(name)));
    }
    const int rowHeight = metrics.height() + 5;
    for (int i = 0; i < kElementCount; ++i) {
        const QString index = QString::number(i);
        lblP[i] = newLabel(gridArea, QStringLiteral("lblP(%1)").arg(index));
        lblC[i] = newLabel(gridArea, QStringLiteral("lblC(%1)").arg(index));
        ComboR[i] = new QComboBox(gridArea);
        QComboBox* box = ComboR[i];
        box->setObjectName(QStringLiteral("ComboR(%1)").arg(index));
        setToolTipText(box, QStringLiteral("Selecciona la resposta correcta"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // Typing offers the matching items but never changes the letters the pupil typed.
        // An editable box already has a completer on its own items; a second one would cost
        // about a fifth of the window's start-up.
        QCompleter* completer = box->completer();
        completer->setCaseSensitivity(Qt::CaseSensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        box->setFixedHeight(rowHeight);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        box->setFixedWidth(box->style()
                               ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                  QSize(textWidth + 4, metrics.height()), box)
                               .width());
        for (QLabel* label : {lblP[i], lblC[i]}) {
            label->setFixedSize(textWidth + 6, rowHeight);
        }
        setTextColour(lblC[i], kRed);
        if (i % 2 == 1) {
            setTextColour(lblP[i], kBlue);
            setAnswerColours(box, kBlue, QColor(70, 70, 170));
        } else {
            setAnswerColours(box, box->palette().color(QPalette::Active, QPalette::Text),
                             QColor(80, 80, 80));
        }
    }
    const std::array<QString, 6> lineNames{QStringLiteral("Line1"), QStringLiteral("Line2"),
                                           QStringLiteral("Line3"), QStringLiteral("Line4"),
                                           QStringLiteral("Line8"), QStringLiteral("Line10")};
    for (std::size_t i = 0; i < gridLines.size(); ++i) {
        gridLines[i] = newLine(gridArea, lineNames[i], i < 2 ? QFrame::HLine : QFrame::VLine);
    }
}

void Form1::createAboutView() {
    Label1 = newLabel(gridArea, QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    Label1->setAutoFillBackground(true);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(palette);
    Label1->setMargin(10);
    Label1->setTextFormat(Qt::PlainText);
    setToolTipText(Label1, kAboutTooltip);

    Picture1 = newLabel(gridArea, QStringLiteral("Picture1"));
    Picture1->setPixmap(aboutPicture());
    Picture1->setFixedSize(215, 100);
    setToolTipText(Picture1, QStringLiteral("Gràcies per utilitzar aquesta aplicació. Continuaré "
                                            "treballant per millorar-la."));
}

void Form1::createStatistics() {
    Frame2 = new QGroupBox(QStringLiteral("Valoració estadística"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAutoFillBackground(true);
    QPalette palette = Frame2->palette();
    palette.setColor(QPalette::Window, kPaleYellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    Frame2->setPalette(palette);
    lbl_Temps_invertit =
        newLabel(Frame2, QStringLiteral("lbl_Temps_invertit"), fromCore(kTimeSpentDesignText));
    // The caption is padded with blanks to 40 characters; wrapping keeps its words in view.
    lbl_Temps_invertit->setWordWrap(true);
    Label90 = newLabel(Frame2, QStringLiteral("Label90"), fromCore(kLabel90Caption));
    Label92 = newLabel(Frame2, QStringLiteral("Label92"), fromCore(kScoreDesignText));
    QFont bold = Label92->font();
    bold.setBold(true);
    Label92->setFont(bold);
    auto* layout = new QVBoxLayout(Frame2);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    layout->addWidget(lbl_Temps_invertit);
    layout->addWidget(Label90);
    layout->addWidget(Label92);
}

void Form1::createCommands() {
    cmdComençar = newButton(this, QStringLiteral("cmdComençar"), QStringLiteral("Començar"),
                            QStringLiteral("Comença la sessió amb les opcions seleccionades"));
    cmdComençar->setStyleSheet(kStartLook);
    cmdCorregir = newButton(this, QStringLiteral("cmdCorregir"), QStringLiteral("Corregir"),
                            QStringLiteral("Corregeix els exercicis contestats"));
    cmdStop = newButton(this, QStringLiteral("cmdStop"), QString(),
                        QStringLiteral("Acaba la sessió i corregeix tant els exercicis contestats "
                                       "com els no contestats"));
    cmdStop->setIcon(QIcon(stopPicture()));
    cmdStop->setIconSize(QSize(20, 20));
    cmdStop->setAccessibleName(QStringLiteral("Acabar la sessió"));
    cmdSave = newButton(this, QStringLiteral("cmdSave"), QStringLiteral("Guardar"),
                        QStringLiteral("Crea un arxiu de dades on hi guarda els exercicis "
                                       "d'aquesta sessió"));
    cmdPrint = newButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Imprimir"),
                         QStringLiteral("Imprimeix un informe dels exercicis realitzats amb les "
                                        "correccions i estadística"));
    cmdOpen = newButton(this, QStringLiteral("cmdOpen"), QStringLiteral("Imprimir Arxiu"),
                        QStringLiteral("Imprimeix una sessió d'exercicis guardada en un arxiu"));
    cmdSortir = newButton(this, QStringLiteral("cmdSortir"), QStringLiteral("Sortir"),
                          QStringLiteral("Surt del programa"));
    cmdCredits =
        newButton(this, QStringLiteral("cmdCredits"), QStringLiteral("Crèdits"), kAboutTooltip);
    cmdTreballar = newButton(this, QStringLiteral("cmdTreballar"), QStringLiteral("Treballar"),
                             QStringLiteral("Torna a l'àrea de treball"));
    cmdAutor = newButton(this, QStringLiteral("cmdAutor"), QString(), kAboutTooltip);
    cmdAutor->setFlat(true);
    cmdAutor->setStyleSheet(kCreditBarLook);
    // The caption is longer than the bar; the bar clips it instead of widening the window.
    cmdAutor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void Form1::layOutWindow() {
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(6);
    names->setVerticalSpacing(4);
    names->addWidget(Label85, 0, 0);
    names->addWidget(txtNom, 0, 1);
    names->addWidget(Label86, 1, 0);
    names->addWidget(txtData, 1, 1, Qt::AlignLeft);

    auto* options = new QGridLayout(Frame1);
    options->setContentsMargins(6, 2, 6, 2);
    options->setVerticalSpacing(0);
    options->addWidget(Option1, 0, 0);
    options->addWidget(Option2, 1, 0);
    options->addWidget(Option3, 0, 1);
    options->addWidget(Option4, 1, 1);

    auto* minusButtons = new QVBoxLayout;
    minusButtons->setSpacing(1);
    minusButtons->addWidget(Command4);
    minusButtons->addWidget(Command5);
    auto* plusButtons = new QVBoxLayout;
    plusButtons->setSpacing(1);
    plusButtons->addWidget(Command1);
    plusButtons->addWidget(Command6);
    auto* timeValue = new QHBoxLayout;
    timeValue->setContentsMargins(4, 1, 4, 1);
    timeValue->addLayout(minusButtons);
    timeValue->addWidget(Label87, 1);
    timeValue->addWidget(Label3, 1);
    timeValue->addLayout(plusButtons);
    auto* timeBoxInside = new QVBoxLayout;
    timeBoxInside->setSpacing(0);
    timeBoxInside->addWidget(Label89, 0, Qt::AlignHCenter);
    timeBoxInside->addLayout(timeValue);
    auto* timeBox = new QGridLayout;
    timeBox->setSpacing(0);
    timeBox->addWidget(timeBoxLines[0], 0, 0, 1, 3);
    timeBox->addWidget(timeBoxLines[1], 1, 0);
    timeBox->addLayout(timeBoxInside, 1, 1);
    timeBox->addWidget(timeBoxLines[2], 1, 2);
    timeBox->addWidget(timeBoxLines[3], 2, 0, 1, 3);
    auto* timeLimit = new QVBoxLayout;
    timeLimit->setSpacing(1);
    timeLimit->addWidget(Check11);
    timeLimit->addLayout(timeBox);
    auto* timeLimitHolder = new QWidget(this);
    timeLimitHolder->setLayout(timeLimit);
    timeLimitHolder->setFixedWidth(140);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addLayout(names);
    header->addWidget(Frame1);
    header->addWidget(timeLimitHolder);
    header->addStretch();

    auto* rows = new QGridLayout(gridArea);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(4);
    rows->setVerticalSpacing(1);
    constexpr int lastGridRow = kLeftColumnRows + 1;
    rows->addWidget(gridLines[0], 0, 0, 1, 10);
    rows->addWidget(gridLines[1], lastGridRow, 0, 1, 10);
    rows->addWidget(gridLines[2], 1, 0, kLeftColumnRows, 1);
    rows->addWidget(gridLines[3], 1, 4, kLeftColumnRows, 1);
    rows->addWidget(gridLines[5], 1, 5, kLeftColumnRows, 1);
    rows->addWidget(gridLines[4], 1, 9, kLeftColumnRows, 1);
    for (int i = 0; i < kElementCount; ++i) {
        const int gridRow = 1 + i % kLeftColumnRows;
        const int column = i < kLeftColumnRows ? 1 : 6;
        rows->addWidget(lblP[i], gridRow, column);
        rows->addWidget(ComboR[i], gridRow, column + 1);
        rows->addWidget(lblC[i], gridRow, column + 2);
    }
    // The about view shares the grid's cells; only one of the two is ever shown.
    // The empty last column takes the spare width, so the rows stay left and the about view,
    // spanning it too, stays centred.
    constexpr int spareColumn = 10;
    rows->setColumnStretch(spareColumn, 1);
    rows->addWidget(Label1, 2, 0, 12, spareColumn + 1, Qt::AlignCenter);
    rows->addWidget(Picture1, 14, 0, 6, spareColumn + 1, Qt::AlignCenter);

    auto* commands = new QVBoxLayout;
    commands->setSpacing(4);
    commands->addWidget(cmdComençar);
    commands->addWidget(Frame2);
    commands->addSpacing(4);
    for (QPushButton* button :
         {cmdCorregir, cmdStop, cmdSave, cmdPrint, cmdOpen, cmdCredits, cmdTreballar}) {
        commands->addWidget(button);
    }
    commands->addStretch();
    commands->addWidget(cmdSortir);
    auto* commandHolder = new QWidget(this);
    commandHolder->setLayout(commands);
    commandHolder->setFixedWidth(165);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    body->addWidget(gridArea, 1, Qt::AlignTop);
    body->addWidget(commandHolder);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 4, 8, 4);
    content->setSpacing(4);
    content->addWidget(lblPresentacio);
    content->addLayout(header);
    content->addLayout(body, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addLayout(content, 1);
    window->addWidget(cmdAutor);

    resize(kWindowWidth, kWindowHeight);
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Form1::connectControls() {
    connect(cmdComençar, &QPushButton::clicked, this, [this] { cmdComençar_Click(); });
    connect(cmdCorregir, &QPushButton::clicked, this, [this] { cmdCorregir_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdSortir, &QPushButton::clicked, this, [this] { cmdSortir_Click(); });
    connect(cmdCredits, &QPushButton::clicked, this, [this] { cmdCredits_Click(); });
    connect(cmdTreballar, &QPushButton::clicked, this, [this] { cmdTreballar_Click(); });
    connect(cmdAutor, &QPushButton::clicked, this, [this] { cmdAutor_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Check11, &QCheckBox::toggled, this, [this] { Check11_Click(); });
    connect(txtNom, &QLineEdit::textChanged, this, [this] { txtNom_Change(); });
    connect(txtData, &QLineEdit::textChanged, this, [this] { txtData_Change(); });
    connect(crono, &QTimer::timeout, this, [this] { crono_Timer(); });
    for (int i = 0; i < kElementCount; ++i) {
        connect(ComboR[i], &QComboBox::editTextChanged, this, [this, i] { ComboR_Change(i); });
    }
}

// Settings first, then the rows in reading order, then the commands.
void Form1::setKeyboardOrder() {
    std::vector<QWidget*> order{txtNom,  txtData,  Option1,  Option2,  Option3,  Option4,
                                Check11, Command4, Command5, Command6, Command1, cmdComençar};
    for (QComboBox* box : ComboR) order.push_back(box);
    for (QWidget* button :
         std::initializer_list<QWidget*>{cmdCorregir, cmdStop, cmdSave, cmdPrint, cmdOpen,
                                         cmdCredits, cmdTreballar, cmdSortir, cmdAutor}) {
        order.push_back(button);
    }
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form1::load() {
    limit_ = TimeLimit{4, 0};
    Amagar_Àrea_Treball();
    Label3->hide();
    cmdAutor->setText(cmdAutorCaption());
    for (QPushButton* button :
         {cmdCorregir, cmdSave, cmdPrint, cmdStop, cmdCredits, cmdTreballar}) {
        button->hide();
    }
    cmdPrint->setEnabled(false);
    setLook(cmdPrint, Look::Inactive);
    setLook(cmdCorregir, Look::Active);
    setLook(cmdStop, Look::Active);
    showTimeLimit();
    Check11_Click();
    txtData->setText(todayText());
    ordre_ = drawOrdre(uniform_);
}

void Form1::Amagar_Àrea_Treball() {
    for (int i = 0; i < kElementCount; ++i) {
        lblP[i]->hide();
        ComboR[i]->hide();
        lblC[i]->hide();
    }
    Label90->hide();
    Label92->hide();
    lbl_Temps_invertit->hide();
    for (QFrame* line : gridLines) line->hide();
    Label1->show();
    Picture1->show();
    Autor();
    Frame2->hide();
}

void Form1::Mostrar_Àrea_Treball() {
    for (int i = 0; i < kElementCount; ++i) {
        lblP[i]->show();
        ComboR[i]->show();
        lblC[i]->show();
    }
    Label90->show();
    Label92->show();
    if (Check11->isChecked()) lbl_Temps_invertit->show();
    for (QFrame* line : gridLines) line->show();
    Label1->hide();
    Picture1->hide();
    Frame2->show();
    lblPresentacio->hide();
}

void Form1::Autor() {
    Label1->setText(autorText());
}

void Form1::cmdCredits_Click() {
    if (!cmdComençar->isHidden()) return;
    toggleAboutView();
    // The visible one of the pair keeps the place in the tab order.
    if (aboutView_) {
        setTabOrder(cmdTreballar, cmdCredits);
    } else {
        setTabOrder(cmdCredits, cmdTreballar);
    }
}

void Form1::cmdTreballar_Click() {
    cmdCredits_Click();
}

void Form1::cmdAutor_Click() {
    if (!cmdComençar->isHidden()) return;
    toggleAboutView();
}

void Form1::toggleAboutView() {
    if (aboutView_) {
        Mostrar_Àrea_Treball();
        aboutView_ = false;
        cmdCredits->show();
        cmdTreballar->hide();
    } else {
        Amagar_Àrea_Treball();
        aboutView_ = true;
        cmdTreballar->show();
        cmdCredits->hide();
    }
}

void Form1::Check11_Click() {
    const bool ticked = Check11->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{Label87, Label89, Command5, Command6,
                                                           Command1, Command4}) {
        widget->setVisible(ticked);
    }
}

void Form1::Command1_Click() {
    limit_ = oneMinuteMore(limit_);
    showTimeLimit();
}

void Form1::Command4_Click() {
    limit_ = oneMinuteLess(limit_);
    showTimeLimit();
}

void Form1::Command5_Click() {
    limit_ = oneSecondLess(limit_);
    showTimeLimit();
}

void Form1::Command6_Click() {
    limit_ = oneSecondMore(limit_);
    showTimeLimit();
}

void Form1::showTimeLimit() {
    Label87->setText(fromCore(timeText(limit_)));
    Label89->setText(fromCore(formatHint(limit_.Minuts)));
}

void Form1::txtNom_Change() {
    rebuildStudentLine();
}

void Form1::txtData_Change() {
    rebuildStudentLine();
    const QString text = txtData->text();
    // A date is asked about once; typing it again, or leaving it as it is, asks nothing.
    if (text == lastAskedDate_ || !isLaterThanToday(text)) return;
    lastAskedDate_ = text;
    if (boxes_.ask(kAtencioTitle, kDataFuturaPregunta, BoxAnswer::No) == BoxAnswer::Yes) {
        dataConfirmada_ = true;
    } else {
        txtData->setText(todayText());
    }
}

void Form1::rebuildStudentLine() {
    studentLine_ = duruvu::Linia_Nom_Data(toCore(txtNom->text()), toCore(txtData->text()));
}

bool Form1::isLaterThanToday(const QString& dateText) const {
    const std::optional<QDate> date = completeDate(dateText);
    return date && *date > now_().date();
}

QString Form1::todayText() const {
    return shortDateText(now_().date());
}

Mode Form1::chosenMode() const {
    if (Option1->isChecked()) return Mode::Símbols;
    if (Option2->isChecked()) return Mode::Elements;
    if (Option3->isChecked()) return Mode::Alternats;
    return Mode::Aleatori;
}

void Form1::cmdComençar_Click() {
    if (sessionStarted_) return;
    if (txtNom->text().isEmpty() &&
        boxes_.ask(kAtencioTitle, kNomBuitPregunta, BoxAnswer::No) != BoxAnswer::Yes) {
        return;
    }
    if (!dataConfirmada_ && isLaterThanToday(txtData->text())) {
        if (boxes_.ask(kAtencioTitle, kDataFuturaPregunta, BoxAnswer::No) != BoxAnswer::Yes) {
            txtData->setText(todayText());
            return;
        }
    }
    Mostrar_Àrea_Treball();
    switchToWorkLayout();
    session_ = Session::start(ordre_, chosenMode(), uniform_);
    showRowChoices();
    rebuildStudentLine();
    startClock();
    lockSettings();
    aboutView_ = false;
    sessionStarted_ = true;
}

void Form1::switchToWorkLayout() {
    cmdComençar->hide();
    for (QLineEdit* box : {txtNom, txtData}) {
        box->setEnabled(false);
        setPointSize(box, 8);
    }
    cmdCorregir->show();
    cmdStop->show();
    cmdCredits->show();
    cmdOpen->hide();
}

void Form1::startClock() {
    if (Check11->isChecked()) {
        clock_ = startCountdown(limit_);
        crono->start();
        Label3->show();
        showClock();
    } else {
        crono->stop();
        Check11->hide();
        for (QFrame* line : timeBoxLines) line->hide();
    }
}

void Form1::lockSettings() {
    Check11->setEnabled(false);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Label87, Command5, Command6, Command1, Command4}) {
        widget->hide();
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{cmdComençar, Frame1, Option1, Option2, Option3, Option4}) {
        widget->setEnabled(false);
    }
}

void Form1::showRowChoices() {
    showingRows_ = true;
    for (int i = 0; i < kElementCount; ++i) {
        const ExerciseRow& row = session_.rows()[i];
        lblP[i]->setText(fromCore(row.prompt));
        QComboBox* box = ComboR[i];
        box->clear();
        for (const std::string& item : sortedForDisplay(row.choices)) box->addItem(fromCore(item));
        box->setCurrentIndex(-1);
        box->clearEditText();
    }
    showingRows_ = false;
}

void Form1::ComboR_Change(int row) {
    if (showingRows_ || row < 0 || row >= kElementCount) return;
    session_.setAnswer(row, toCore(ComboR[row]->currentText()));
}

void Form1::showRows() {
    showingRows_ = true;
    for (int i = 0; i < kElementCount; ++i) {
        const ExerciseRow& row = session_.rows()[i];
        const QString answer = fromCore(row.answer);
        if (ComboR[i]->currentText() != answer) ComboR[i]->setEditText(answer);
        ComboR[i]->setEnabled(!row.locked);
        lblC[i]->setText(fromCore(row.correction));
        setTextColour(lblC[i], row.correct ? kBlue : kRed);
    }
    showingRows_ = false;
}

void Form1::showScore() {
    Label92->setText(fromCore(session_.scoreCaption()));
    if (session_.scoreCaption() != kScoreDesignText) {
        setTextColour(Label92, session_.scoreIsGood() ? kBlue : kRed);
    }
}

void Form1::showClock() {
    Label3->setText(fromCore(clock_.remainingText()));
    if (clock_.red) setTextColour(Label3, kRed);
    lbl_Temps_invertit->setText(fromCore(clock_.timeSpentCaption));
    Label89->setText(fromCore(clock_.hint));
}

void Form1::setLook(QPushButton* button, Look look) {
    button->setProperty("look", look == Look::Active ? "active" : "inactive");
    button->setStyleSheet(look == Look::Active ? kActiveLook : QString());
}

void Form1::offerPrintAndSave() {
    cmdPrint->show();
    cmdPrint->setEnabled(true);
    setLook(cmdPrint, Look::Active);
    cmdSave->show();
}

void Form1::withdrawPrintAndSave() {
    cmdPrint->setEnabled(false);
    setLook(cmdPrint, Look::Inactive);
    cmdPrint->hide();
    cmdSave->hide();
}

void Form1::retireCorrectionButtons() {
    cmdCorregir->hide();
    cmdCorregir->setEnabled(false);
    setLook(cmdCorregir, Look::Inactive);
    cmdStop->setEnabled(false);
    setLook(cmdStop, Look::Inactive);
    cmdStop->hide();
}

void Form1::cmdCorregir_Click() {
    if (!sessionStarted_) return;
    if (aboutView_) cmdAutor_Click();
    session_.Corregir();
    showRows();
    showScore();
    if (session_.Tot_Corregit()) {
        crono->stop();
        retireCorrectionButtons();
    }
    if (!clock_.Temps_Acabat) offerPrintAndSave();
    if (!session_.Tot_Corregit()) withdrawPrintAndSave();
}

void Form1::cmdStop_Click() {
    if (!sessionStarted_ || session_.Tot_Corregit()) return;
    if (!clock_.Temps_Acabat) {
        const BoxAnswer answer = boxes_.ask(kAtencioTitle, kAcabarPregunta, BoxAnswer::No);
        // The clock keeps running under the question; if it ran out meanwhile, the time-out
        // has already ended the session.
        if (answer != BoxAnswer::Yes || session_.Tot_Corregit()) return;
    }
    session_.fillPlaceholders();
    crono->stop();
    cmdCorregir_Click();
    retireCorrectionButtons();
    if (clock_.Temps_Acabat) {
        cmdCorregir->show();
        cmdStop->show();
    } else {
        offerPrintAndSave();
    }
    clock_.Text_Temps_Invertit = toCore(lbl_Temps_invertit->text());
}

void Form1::crono_Timer() {
    if (!crono->isActive()) return;
    if (!Check11->isChecked()) {
        crono->stop();
        return;
    }
    const bool timedOut = tick(clock_) == TickOutcome::TimedOut;
    showClock();
    if (timedOut) timeOut();
}

void Form1::timeOut() {
    crono->stop();
    cmdCorregir->setEnabled(false);
    setLook(cmdCorregir, Look::Inactive);
    cmdStop_Click();
    cmdStop->setEnabled(false);
    setLook(cmdStop, Look::Inactive);
    for (QComboBox* box : ComboR) box->setEnabled(false);
    setTextColour(Label3, kRed);
    boxes_.notify(kAtencioTitle, kTempsAcabatAvis, BoxIcon::Information);
    cmdCorregir->hide();
    cmdStop->hide();
    offerPrintAndSave();
}

void Form1::cmdSortir_Click() {
    if (boxes_.ask(kAtencioTitle, kSortirPregunta, BoxAnswer::No) != BoxAnswer::Yes) return;
    exitConfirmed_ = true;
    close();
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!exitConfirmed_ &&
        boxes_.ask(kAtencioTitle, kSortirPregunta, BoxAnswer::No) == BoxAnswer::Yes) {
        exitConfirmed_ = true;
    }
    if (exitConfirmed_) {
        event->accept();
    } else {
        event->ignore();
    }
}

SessionRecord Form1::sessionRecord() const {
    SessionRecord record;
    record.Linia_Nom_Data = studentLine_;
    record.registres = Generar_registres(session_.rows());
    record.Text_Temps_Invertit = clock_.Text_Temps_Invertit;
    record.Encerts = static_cast<std::int16_t>(session_.score().Encerts);
    record.Total_Corregits = static_cast<std::int16_t>(session_.score().Total_Corregits);
    record.Permil = static_cast<std::int16_t>(session_.score().Permil);
    return record;
}

void Form1::printPage(const ReportPage& page) {
    if (!printer_.print(page))
        boxes_.notify(kAtencioTitle, kImpressioFallida, BoxIcon::Information);
}

void Form1::cmdPrint_Click() {
    printPage(buildReport(sessionRecord(), Check11->isChecked(), toCore(Label90->text())));
}

void Form1::cmdSave_Click() {
    const SessionRecord record = sessionRecord();
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Save);
    if (!path) return;
    if (writeSessionFileToDisk(*path, record).ok()) {
        cmdSave->setEnabled(false);
    } else {
        boxes_.notify(kAppTitle, kGuardarFallit, BoxIcon::None);
    }
}

// The file is only read, into memory; the running session is never touched.
void Form1::cmdOpen_Click() {
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Open);
    if (!path) return;
    const DiskSession saved = readSessionFileFromDisk(*path);
    if (saved.outcome == DiskSession::Outcome::Unreadable) {
        boxes_.notify(kAppTitle, kArxiuIllegible, BoxIcon::None);
    }
    if (saved.outcome != DiskSession::Outcome::Read) {
        boxes_.notify(kAppTitle, kArxiuNoObert, BoxIcon::None);
        return;
    }
    printPage(buildReport(saved.record, savedSessionHasTimeLine(saved.record)));
}

}  // namespace duruvu
