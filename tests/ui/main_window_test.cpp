// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "files/record_lines.h"
#include "files/session_file.h"
#include "quiz/catalogue.h"
#include "report/printer.h"
#include "support/scripted_boxes.h"
#include "ui/window_fixture.h"

namespace duruvu {
namespace {

using namespace duruvu::testing;

// Caption the time-spent label carries before any second is counted; unlike the counted captions
// it is not padded, and the tests expect it to survive a session without a time limit, both on
// screen and in the saved file.
const QString kDesignTimeSpent = QStringLiteral("  Temps invertit:  0 segons");

// --- Start-up -----------------------------------------------------------------------------

TEST_F(MainWindowTest, StartsInThePresentationViewWithTheDefaultSettings) {
    // The rows are built only after the first paint, so the row checks below need this wait before
    // they can find any of the kElementCount rows.
    showUntilTheRowsAreMade();
    EXPECT_EQ(window->windowTitle(), "Duruvu");
    EXPECT_EQ(label("Label87")->text(), "4:00");
    EXPECT_FALSE(child<QCheckBox>("Check11")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    // Every control of the time-limit setting, the session commands and the score frame must be
    // hidden at start-up, even though several of them exist already.
    for (const char* hidden :
         {"Label87", "Label89", "Command1", "Command4", "Command5", "Command6", "Label3",
          "cmdCorregir", "cmdSave", "cmdPrint", "cmdStop", "Frame2", "Label90", "Label92"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    // Print is both hidden and disabled here, and activeLook must also be false, so a later
    // session end has to change all three.
    EXPECT_FALSE(button("cmdPrint")->isEnabled());
    EXPECT_FALSE(activeLook("cmdPrint"));
    // The three widgets of each row are checked with isVisibleTo rather than isVisible, so the
    // answer does not depend on whether the window itself is shown yet.
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_FALSE(lblP(i)->isVisibleTo(window.get()) || ComboR(i)->isVisibleTo(window.get()) ||
                     lblC(i)->isVisibleTo(window.get()))
            << i;
    }
    for (const char* visible : {"Label1", "Picture1", "lblPresentacio", "cmdComençar", "cmdOpen",
                                "cmdSortir", "cmdAutor"}) {
        EXPECT_TRUE(shown(visible)) << visible;
    }
    EXPECT_EQ(label("lblPresentacio")->text(), "Configura les opcions i prem \"Començar\"");
    EXPECT_EQ(child<QWidget>("Picture1")->size(), QSize(215, 100));
}

// The first view is painted before the rows it does not show are made; the keyboard then
// reaches them right after Començar.
TEST_F(MainWindowTest, RowsAreMadeAfterTheFirstPaint) {
    // Before the window is shown, no QComboBox exists anywhere in the window, so the rows really
    // are made later rather than merely hidden.
    EXPECT_EQ(window->findChild<QComboBox*>(), nullptr);
    showUntilTheRowsAreMade();
    EXPECT_EQ(window->findChildren<QComboBox*>().size(), kElementCount);
    // Start is followed in the focus chain by the first row's box, so Tab leaves Start straight
    // into the grid.
    EXPECT_EQ(button("cmdComençar")->nextInFocusChain(), ComboR(0));
    // The box's own children, such as its line edit, follow it in the chain; the loop below steps
    // past them to find the first widget outside row 40.
    QWidget* afterLastRow = ComboR(40)->nextInFocusChain();
    while (ComboR(40)->isAncestorOf(afterLastRow)) afterLastRow = afterLastRow->nextInFocusChain();
    EXPECT_EQ(afterLastRow, button("cmdCorregir"));
}

TEST_F(MainWindowTest, RowsAreMadeAtStartWhenNothingWasPaintedYet) {
    // Starting without showing the window must still build the rows, since no paint will ever
    // trigger them.
    start();
    EXPECT_EQ(window->findChildren<QComboBox*>().size(), kElementCount);
    EXPECT_EQ(button("cmdComençar")->nextInFocusChain(), ComboR(0));
}

TEST_F(MainWindowTest, TodaysDateIsShownInFullWithAFourDigitYear) {
    // A multiset of the numbers is compared rather than the text, so the day-first order and the
    // day-month order both pass, while a wrong day, month or a two-digit year does not.
    const QString date = child<QLineEdit>("txtData")->text();
    std::multiset<int> numbers;
    auto matches = QRegularExpression(QStringLiteral("\\d+")).globalMatch(date);
    while (matches.hasNext()) numbers.insert(matches.next().captured().toInt());
    EXPECT_EQ(numbers, (std::multiset<int>{3, 7, 2026})) << date.toStdString();
    // The four-digit year must appear as written, which rules out a two-digit year that happens to
    // parse into the same number set.
    EXPECT_TRUE(date.contains("2026"));
    // Filling in today's date must not raise the future-date question.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainWindowTest, CreditBarAndAboutTextReadExactly) {
    const QString caption = button("cmdAutor")->text();
    EXPECT_EQ(caption, "Versió 1.1" + QString(137, ' ') + "© Equip de desenvolupament de Duruvu");
    EXPECT_EQ(label("Label1")->text(),
              " Sobre el programa...\n\n             DURUVU\n         Versió 1.1 (Agost de 2008)"
              "\n\nEquip de desenvolupament de Duruvu\n"
              "Programari lliure sota la llicència GPL-3.0 o posterior");
}

TEST_F(MainWindowTest, ControlsCarryTheirCaptionsAndTooltips) {
    showUntilTheRowsAreMade();
    struct Control {
        const char* name;
        const char* caption;
        const char* tooltip;
    };
    // A null caption skips the caption check, while an empty string demands an empty caption; the
    // tooltip is always checked, and an empty tooltip means none.
    const Control controls[] = {
        {"cmdComençar", "Començar", "Comença la sessió amb les opcions seleccionades"},
        {"Option1", "Símbols",
         "Assenyala aquesta opció si només vols exercicis de SÍMBOLS com a resposta"},
        {"Option2", "Elements",
         "Assenyala aquesta opció si només vols exercicis d'ELEMENTS com a resposta"},
        {"Option3", "Símbols i elements (alternats)",
         "Assenyala aquesta opció si vols exercicis de SÍMBOLS i ELEMENTS de forma alterna"},
        {"Option4", "Símbols i elements (aleatori)",
         "Assenyala aquesta opció si vols exercicis de SÍMBOLS i ELEMENTS de forma aleatoria"},
        {"Check11", "Cronòmetre",
         "Assenyala aquesta casella si vols tenir un límit de temps per respondre la sessió"},
        {"Command1", ">>", "Augmenta el temps límit de la sessió en 1 minut"},
        {"Command4", "<<", "Disminueix el temps límit de la sessió en 1 minut"},
        {"Command6", ">", "Augmenta el temps límit de la sessió en 1 segon"},
        {"Command5", "<", "Disminueix el temps límit de la sessió en 1 segon"},
        {"cmdCorregir", "Corregir", "Corregeix els exercicis contestats"},
        {"cmdStop", "",
         "Acaba la sessió i corregeix tant els exercicis contestats com els no contestats"},
        {"cmdSave", "Guardar",
         "Crea un arxiu de dades on hi guarda els exercicis d'aquesta sessió"},
        {"cmdPrint", "Imprimir",
         "Imprimeix un informe dels exercicis realitzats amb les correccions i estadística"},
        {"cmdOpen", "Imprimir Arxiu", "Imprimeix una sessió d'exercicis guardada en un arxiu"},
        {"cmdSortir", "Sortir", "Surt del programa"},
        {"cmdCredits", "Crèdits", "Sobre el programa..."},
        {"cmdTreballar", "Treballar", "Torna a l'àrea de treball"},
        {"Label85", "Nom i Cognoms:", ""},
        {"Label86", "Data:", ""},
        {"Label90", "Encerts sobre el total:", ""},
        {"Label92", "---- / ----   (----- %)", ""},
        {"lbl_Temps_invertit", "  Temps invertit:  0 segons", ""},
        {"txtNom", "", "Escriu el teu nom i cognoms"},
        {"txtData", nullptr, "Escriu la data (Data d'avui com a predeterminada)"},
        {"Label3", nullptr, "Temps restant"},
        {"Label1", nullptr, "Sobre el programa..."},
        {"Picture1", nullptr,
         "Gràcies per utilitzar aquesta aplicació. Continuaré treballant per millorar-la."},
        {"ComboR(0)", nullptr, "Selecciona la resposta correcta"},
        {"ComboR(40)", nullptr, "Selecciona la resposta correcta"},
    };
    for (const Control& control : controls) {
        // Rows are found by object names such as "ComboR(0)", which include the brackets.
        QWidget* widget = child(QString::fromUtf8(control.name));
        ASSERT_NE(widget, nullptr);
        // Only buttons, labels and line edits give a caption here, so a widget of another kind
        // compares an empty string against its expected caption.
        if (control.caption) {
            QString caption;
            if (auto* b = qobject_cast<QAbstractButton*>(widget)) caption = b->text();
            if (auto* l = qobject_cast<QLabel*>(widget)) caption = l->text();
            if (auto* e = qobject_cast<QLineEdit*>(widget)) caption = e->text();
            EXPECT_EQ(caption, QString::fromUtf8(control.caption)) << control.name;
        }
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(control.tooltip)) << control.name;
        // Each control's accessible description must equal its tooltip, so screen readers hear
        // what sighted users see on hover.
        EXPECT_EQ(widget->accessibleDescription(), widget->toolTip()) << control.name;
    }
    EXPECT_EQ(child<QGroupBox>("Frame1")->title(), "Pregunta'm:");
    EXPECT_EQ(child<QGroupBox>("Frame2")->title(), "Valoració estadística");
}

TEST_F(MainWindowTest, RowsAlternateBlueAndBlackAndCorrectionsAreRed) {
    showUntilTheRowsAreMade();
    // The rows checked cover both ends of the grid and both parities: odd rows are blue and even
    // rows black, so row 1 is blue and rows 0, 2 and 40 are black.
    for (int i : {0, 1, 2, 39, 40}) {
        const QColor prompt = i % 2 ? QColor(0, 0, 255) : QColor(Qt::black);
        EXPECT_EQ(lblP(i)->palette().color(QPalette::WindowText), prompt) << i;
        EXPECT_EQ(lblC(i)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << i;
    }
    // The answer's colour lives in the box's text field, where the pupil's answer is drawn.
    const auto answerColour = [this](int i, QPalette::ColorGroup group) {
        // The colour is read from the box's line edit rather than the box itself, because that is
        // where the typed or picked answer is painted.
        return ComboR(i)->lineEdit()->palette().color(group, QPalette::Text);
    };
    EXPECT_EQ(answerColour(1, QPalette::Active), QColor(0, 0, 255));
    // Only odd rows have a blue answer, so row 2 must differ from blue.
    EXPECT_NE(answerColour(2, QPalette::Active), QColor(0, 0, 255));
    // A locked answer stays readable: darker than the style's washed-out grey.
    EXPECT_LT(answerColour(1, QPalette::Disabled).lightness(), 140);
    // Both parities are checked in the disabled group, since corrected rows are locked and must
    // still be read.
    EXPECT_LT(answerColour(2, QPalette::Disabled).lightness(), 140);
}

TEST_F(MainWindowTest, OpensAtItsStatedSizeWithEveryRowInside) {
    window->show();
    // The size limits are only meaningful once the window is mapped, so the test waits for
    // exposure first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_LE(window->width(), 800);
    EXPECT_LE(window->height(), 545);
    start();
    QApplication::processEvents();
    const QRect inside = window->rect();
    // Every prompt, box and correction must lie wholly inside the window; each widget's area is
    // mapped into window coordinates before the containment test.
    for (int i = 0; i < kElementCount; ++i) {
        for (QWidget* widget : std::initializer_list<QWidget*>{lblP(i), ComboR(i), lblC(i)}) {
            const QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(inside.contains(area)) << widget->objectName().toStdString();
        }
    }
    const QRect bar(button("cmdAutor")->mapTo(window.get(), QPoint(0, 0)),
                    button("cmdAutor")->size());
    // Row 20 is taken as the lowest row on screen, and its bottom must stay above the top of the
    // credit bar.
    const QRect lastRow(ComboR(20)->mapTo(window.get(), QPoint(0, 0)), ComboR(20)->size());
    EXPECT_LT(lastRow.bottom(), bar.top());
}

// --- Work area and credits ------------------------------------------------------------------

TEST_F(MainWindowTest, HidingAndShowingTheWorkAreaKeepsEveryRow) {
    start();
    // Some rows are answered and corrected and one more is answered afterwards, so the snapshot
    // mixes corrected, pending and empty rows.
    answerRows(6, 3);
    click("cmdCorregir");
    answer(10, expected(10));
    auto snapshot = [this] {
        QStringList texts;
        for (int i = 0; i < kElementCount; ++i) {
            // Each row adds three texts, so the snapshot holds 3 × 41 = 123 strings.
            texts << lblP(i)->text() << ComboR(i)->currentText() << lblC(i)->text();
        }
        return texts;
    };
    const QStringList before = snapshot();
    // The credits view hides the grid and does not bring back the start-up presentation text.
    click("cmdCredits");
    EXPECT_FALSE(lblP(0)->isVisibleTo(window.get()));
    EXPECT_FALSE(shown("lblPresentacio"));
    click("cmdTreballar");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(ComboR(40)->isVisibleTo(window.get()));
    // With no limit ticked, returning to work must not show the time-spent label.
    EXPECT_FALSE(shown("lbl_Temps_invertit"));  // no time limit was ticked
    EXPECT_FALSE(shown("lblPresentacio"));
}

TEST_F(MainWindowTest, AboutTextIsReplacedNotAppended) {
    start();
    // Three clicks on the credit bar toggle the about view on, off and on again, so it ends up
    // shown.
    for (int i = 0; i < 3; ++i) click("cmdAutor");
    ASSERT_TRUE(window->aboutViewShown());
    EXPECT_EQ(label("Label1")->text(), aboutText());
    // The about text is set again on each toggle; a single occurrence of the title proves it was
    // replaced, not appended.
    EXPECT_EQ(label("Label1")->text().count("DURUVU"), 1);
}

// Before a session only the credit bar of the three is there to press, and it does nothing.
TEST_F(MainWindowTest, CreditControlsDoNothingBeforeASession) {
    showUntilTheRowsAreMade();
    EXPECT_FALSE(shown("cmdCredits"));
    EXPECT_FALSE(shown("cmdTreballar"));
    // Before a session the credit bar is visible but inert: the about view flag stays false and
    // the presentation text stays.
    click("cmdAutor");
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_TRUE(shown("Label1"));
    EXPECT_FALSE(lblP(0)->isVisibleTo(window.get()));
    EXPECT_FALSE(shown("cmdTreballar"));
    EXPECT_FALSE(shown("cmdCredits"));
    EXPECT_TRUE(shown("lblPresentacio"));
}

// Credits and Work swap the grid for the about view and back, and each hides itself while showing
// the other.
TEST_F(MainWindowTest, CreditsAndWorkSwapTheGridAndTheAboutView) {
    start();
    answer(0, expected(0));
    click("cmdCredits");
    EXPECT_TRUE(window->aboutViewShown());
    EXPECT_TRUE(shown("Label1"));
    EXPECT_TRUE(shown("Picture1"));
    EXPECT_FALSE(shown("Frame2"));
    EXPECT_FALSE(ComboR(0)->isVisibleTo(window.get()));
    EXPECT_TRUE(shown("cmdTreballar"));
    EXPECT_FALSE(shown("cmdCredits"));

    click("cmdTreballar");
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_TRUE(ComboR(0)->isVisibleTo(window.get()));
    // The answer typed before the swap survives the round trip.
    EXPECT_EQ(ComboR(0)->currentText(), expected(0));
    EXPECT_TRUE(shown("cmdCredits"));
    EXPECT_FALSE(shown("cmdTreballar"));
    EXPECT_FALSE(shown("Label1"));

    // Once a session is running, the credit bar toggles the about view, and leaving it brings the
    // score frame back.
    click("cmdAutor");
    EXPECT_TRUE(window->aboutViewShown());
    click("cmdAutor");
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_TRUE(shown("Frame2"));
}

TEST_F(MainWindowTest, CorrectingFromTheAboutViewShowsTheGridFirst) {
    start();
    answer(0, expected(0));
    click("cmdCredits");
    // Correcting from the about view must first bring back the grid, so the correction can be seen
    // at once.
    click("cmdCorregir");
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_TRUE(lblC(0)->isVisibleTo(window.get()));
    EXPECT_EQ(lblC(0)->text(), "Correcte");
    EXPECT_TRUE(shown("cmdCredits"));
}

// --- Time-limit settings --------------------------------------------------------------------

TEST_F(MainWindowTest, CheckBoxShowsTheSettingAndTheStepButtonsChangeIt) {
    // The six controls of the time-limit setting appear together when the box is ticked.
    const char* const settingControls[] = {"Label87",  "Label89",  "Command1",
                                           "Command4", "Command5", "Command6"};
    tickLimit();
    for (const char* name : settingControls) EXPECT_TRUE(shown(name)) << name;
    // Six minutes added to the default 4:00 give 10:00, whose two-digit minutes switch the hint to
    // "(mm:ss)".
    for (int i = 0; i < 6; ++i) click("Command1");
    EXPECT_EQ(label("Label87")->text(), "10:00");
    EXPECT_EQ(label("Label89")->text(), "(mm:ss)");
    // One second less gives 9:59, and the hint drops back to "(m:ss)".
    click("Command5");
    EXPECT_EQ(label("Label87")->text(), "9:59");
    EXPECT_EQ(label("Label89")->text(), "(m:ss)");
    // One second more returns to 10:00 and one minute less gives 9:00.
    click("Command6");
    click("Command4");
    EXPECT_EQ(label("Label87")->text(), "9:00");

    click("Check11");
    ASSERT_FALSE(child<QCheckBox>("Check11")->isChecked());
    for (const char* name : settingControls) EXPECT_FALSE(shown(name)) << name;
    // Unticking hides the setting but keeps the chosen limit, so ticking again shows 9:00, not the
    // default.
    EXPECT_EQ(window->drill().timeLimit(), (TimeLimit{9, 0}));
    tickLimit();
    EXPECT_EQ(label("Label87")->text(), "9:00");
}

// --- Session start --------------------------------------------------------------------------

TEST_F(MainWindowTest, EmptyNameAnsweredNoChangesNothing) {
    showUntilTheRowsAreMade();
    // With the name left empty, Start asks first; with no scripted answer the box gets No, its
    // default.
    click("cmdComençar");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const ScriptedBoxes::Box& box = boxes.boxes[0];
    EXPECT_TRUE(box.question);
    EXPECT_EQ(box.title, " Atenció !");
    EXPECT_EQ(box.text, "No has posat el teu nom. Vols continuar?");
    EXPECT_EQ(box.defaultButton, BoxAnswer::No);
    // Refusing must leave everything as at start-up: no session, Start still there, the name
    // editable and no prompt filled in.
    EXPECT_FALSE(window->sessionStarted());
    EXPECT_TRUE(shown("cmdComençar"));
    EXPECT_TRUE(child("txtNom")->isEnabled());
    EXPECT_TRUE(shown("Label1"));
    EXPECT_FALSE(ComboR(0)->isVisibleTo(window.get()));
    EXPECT_TRUE(lblP(0)->text().isEmpty());
}

TEST_F(MainWindowTest, EmptyNameAnsweredYesStartsWithABlankName) {
    boxes.answers = {BoxAnswer::Yes};
    click("cmdComençar");
    EXPECT_TRUE(window->sessionStarted());
    const std::string line = window->studentLine();
    // The line is "Nom i cognoms: " (15 characters), the name padded to 66, then "  Data: " (8),
    // so a blank name gives 66 spaces and the date starts at offset 89.
    EXPECT_EQ(line.substr(0, 15 + 66 + 8), "Nom i cognoms: " + std::string(66, ' ') + "  Data: ");
    EXPECT_EQ(qs(line.substr(89)), child<QLineEdit>("txtData")->text());
}

TEST_F(MainWindowTest, TodaysDateNeverAsks) {
    // Both the padded and the unpadded form of today's date count as today.
    for (const char* today : {"7/3/2026", "07/03/2026"}) {
        child<QLineEdit>("txtData")->setText(QString::fromUtf8(today));
    }
    start();
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MainWindowTest, EveryFutureDateTypedIsAskedAboutAndNoPutsTodayBack) {
    QLineEdit* date = child<QLineEdit>("txtData");
    const QString today = date->text();
    // Typing a future date asks at once; with no scripted answer the reply is No and today's date
    // is put back.
    date->setText("8/3/2026");  // asked while typing: No
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(date->text(), today);
    // Refusing does not remember the date, so typing the same future date again asks a second
    // time.
    date->setText("8/3/2026");  // the same date typed again is asked about again
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(date->text(), today);

    boxes.answers = {BoxAnswer::Yes, BoxAnswer::No};
    date->setText("9/3/2026");  // kept
    // A kept future date does not change what a refusal restores: No always puts back today, not
    // the last kept date.
    date->setText("8/3/2026");  // refused after an earlier date was kept: today again
    ASSERT_EQ(boxes.boxes.size(), 4u);
    for (const ScriptedBoxes::Box& box : boxes.boxes) {
        EXPECT_EQ(box.text, "La data introduida és superior a l'actual. Vols deixar aquesta?");
        EXPECT_EQ(box.defaultButton, BoxAnswer::No);
    }
    EXPECT_EQ(date->text(), today);

    child<QLineEdit>("txtNom")->setText("Anna");
    // Starting with today's date back in place asks nothing more, so the count stays at four
    // boxes.
    click("cmdComençar");
    EXPECT_EQ(boxes.boxes.size(), 4u);
    EXPECT_TRUE(qs(window->studentLine()).endsWith("  Data: " + today));
}

TEST_F(MainWindowTest, FutureDateKeptWhileTypingIsNotAskedAgainAtStart) {
    boxes.answers = {BoxAnswer::Yes};
    child<QLineEdit>("txtData")->setText("1/9/2026");
    // A Yes while typing sets the confirmed flag and leaves the typed date in the field.
    EXPECT_TRUE(window->futureDateConfirmed());
    EXPECT_EQ(child<QLineEdit>("txtData")->text(), "1/9/2026");
    start();
    // Start sees the flag and does not ask again, so the single box is the one from typing.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(qs(window->studentLine()).endsWith("  Data: 1/9/2026"));
}

TEST_F(MainWindowTest, IncompleteDateTextsAskNothing) {
    QLineEdit* date = child<QLineEdit>("txtData");
    // Partial dates, a five-digit year, an impossible day, a word and a lone year are not parsed
    // as dates, so none of them asks or is rewritten.
    for (const char* typing : {"", "1", "1/", "1/1", "1/1/", "1/1/2", "1/1/20", "1/1/203",
                               "1/1/20301", "31/2/2030", "dema", "2030"}) {
        date->setText(QString::fromUtf8(typing));
        EXPECT_TRUE(boxes.boxes.empty()) << typing;
        EXPECT_EQ(date->text(), QString::fromUtf8(typing));
    }
    // Only a complete, valid future date asks.
    date->setText("1/1/2030");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The name and the date lock at the start; the line takes them as they stand then.
TEST_F(MainWindowTest, StudentLineTakesTheNameAndDateAsTheyStandAtTheStart) {
    QLineEdit* name = child<QLineEdit>("txtNom");
    name->setText("Pau");
    child<QLineEdit>("txtData")->setText("2/3/2026");
    // The name is changed after the date is typed; the line takes the final name, padded by 56
    // spaces to 66 characters.
    name->setText("Pau Ferrer");
    click("cmdComençar");
    ASSERT_TRUE(window->sessionStarted());
    EXPECT_EQ(window->studentLine(),
              "Nom i cognoms: Pau Ferrer" + std::string(56, ' ') + "  Data: 2/3/2026");
}

// One parameter set for the four answer modes: the radio button to pick and the list size each row
// must carry.
struct ModeCase {
    const char* name;
    const char* option;
    // Answer-list size of each row: 41 symbols or 42 names.
    std::function<int(int)> listSize;
};

// Plain fixture joined with gtest's parameter interface so StartModeTest can run once per
// ModeCase.
class StartModeTest : public MainWindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StartModeTest, ShowsFortyOnePromptsWithTheirLists) {
    start(QString::fromUtf8(GetParam().option));
    std::set<std::string> asked;
    for (int i = 0; i < kElementCount; ++i) {
        ASSERT_TRUE(lblP(i)->isVisibleTo(window.get()));
        // The list size tells which way the row asks: 41 items mean the pupil picks a symbol, so
        // the prompt is the element's name; otherwise the prompt is the symbol.
        const int size = ComboR(i)->count();
        EXPECT_EQ(size, GetParam().listSize(i)) << i;
        // The element table is read from entry 1, so row i matches entry i + 1.
        const Element& element = elementTable()[i + 1];
        EXPECT_EQ(lblP(i)->text(), qs(size == 41 ? element.name : element.symbol)) << i;
        // Names are collected so the count below proves that the 41 rows ask about 41 different
        // elements.
        asked.insert(std::string(element.name));
        EXPECT_TRUE(ComboR(i)->currentText().isEmpty());
        // Each row's list must contain its own correct answer, and no answer is preselected.
        EXPECT_NE(ComboR(i)->findText(expected(i)), -1) << i;
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(kElementCount));
    // The first item pins the list's order for each kind of list.
    EXPECT_EQ(ComboR(0)->itemText(0), GetParam().listSize(0) == 41 ? "Ag" : "Alumini");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StartModeTest,
    ::testing::Values(ModeCase{"Symbols", "Option1", [](int) { return 41; }},
                      ModeCase{"Names", "Option2", [](int) { return 42; }},
                      ModeCase{"Alternating", "Option3", [](int i) { return i % 2 ? 42 : 41; }},
                      ModeCase{"Random", "Option4", [](int i) { return i < 20 ? 41 : 42; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainWindowTest, StartSwitchesToTheWorkLayoutAndLocksTheSettings) {
    start();
    EXPECT_FALSE(shown("cmdComençar"));
    // Start is hidden and also disabled, so a keyboard shortcut cannot restart the session.
    EXPECT_FALSE(child("cmdComençar")->isEnabled());
    for (const char* name : {"txtNom", "txtData"}) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
        // The locked name and date fields are also drawn at 8 points.
        EXPECT_EQ(child(name)->font().pointSize(), 8) << name;
    }
    for (const char* name : {"cmdCorregir", "cmdStop", "cmdCredits", "Frame2", "Label92"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    for (const char* name :
         {"cmdOpen", "cmdPrint", "cmdSave", "lblPresentacio", "Label1", "Picture1", "Label87",
          "Command1", "Command4", "Command5", "Command6"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
    // The mode choices and the limit box are disabled rather than hidden, so the settings chosen
    // stay readable.
    for (const char* name : {"Frame1", "Option1", "Option4", "Check11"}) {
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(window->aboutViewShown());
    // Without a limit the clock stays off and its box goes away.
    EXPECT_FALSE(window->clockRunning());
    // Without a limit, the box and the lines framing the clock are hidden as well.
    for (const char* name : {"Check11", "Line5", "Line6", "Line7", "Line9", "Label3"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
}

TEST_F(MainWindowTest, StartWithALimitShowsTheRemainingTime) {
    tickLimit();
    start();
    EXPECT_TRUE(window->clockRunning());
    EXPECT_TRUE(shown("Label3"));
    // The remaining time starts at the chosen limit, and the format hint gains the word "Temps".
    EXPECT_EQ(label("Label3")->text(), "4:00");
    EXPECT_EQ(label("Label89")->text(), "Temps (m:ss)");
    EXPECT_TRUE(shown("Label89"));
    EXPECT_TRUE(shown("lbl_Temps_invertit"));
    EXPECT_TRUE(shown("Check11"));
    EXPECT_TRUE(child<QCheckBox>("Check11")->isChecked());
    // With a limit, the ticked box stays visible but can no longer be changed.
    EXPECT_FALSE(child("Check11")->isEnabled());
}

// --- Correction -----------------------------------------------------------------------------

TEST_F(MainWindowTest, CorrectionMarksAnsweredRowsAndLeavesTheOthersOpen) {
    start();
    answer(0, expected(0));
    // A trailing space makes the answer wrong: only an exact match counts, and the text typed is
    // kept as it was.
    answer(1, expected(1) + " ");
    // A wrong answer is chosen by case change; if lowering changes nothing, "X" is used instead.
    answer(2, expected(2).toLower() == expected(2) ? "X" : expected(2).toLower());
    click("cmdCorregir");

    // A right row shows "Correcte" in blue; a wrong one shows the right answer in red.
    EXPECT_EQ(lblC(0)->text(), "Correcte");
    EXPECT_EQ(lblC(0)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    for (int i : {1, 2}) {
        EXPECT_EQ(lblC(i)->text(), expected(i)) << i;
        EXPECT_EQ(lblC(i)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << i;
    }
    // Every corrected row is locked, while the unanswered row 3 stays open with no correction.
    for (int i : {0, 1, 2}) EXPECT_FALSE(ComboR(i)->isEnabled()) << i;
    EXPECT_EQ(ComboR(1)->currentText(), expected(1) + " ");
    EXPECT_TRUE(ComboR(3)->isEnabled());
    EXPECT_TRUE(lblC(3)->text().isEmpty());
    // Only answered rows are scored: 1 right of 3 is 33.3 %, written with an apostrophe as the
    // decimal mark; at this score the text is red.
    EXPECT_EQ(label("Label92")->text(), "1/3   (33'3 %)");
    EXPECT_EQ(label("Label92")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(shown("cmdCorregir"));
    EXPECT_TRUE(shown("cmdStop"));
    EXPECT_FALSE(shown("cmdPrint"));
    EXPECT_FALSE(shown("cmdSave"));
}

TEST_F(MainWindowTest, CorrectingWithoutAnswersKeepsTheDesignScore) {
    start();
    // Correcting with nothing answered corrects nothing: the design score stays and the rows stay
    // open.
    click("cmdCorregir");
    EXPECT_EQ(label("Label92")->text(), "---- / ----   (----- %)");
    EXPECT_TRUE(ComboR(0)->isEnabled());
    EXPECT_FALSE(shown("cmdPrint"));
}

TEST_F(MainWindowTest, CorrectingTheLastOpenRowOffersPrintingAndSaving) {
    tickLimit();
    start();
    // All but row 40 are answered, so the first correction leaves one row open, the session not
    // finished and the clock running.
    answerRows(40, 39);
    click("cmdCorregir");
    EXPECT_FALSE(shown("cmdPrint"));
    EXPECT_TRUE(window->clockRunning());

    answer(40, expected(40));
    click("cmdCorregir");
    // 40 right of 41 is 97.56 %, shown as 97'6 %, and in blue.
    EXPECT_EQ(label("Label92")->text(), "40/41   (97'6 %)");
    EXPECT_EQ(label("Label92")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Correcting the last open row ends the session: the clock stops, the correction commands go
    // and printing and saving are offered.
    EXPECT_FALSE(window->clockRunning());
    EXPECT_FALSE(shown("cmdCorregir"));
    EXPECT_FALSE(shown("cmdStop"));
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(activeLook("cmdPrint"));
    EXPECT_TRUE(shown("cmdSave"));
    EXPECT_TRUE(window->session().allCorrected());
}

QImage drawing(QWidget& widget) {
    // Grabs are converted to RGB32 so two pictures compare by pixels alone, whatever format each
    // grab came in.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows' prompts and corrections are drawn by a label of their own, which keeps its shaped
// text between paints; they look as a plain label with their text, font and colours looks.
TEST_F(MainWindowTest, RowTextsLookAsPlainLabelsWithTheirTextsLook) {
    start();
    answerRows(4, 2);
    click("cmdCorregir");
    for (QLabel* row : {lblP(0), lblP(1), lblC(0), lblC(2), lblC(3)}) {
        // The plain label copies the row's text, font, palette and size, so any difference in the
        // grabbed pixels comes from how the row draws.
        QLabel plain(row->text());
        plain.setFont(row->font());
        plain.setPalette(row->palette());
        plain.resize(row->size());
        EXPECT_EQ(drawing(*row), drawing(plain)) << row->objectName().toStdString();
    }
}

// A "?" row is emptied by its correction, yet keeps counting wrong in every later one.
TEST_F(SessionFilesTest, AQuestionMarkRowStaysWrongInLaterCorrections) {
    start();
    // A "?" answer is corrected as wrong, and the box is emptied after correction.
    answer(0, "?");
    click("cmdCorregir");
    EXPECT_EQ(lblC(0)->text(), expected(0));
    EXPECT_TRUE(ComboR(0)->currentText().isEmpty());
    for (int i = 1; i < kElementCount; ++i) answer(i, expected(i));
    click("cmdCorregir");
    // With every other row right, the score is 40/41, so row 0 still counts as wrong after the
    // later correction.
    EXPECT_EQ(label("Label92")->text(), "40/41   (97'6 %)");
    EXPECT_EQ(lblC(0)->text(), expected(0));
    click("cmdPrint");
    ASSERT_EQ(printer.pages.size(), 1u);
    // The printed page carries the same score.
    EXPECT_TRUE(pageText(printer.pages[0]).contains("40/41   (97'6 %)"));
}

// --- Ending early ---------------------------------------------------------------------------

TEST_F(MainWindowTest, EndingEarlyAnsweredNoChangesNothingAndTheClockRuns) {
    tickLimit();
    start();
    answerRows(3, 2);
    // The stop button asks before ending; the answer is No.
    click("cmdStop");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Aquesta opció finalitzarà la sessió i resoldrà tots els exercicis. Vols continuar?");
    EXPECT_EQ(boxes.boxes[0].title, " Atenció !");
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxAnswer::No);
    EXPECT_TRUE(ComboR(0)->isEnabled());
    EXPECT_TRUE(lblC(0)->text().isEmpty());
    EXPECT_EQ(label("Label92")->text(), "---- / ----   (----- %)");
    EXPECT_TRUE(shown("cmdStop"));
    EXPECT_FALSE(shown("cmdPrint"));
    // Refusing leaves the clock running, so one tick takes 4:00 to 3:59.
    EXPECT_TRUE(window->clockRunning());
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "3:59");
}

TEST_F(MainWindowTest, EndingEarlyResolvesEveryRow) {
    start();
    answerRows(10, 7);
    // A "?" row among the unanswered ones is resolved like them.
    answer(12, "?");
    boxes.answers = {BoxAnswer::Yes};
    click("cmdStop");

    // 7 right of 41 is 17.07 %, shown as 17'1 % and in red, since ending early scores every row.
    EXPECT_EQ(label("Label92")->text(), "7/41   (17'1 %)");
    EXPECT_EQ(label("Label92")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Every row from 10 on is resolved: it shows its right answer, its box is emptied and locked.
    for (int i = 10; i < kElementCount; ++i) {
        EXPECT_EQ(lblC(i)->text(), expected(i)) << i;
        EXPECT_TRUE(ComboR(i)->currentText().isEmpty()) << i;
        EXPECT_FALSE(ComboR(i)->isEnabled()) << i;
    }
    EXPECT_EQ(window->session().score().correctedCount, 41);
    EXPECT_TRUE(window->session().allCorrected());
    EXPECT_FALSE(shown("cmdCorregir"));
    EXPECT_FALSE(shown("cmdStop"));
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(shown("cmdSave"));
    // No limit was ticked, so the time spent keeps the design caption in the countdown state and
    // on the label.
    EXPECT_EQ(qs(window->countdown().timeSpentCaption), kDesignTimeSpent);
    EXPECT_EQ(label("lbl_Temps_invertit")->text(), kDesignTimeSpent);
}

// --- Countdown ------------------------------------------------------------------------------

TEST_F(MainWindowTest, CountdownRunsDownToTheTimeOut) {
    tickLimit();
    start();
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "3:59");
    // Counted captions are padded to 40 characters: the 19-character prefix, "1 segon" and 14
    // spaces.
    EXPECT_EQ(label("lbl_Temps_invertit")->text(), "  Temps invertit:  1 segon              ");
    // 240 − 1 − 208 = 31 seconds left, and the text is not yet red.
    ticks(208);
    EXPECT_EQ(label("Label3")->text(), "0:31");
    EXPECT_NE(label("Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "0:30");
    // At 30 seconds left, the remaining time turns red.
    EXPECT_EQ(label("Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ticks(29);
    // No notice appears before time runs out.
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(label("Label3")->text(), "0:01");
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "0:00");
    EXPECT_EQ(label("Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A full 240 ticks count as four minutes spent, again padded to 40 characters.
    EXPECT_EQ(qs(window->countdown().timeSpentCaption), "  Temps invertit:  4 minuts             ");
    EXPECT_FALSE(window->clockRunning());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Time-out gives an information notice, not a question.
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].text, "S'ha acabat el temps!");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    // A tick after the time-out changes nothing and opens no second notice.
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "0:00");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(MainWindowTest, TenMinuteLimitSwitchesItsFormatHint) {
    tickLimit();
    // A 10:00 limit starts with the two-digit hint, which switches back after the first tick gives
    // 9:59.
    for (int i = 0; i < 6; ++i) click("Command1");
    start();
    EXPECT_EQ(label("Label3")->text(), "10:00");
    EXPECT_EQ(label("Label89")->text(), "Temps (mm:ss)");
    window->tick();
    EXPECT_EQ(label("Label3")->text(), "9:59");
    EXPECT_EQ(label("Label89")->text(), "Temps (m:ss)");
}

TEST_F(MainWindowTest, TimeOutOffersPrintingOnlyAfterItsNoticeIsClosed) {
    tickLimit();
    start();
    answerRows(5, 4);
    bool printOfferedUnderNotice = true;
    bool rowsOpenUnderNotice = true;
    // whileOpen runs while the notice is up, so it records what the window shows at that moment.
    boxes.whileOpen = [&] {
        printOfferedUnderNotice = shown("cmdPrint") || shown("cmdSave");
        rowsOpenUnderNotice = ComboR(30)->isEnabled();
    };
    ticks(240);
    // Under the notice, the rows are already resolved but printing and saving are not yet offered.
    EXPECT_FALSE(printOfferedUnderNotice);
    EXPECT_FALSE(rowsOpenUnderNotice);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(activeLook("cmdPrint"));
    EXPECT_TRUE(shown("cmdSave"));
    EXPECT_FALSE(shown("cmdCorregir"));
    EXPECT_FALSE(shown("cmdStop"));
    // 4 right of 41 is 9.76 %, shown as 9'8 %; an unanswered row such as 30 shows its right
    // answer.
    EXPECT_EQ(label("Label92")->text(), "4/41   (9'8 %)");
    EXPECT_EQ(lblC(30)->text(), expected(30));
}

// The notice stands over the session as it ended: the correction buttons are still there, so
// the window does not jump under it, but nothing can be pressed until it is read.
TEST_F(MainWindowTest, TimeOutNoticeStandsOverCorregirAndTheStopButtonGreyed) {
    tickLimit();
    start();
    answerRows(2, 1);
    // Starts as the opposite of what is expected, so a whileOpen that never runs fails both
    // checks.
    struct Seen {
        bool shown = false;
        bool enabled = true;
    };
    Seen correctButton;
    Seen stop;
    boxes.whileOpen = [&] {
        // Captures the visibility and enabled state of both buttons at the moment the notice is
        // up.
        correctButton = {shown("cmdCorregir"), button("cmdCorregir")->isEnabled()};
        stop = {shown("cmdStop"), button("cmdStop")->isEnabled()};
    };
    ticks(240);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "S'ha acabat el temps!");
    EXPECT_TRUE(correctButton.shown);
    EXPECT_FALSE(correctButton.enabled);
    EXPECT_TRUE(stop.shown);
    EXPECT_FALSE(stop.enabled);
}

// Pixels of a picture that are the stop sign's red, and those that are white.
struct StopColours {
    int red = 0;
    int white = 0;
};

StopColours coloursOf(const QImage& image) {
    StopColours found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels that are not almost fully opaque, such as anti-aliased edges, are left out of
            // both counts.
            if (pixel.alpha() < 250) continue;
            // Red is a strong red channel with weak green and blue; white needs all three channels
            // near full.
            if (pixel.red() >= 170 && pixel.green() <= 40 && pixel.blue() <= 40) ++found.red;
            if (pixel.red() >= 240 && pixel.green() >= 240 && pixel.blue() >= 240) ++found.white;
        }
    }
    return found;
}

// The stop button's face is a red sign with a white square, on the button as it is drawn.
TEST_F(MainWindowTest, StopButtonShowsARedSign) {
    start();
    ASSERT_TRUE(shown("cmdStop"));
    QPushButton* stop = button("cmdStop");
    // The icon is checked as a picture at the button's icon size; the grab below checks it as
    // painted.
    const QImage face = stop->icon().pixmap(stop->iconSize()).toImage();
    const StopColours picture = coloursOf(face);
    const int area = face.width() * face.height();
    // The octagon less its white square and rim is about two fifths of the picture.
    EXPECT_GT(picture.red, area * 3 / 10) << picture.red << " red pixels of " << area;
    EXPECT_GT(picture.white, area / 10) << picture.white << " white pixels of " << area;
    // The centre is the white square, and a point a fifth of the way across sits on the red.
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(Qt::white));
    EXPECT_EQ(face.pixelColor(face.width() / 5, face.height() / 2).name(), "#c80000");

    // The grab is measured against the icon's area, not the button's, so the button must draw at
    // least that much red.
    const StopColours drawn = coloursOf(stop->grab().toImage());
    EXPECT_GT(drawn.red, area * 3 / 10)
        << "the button as drawn shows " << drawn.red << " red pixels";
}

// Runs the end-early question once with each reply, to show the time-out wins either way.
class TickDuringEndQuestionTest : public MainWindowTest,
                                  public ::testing::WithParamInterface<BoxAnswer> {};

// The clock keeps ticking under the question; a time-out there ends the session once,
// whatever the pupil answers afterwards.
TEST_P(TickDuringEndQuestionTest, EndsInTheEndedStateOnce) {
    tickLimit();
    start();
    answerRows(3, 3);
    boxes.answers = {GetParam()};
    // A full four minutes tick while the question is open, so time runs out before the reply is
    // read.
    boxes.whileOpen = [this] { ticks(240); };
    click("cmdStop");

    // Two boxes: the question first, then the time-out notice opened from within it.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[1].text, "S'ha acabat el temps!");
    EXPECT_FALSE(window->clockRunning());
    EXPECT_TRUE(window->session().allCorrected());
    // The session is in the ended state once, whatever the reply: 3 right of 41 is 7.32 %, shown
    // as 7'3 %, and the time spent is the full four minutes.
    EXPECT_TRUE(window->countdown().timedOut);
    EXPECT_EQ(label("Label92")->text(), "3/41   (7'3 %)");
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(shown("cmdSave"));
    EXPECT_FALSE(shown("cmdCorregir"));
    EXPECT_FALSE(shown("cmdStop"));
    EXPECT_EQ(qs(window->countdown().timeSpentCaption), "  Temps invertit:  4 minuts             ");
}

INSTANTIATE_TEST_SUITE_P(Answers, TickDuringEndQuestionTest,
                         ::testing::Values(BoxAnswer::Yes, BoxAnswer::No),
                         [](const auto& testCase) {
                             // Names the two instances Yes and No.
                             return testCase.param == BoxAnswer::Yes ? "Yes" : "No";
                         });

TEST_F(MainWindowTest, TicksUnderTheQuestionKeepCountingWhenItIsRefused) {
    tickLimit();
    start();
    // Five ticks under the question, which is then refused by default: 4:00 becomes 3:55 and the
    // session goes on.
    boxes.whileOpen = [this] { ticks(5); };
    click("cmdStop");
    EXPECT_EQ(label("Label3")->text(), "3:55");
    EXPECT_TRUE(window->clockRunning());
    EXPECT_FALSE(window->session().allCorrected());
    EXPECT_TRUE(shown("cmdCorregir"));
}

// --- Leaving ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, ClosingAnsweredNoKeepsTheWindowAndTheSession) {
    tickLimit();
    start();
    answer(0, expected(0));
    window->show();
    // close() returns false when the leave question is refused, and the window, its answer and the
    // clock stay.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Segur que vols sortir del programa?");
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxAnswer::No);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ComboR(0)->currentText(), expected(0));
    EXPECT_TRUE(window->clockRunning());
    // The leave button asks the same question and is refused the same way.
    click("cmdSortir");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, LeavingAnsweredYesClosesAfterOneQuestion) {
    window->show();
    boxes.answers = {BoxAnswer::Yes};
    // One Yes is enough to close; no second question follows.
    click("cmdSortir");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// --- Keyboard -------------------------------------------------------------------------------

class KeyboardTest : public MainWindowTest {
  protected:
    // Keyboard tests need a shown, active window so key clicks reach the focus widget.
    void SetUp() override {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The focus path from `first`, pressing Tab `presses` times.
    QStringList tabPath(QWidget* first, int presses) {
        // The focus is set with a Tab reason, as if reached by Tab, so widgets that only take tab
        // focus behave as they would.
        first->setFocus(Qt::TabFocusReason);
        QStringList path{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < presses; ++i) {
            // Each press goes to the widget that holds focus now, not to the first one.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
            // Focus may land on an unnamed child, such as a box's line edit; the loop climbs to
            // the nearest named ancestor, and an empty string marks focus with none.
            path << (focus ? focus->objectName() : QString());
        }
        return path;
    }
};

TEST_F(KeyboardTest, TabGoesThroughTheSettingsThenTheStartButton) {
    tickLimit();
    // With the limit ticked, the steps run backwards from the largest in the chain: minus a
    // minute, minus a second, plus a second, plus a minute.
    const QStringList path = tabPath(child("txtNom"), 7);
    EXPECT_EQ(path, (QStringList{"txtNom", "txtData", "Option1", "Check11", "Command4", "Command5",
                                 "Command6", "Command1"}));
    // After the settings, Tab reaches Start, then the open and leave buttons.
    EXPECT_EQ(tabPath(child("Command1"), 3),
              (QStringList{"Command1", "cmdComençar", "cmdOpen", "cmdSortir"}));
}

TEST_F(KeyboardTest, TabGoesRowByRowThenToTheCommands) {
    start();
    QStringList expectedPath;
    // After start, Tab visits the 41 boxes in order, then correct, stop, credits and leave;
    // kElementCount + 3 presses give 45 names, the first included.
    for (int i = 0; i < kElementCount; ++i) expectedPath << QStringLiteral("ComboR(%1)").arg(i);
    expectedPath << "cmdCorregir"
                 << "cmdStop"
                 << "cmdCredits"
                 << "cmdSortir";
    EXPECT_EQ(tabPath(ComboR(0), kElementCount + 3), expectedPath);
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButton) {
    child<QLineEdit>("txtNom")->setText("Anna");
    button("cmdComençar")->setFocus();
    // Return presses the focused Start button; the name is set first so no question stops it.
    QTest::keyClick(button("cmdComençar"), Qt::Key_Return);
    EXPECT_TRUE(window->sessionStarted());
    button("cmdCredits")->setFocus();
    // Space presses the focused credits button.
    QTest::keyClick(button("cmdCredits"), Qt::Key_Space);
    EXPECT_TRUE(window->aboutViewShown());
}

// The list of a row's choices opens from the keyboard, and the item picked is the answer.
TEST_F(KeyboardTest, TheListOfChoicesOpensAndItsPickIsTheAnswer) {
    start();
    const int row = 3;
    QComboBox* box = ComboR(row);
    box->setFocus();
    // Alt+Down opens the list, which is waited for up to two seconds since the popup shows
    // asynchronously.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 2000));
    EXPECT_EQ(box->view()->model()->rowCount(), box->count());
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Down);
    const QString picked = box->view()->currentIndex().data().toString();
    ASSERT_FALSE(picked.isEmpty());
    // Return picks the current item, closes the list and stores it as the row's answer in the
    // session.
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), picked);
    EXPECT_EQ(qs(window->session().rows()[row].answer), picked);
}

TEST_F(KeyboardTest, TypingPicksAnItemAndKeepsTheLettersAsTyped) {
    start();
    const int symbolRow = 17;  // Ferro: its symbol is Fe
    ASSERT_EQ(lblP(symbolRow)->text(), "Ferro");
    ComboR(symbolRow)->setFocus();
    // Typing "Fe" and pressing Return picks the item that matches, so the index equals the item's
    // position.
    QTest::keyClicks(ComboR(symbolRow), "Fe");
    QTest::keyClick(ComboR(symbolRow), Qt::Key_Return);
    EXPECT_EQ(ComboR(symbolRow)->currentText(), "Fe");
    EXPECT_EQ(ComboR(symbolRow)->currentIndex(), ComboR(symbolRow)->findText("Fe"));
    EXPECT_EQ(window->session().rows()[symbolRow].answer, "Fe");

    ComboR(symbolRow + 1)->setFocus();
    // A lowercase "f" matches no item exactly; Tab leaves the box and the letters are kept as
    // typed and stored as the answer.
    QTest::keyClicks(ComboR(symbolRow + 1), "f");
    QTest::keyClick(ComboR(symbolRow + 1), Qt::Key_Tab);
    EXPECT_EQ(ComboR(symbolRow + 1)->currentText(), "f");
    EXPECT_EQ(window->session().rows()[symbolRow + 1].answer, "f");

    click("cmdCorregir");
    EXPECT_EQ(lblC(symbolRow)->text(), "Correcte");
    // The lowercase answer is wrong, and the correction shows the right symbol.
    EXPECT_EQ(lblC(symbolRow + 1)->text(), "F");
}

// --- A whole session ------------------------------------------------------------------------

TEST_F(MainWindowTest, APupilPlaysASessionThroughTheWindow) {
    child<QLineEdit>("txtNom")->setText("Marta Soler");
    click("Option2");
    tickLimit();
    // Two minutes off the 4:00 default give a 2:00 limit.
    click("Command4");
    click("Command4");
    EXPECT_EQ(label("Label87")->text(), "2:00");
    click("cmdComençar");
    ASSERT_TRUE(window->sessionStarted());
    EXPECT_EQ(lblP(0)->text(), "Al");

    // Row 30 asks for silver by its symbol; both of its names count.
    ComboR(30)->setCurrentIndex(ComboR(30)->findText("Argent / Plata"));
    ComboR(0)->setCurrentIndex(ComboR(0)->findText("Alumini"));
    ComboR(1)->setCurrentIndex(ComboR(1)->findText("Arsènic"));
    // 61 ticks make the time spent one minute and one second.
    ticks(61);
    click("cmdCorregir");
    // 2 right of the 3 answered is 66.67 %, shown as 66'7 %; row 1 is wrong and shows its right
    // answer.
    EXPECT_EQ(label("Label92")->text(), "2/3   (66'7 %)");
    EXPECT_EQ(lblC(30)->text(), "Correcte");
    EXPECT_EQ(lblC(1)->text(), "Antimoni");
    EXPECT_EQ(label("lbl_Temps_invertit")->text(), "  Temps invertit:  1 minut i 1 segon    ");

    ComboR(2)->setCurrentIndex(ComboR(2)->findText("Arsènic"));
    boxes.answers = {BoxAnswer::Yes};
    click("cmdStop");
    // Ending early scores all rows: 3 right of 41, and 120 − 61 = 59 seconds remain on the stopped
    // clock.
    EXPECT_EQ(label("Label92")->text(), "3/41   (7'3 %)");
    EXPECT_EQ(label("Label3")->text(), "0:59");
    EXPECT_EQ(lblC(40)->text(), "Zinc");
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(shown("cmdSave"));
    EXPECT_FALSE(window->clockRunning());
    EXPECT_EQ(qs(window->countdown().timeSpentCaption), "  Temps invertit:  1 minut i 1 segon    ");
    // The only box is the end-early question.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// --- Printing, saving and printing a saved session -------------------------------------------

TEST_F(SessionFilesTest, PrintSendsTheLiveSessionToThePrinter) {
    playAndEnd();
    click("cmdPrint");
    ASSERT_EQ(printer.pages.size(), 1u);
    const QString text = pageText(printer.pages[0]);
    EXPECT_TRUE(text.contains(qs(window->studentLine())));
    EXPECT_TRUE(text.contains("7/41   (17'1 %)"));
    // Printed rows start at 1, so row 0 appears as "  1   " followed by its prompt.
    EXPECT_TRUE(text.contains("  1   " + lblP(0)->text()));
    EXPECT_TRUE(text.contains(expected(40)));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SessionFilesTest, PrinterFailureIsReportedAndChangesNothing) {
    playAndEnd();
    // With the printer failing, printing reports it and leaves the session and its buttons as they
    // were.
    printer.works = false;
    click("cmdPrint");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, " Atenció !");
    EXPECT_EQ(boxes.boxes[0].text,
              "Hi ha hagut un problema i s'ha cancel·lat el procés d'impressió.");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(button("cmdSave")->isEnabled());
    EXPECT_EQ(label("Label92")->text(), "7/41   (17'1 %)");
}

TEST_F(SessionFilesTest, SaveWritesTheScrambledSessionAndDisablesItself) {
    playAndEnd();
    // A successful save asks for the path once, reports nothing and disables Save.
    saveAs(inDir("sessio.tlx"));
    EXPECT_EQ(chooser.asked, std::vector<ChooserPurpose>{ChooserPurpose::Save});
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(button("cmdSave")->isEnabled());
    EXPECT_EQ(filesInDir(), QStringList{"sessio.tlx"});

    const QByteArray bytes = contentsOf(inDir("sessio.tlx"));
    // The file is read back with the scrambled-file reader and must give the same student line,
    // records, time spent and counts.
    const SessionFileResult read =
        readScrambledSessionFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size())));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.record.studentLine, window->studentLine());
    EXPECT_EQ(read.record.recordLines, buildRecordLines(window->session().rows()));
    EXPECT_EQ(qs(read.record.timeSpentText), kDesignTimeSpent);
    EXPECT_EQ(read.record.rightCount, 7);
    EXPECT_EQ(read.record.correctedCount, 41);
    // The per-mille score is 7 × 1000 / 41 = 170.7, stored rounded as 171.
    EXPECT_EQ(read.record.permil, 171);
    // The file is scrambled, so the plain student line is not found in its bytes.
    EXPECT_FALSE(bytes.contains("Nom i cognoms"));
}

TEST_F(SessionFilesTest, CancelledSaveWritesNothing) {
    playAndEnd();
    // A save whose path choice is cancelled writes no file and leaves Save enabled.
    click("cmdSave");
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(button("cmdSave")->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(filesInDir().isEmpty());
}

// Tests may run as root, which ignores permission bits, so the refused places are ones the
// kernel refuses to anyone: a folder that does not exist, a regular file taken as a folder, and
// /proc, a file system nobody can create files in.
TEST_F(SessionFilesTest, FailedSaveIsReportedAndKeepsTheSessionAndAnyOldFile) {
    playAndEnd();
    writeFile(inDir("notes.txt"), "not a folder");
    const QString existing = QStringLiteral("/proc/version");
    const QByteArray existingBefore = contentsOf(existing);
    ASSERT_FALSE(existingBefore.isEmpty());
    // Each path fails for a different reason: a missing folder, a regular file used as a folder, a
    // file system that takes no new files, and an existing file there that cannot be rewritten.
    for (const QString& path : {inDir("no/such/folder/sessio.tlx"), inDir("notes.txt/sessio.tlx"),
                                QStringLiteral("/proc/sessio.tlx"), existing}) {
        // The boxes are cleared each round so each path must give exactly one notice.
        boxes.boxes.clear();
        saveAs(path);
        ASSERT_EQ(boxes.boxes.size(), 1u) << path.toStdString();
        EXPECT_EQ(boxes.boxes[0].title, "Daredi z1.1");
        EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
        EXPECT_EQ(boxes.boxes[0].text,
                  "No s'ha pogut guardar l'arxiu. Comprova que la carpeta "
                  "existeix i que s'hi pot escriure.");
        EXPECT_TRUE(button("cmdSave")->isEnabled()) << path.toStdString();
    }
    // A failed save must leave the existing file, the plain file and the folder as they were.
    EXPECT_EQ(contentsOf(existing), existingBefore);
    EXPECT_EQ(contentsOf(inDir("notes.txt")), "not a folder");
    EXPECT_EQ(filesInDir(), QStringList{"notes.txt"});
    EXPECT_EQ(label("Label92")->text(), "7/41   (17'1 %)");
    EXPECT_TRUE(window->session().allCorrected());
    // After the failures, a save to a good path still works and disables Save.
    saveAs(inDir("sessio.tlx"));
    EXPECT_FALSE(button("cmdSave")->isEnabled());
}

// A whole session, saved, then printed from a new run of the window: the page is the one the
// live session printed, and the saved file is only read.
TEST_F(SessionFilesTest, ASavedSessionPrintsTheSamePageAsTheLiveOne) {
    tickLimit();
    start();
    answerRows(10, 7);
    // Thirty ticks give a counted time-spent caption for the page.
    ticks(30);
    boxes.answers = {BoxAnswer::Yes};
    click("cmdStop");
    saveAs(inDir("sessio.tlx"));
    click("cmdPrint");
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(pageText(printer.pages[0]).contains("Temps invertit: "));
    const QByteArray saved = contentsOf(inDir("sessio.tlx"));

    // A new window replaces the old one; the fixture's boxes, printer and chooser carry over, so
    // the page counts and box count below include the first run.
    window = newWindow();
    // Opening a saved file prints it at once, without starting a session.
    open(inDir("sessio.tlx"));
    ASSERT_EQ(printer.pages.size(), 2u);
    EXPECT_EQ(printer.pages[1], printer.pages[0]);
    EXPECT_EQ(contentsOf(inDir("sessio.tlx")), saved);
    EXPECT_EQ(filesInDir(), QStringList{"sessio.tlx"});
    EXPECT_EQ(chooser.asked.back(), ChooserPurpose::Open);
    EXPECT_FALSE(window->sessionStarted());
    EXPECT_TRUE(window->studentLine().empty());
    EXPECT_EQ(boxes.boxes.size(), 1u);  // only the end-early question
}

TEST_F(SessionFilesTest, CancelledOpenPrintsNothing) {
    click("cmdOpen");
    EXPECT_EQ(chooser.asked, std::vector<ChooserPurpose>{ChooserPurpose::Open});
    EXPECT_TRUE(printer.pages.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SessionFilesTest, PrinterFailureOnASavedSessionIsReported) {
    // A sample record is written, scrambled, as a file to open.
    writeFile(inDir("bona.tlx"), asQBytes(scrambledSessionFile(sampleRecord())));
    printer.works = false;
    open(inDir("bona.tlx"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Hi ha hagut un problema i s'ha cancel·lat el procés d'impressió.");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
}

// --- The real message boxes ----------------------------------------------------------------

struct SeenBox {
    // What inspect records from the one box that opened: sorted button texts, the default button's
    // text, icon, title and text.
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

class QtMessageBoxesTest : public ::testing::Test {
  protected:
    static constexpr int kPatienceMs = 5000;
    QtMessageBoxes boxes;
    // Held through a shared pointer so the const inspect can still fill it in.
    std::shared_ptr<SeenBox> seen = std::make_shared<SeenBox>();

    void SetUp() override {
        // Polls every 10 ms; ask and notify run their own event loop, in which the timer keeps
        // firing.
        watcher_.setInterval(10);
        QObject::connect(&watcher_, &QTimer::timeout, [this] { watch(); });
    }

    // Inspects the next box that opens and closes it with `key`. A box that does not open, or
    // does not close, within a few seconds fails the test instead of hanging it.
    void whenOpen(Qt::Key key) {
        key_ = key;
        inspected_ = false;
        // The patience clock starts at each arming, so each box has its own five seconds.
        waited_.start();
        watcher_.start();
    }

  private:
    void watch() {
        QWidget* modal = QApplication::activeModalWidget();
        // The first modal message box is inspected once and then closed with the armed key.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !inspected_) {
            inspected_ = true;
            inspect(*box);
            QTest::keyClick(box, key_);
            return;
        }
        // Once the inspected box is gone, the watcher stops.
        if (inspected_ && !modal) return watcher_.stop();
        if (!waited_.hasExpired(kPatienceMs)) return;
        watcher_.stop();
        ADD_FAILURE() << (inspected_ ? "the message box did not close" : "no message box opened");
        // On timeout a stuck dialog is rejected, so the test fails instead of hanging.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }

    void inspect(const QMessageBox& box) const {
        for (QAbstractButton* button : box.buttons()) seen->buttons << button->text();
        // Buttons are sorted, so the check does not depend on the order the platform lays them out
        // in.
        seen->buttons.sort();
        if (box.defaultButton()) seen->defaultButton = box.defaultButton()->text();
        seen->icon = box.icon();
        seen->title = box.windowTitle();
        seen->text = box.text();
    }

    QTimer watcher_;
    QElapsedTimer waited_;
    Qt::Key key_ = Qt::Key_Escape;
    bool inspected_ = false;
};

TEST_F(QtMessageBoxesTest, QuestionsHaveCatalanButtonsAndTheirDefault) {
    whenOpen(Qt::Key_Return);
    // Return presses the default, so the reply is the default passed in; Escape gives No whatever
    // the default.
    EXPECT_EQ(boxes.ask(kAtencioTitle, texts::kExitQuestion, BoxAnswer::No), BoxAnswer::No);
    EXPECT_EQ(seen->buttons, (QStringList{"No", "Sí"}));
    EXPECT_EQ(seen->defaultButton, "No");
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->title, " Atenció !");
    EXPECT_EQ(seen->text, "Segur que vols sortir del programa?");

    whenOpen(Qt::Key_Return);
    EXPECT_EQ(boxes.ask(kAtencioTitle, texts::kExitQuestion, BoxAnswer::Yes), BoxAnswer::Yes);
    whenOpen(Qt::Key_Escape);
    EXPECT_EQ(boxes.ask(kAtencioTitle, texts::kExitQuestion, BoxAnswer::Yes), BoxAnswer::No);
}

TEST_F(QtMessageBoxesTest, NoticesHaveOneCatalanButtonAndTheirIcon) {
    whenOpen(Qt::Key_Return);
    boxes.notify(kAtencioTitle, texts::kTimeUpNotice, BoxIcon::Information);
    // Notices have a single button, and the icon passed in becomes the box's icon.
    EXPECT_EQ(seen->buttons, QStringList{"D'acord"});
    EXPECT_EQ(seen->icon, QMessageBox::Information);
    *seen = {};
    whenOpen(Qt::Key_Escape);
    boxes.notify(kAppTitle, texts::kFileNotOpenedNotice, BoxIcon::None);
    EXPECT_EQ(seen->buttons, QStringList{"D'acord"});
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen->title, "Daredi z1.1");
}

}  // namespace
}  // namespace duruvu
