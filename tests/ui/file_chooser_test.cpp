// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_chooser.h"
#include "ui/drives.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "support/file_contents.h"
#include "support/scripted_boxes.h"
#include "ui/texts.h"

namespace duruvu {
namespace {

using testing::ScriptedBoxes;

// Every file under a folder with its bytes, to prove that nothing was written or changed.
std::map<QString, QByteArray> snapshot(const QString& root) {
    // Keys are paths relative to root, so two snapshots of the same folder taken at different
    // moments compare equal exactly when no entry was added, removed or changed. A folder with
    // nothing in it gives an empty map.
    std::map<QString, QByteArray> files;
    // Hidden makes dot-files count as changes. NoDotAndDotDot keeps "." and ".." out of the walk,
    // and Subdirectories makes the walk reach files inside nested folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Any entry that QFile cannot open for reading, a folder among them, is stored with the
        // marker bytes "<dir>". A newly created folder therefore still shows up as a difference
        // between two snapshots.
        files[QDir(root).relativeFilePath(path)] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
    }
    return files;
}

// Each test gets a fresh temporary folder, a ScriptedBoxes and a chooser dialog built on those
// boxes. tmp and boxes are declared before dialog, so they are built before it and destroyed after
// it.
class FileChooserTest : public ::testing::Test {
  protected:
    // A failed temporary folder stops the test here. setFolder points the dialog's lists at the
    // empty temporary folder before any test step runs.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dialog.setFolder(tmp.path());
    }

    // Gives the absolute path that label2 and chosenPath are expected to show for a name in the
    // temporary folder, for example "joan.tlx" becomes tmp.path() + "/joan.tlx".
    QString path(const QString& relative) const { return tmp.filePath(relative); }

    // Writes the given bytes to a file inside the temporary folder. Tests call setFolder again
    // afterwards when the lists must show the new file.
    void write(const QString& relative, const QByteArray& bytes) {
        testing::writeFile(path(relative), bytes);
    }

    // mkpath also creates any missing parent folders, so "escola/classe/grup" can be made in one
    // call.
    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir(tmp.path()).mkpath(relative)); }

    // Sets the whole name at once instead of typing keys. The dialog's reaction to the change in
    // Text1, such as a new label2 text or enabled buttons, is what the tests then check.
    void typeName(const QString& name) { text1()->setText(name); }

    // Finds a child widget by its objectName. EXPECT_NE is used instead of ASSERT because gtest's
    // fatal assertions only compile in functions that return void. A missing control is reported
    // by its name and comes back as null.
    template <typename Widget>
    Widget* control(const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* text1() { return control<QLineEdit>("Text1"); }
    QLabel* label2() { return control<QLabel>("Label2"); }
    QListWidget* file1() { return control<QListWidget>("File1"); }
    QListWidget* dir1() { return control<QListWidget>("Dir1"); }
    QComboBox* drive1() { return control<QComboBox>("Drive1"); }
    QPushButton* command1() { return control<QPushButton>("Command1"); }
    QPushButton* command2() { return control<QPushButton>("Command2"); }
    QPushButton* command3() { return control<QPushButton>("Command3"); }

    // Collects the item texts in row order, so comparing against a QStringList also checks the
    // order of the list.
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // The temporary folder is removed when the fixture is destroyed, so no test leaves files
    // behind.
    QTemporaryDir tmp;
    ScriptedBoxes boxes;
    FileChooserDialog dialog{boxes};
};

// --- Full path -----------------------------------------------------------------------------

struct NameCase {
    // Used as the suffix of the test instance's name.
    const char* label;
    // What is put in the name box, as it is.
    const char* typed;
    // The file name expected in the label, relative to the temporary folder.
    const char* fileName;
};

class FullPathTest : public FileChooserTest, public ::testing::WithParamInterface<NameCase> {};

// Label2 and fullPath() must agree. "joan" gets ".tlx" added. "joan.TLX" is kept because the
// ending is matched whatever its case. "joan.tlx.bak" becomes "joan.tlx.bak.tlx" because ".tlx" is
// only in the middle. "tlx" becomes "tlx.tlx" because it has no dot before the letters.
TEST_P(FullPathTest, NameGetsTheExtensionUnlessItEndsInItInAnyCase) {
    typeName(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(label2()->text(), path(QString::fromUtf8(GetParam().fileName)));
    EXPECT_EQ(dialog.fullPath(), label2()->text());
}

// The last argument names each instance after its label, so a failure names the case that broke.
INSTANTIATE_TEST_SUITE_P(Noms, FullPathTest,
                         ::testing::Values(NameCase{"SenseExtensio", "joan", "joan.tlx"},
                                           NameCase{"AmbExtensio", "joan.tlx", "joan.tlx"},
                                           NameCase{"ExtensioEnMajuscules", "joan.TLX", "joan.TLX"},
                                           NameCase{"ExtensioAlMig", "joan.tlx.bak",
                                                    "joan.tlx.bak.tlx"},
                                           NameCase{"MenysDeQuatreLletres", "tlx", "tlx.tlx"},
                                           NameCase{"AmbAccents", "Núria Puig", "Núria Puig.tlx"}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// QDir::rootPath() already ends in a separator. The expected text, root followed directly by
// "joan.tlx", proves that no second separator is inserted.
TEST_F(FileChooserTest, PathAtTheRootHasASingleSeparator) {
    dialog.setFolder(QDir::rootPath());
    typeName(QStringLiteral("joan"));
    EXPECT_EQ(label2()->text(), QDir::toNativeSeparators(QDir::rootPath()) + "joan.tlx");
}

// setFolder is called again after makeFolder so that "classe" is listed. The typed name must
// survive going down into "classe" and back up with "..", and the label must be rebuilt each time.
TEST_F(FileChooserTest, PathFollowsTheFolderAsItChanges) {
    makeFolder(QStringLiteral("classe"));
    dialog.setFolder(tmp.path());
    typeName(QStringLiteral("joan"));
    dialog.openFolder(QStringLiteral("classe"));
    EXPECT_EQ(label2()->text(), path(QStringLiteral("classe/joan.tlx")));
    dialog.openFolder(QStringLiteral(".."));
    EXPECT_EQ(label2()->text(), path(QStringLiteral("joan.tlx")));
}

// --- Action buttons ------------------------------------------------------------------------

struct ButtonCase {
    // Used as the suffix of the test instance's name.
    const char* label;
    // The name put in the box.
    const char* name;
    // Whether Command1 and Command3 should both end up enabled.
    bool enabled;
};

class ActionButtonsTest : public FileChooserTest,
                          public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ActionButtonsTest, EnabledOnlyForAUsableName) {
    // A usable name is put in first, so each case is a change away from a state with the buttons
    // on. The empty and ".tlx" cases therefore prove the buttons turn off, not merely that they
    // started off.
    typeName(QStringLiteral("provisional"));
    typeName(QString::fromUtf8(GetParam().name));
    EXPECT_EQ(command1()->isEnabled(), GetParam().enabled);
    EXPECT_EQ(command3()->isEnabled(), GetParam().enabled);
}

// ".tlx" alone, in either case, leaves nothing before the extension and is refused. ".tlx.tlx" is
// accepted because the part before its last ".tlx" is itself ".tlx". A single letter "a" is
// enough.
INSTANTIATE_TEST_SUITE_P(Noms, ActionButtonsTest,
                         ::testing::Values(ButtonCase{"Buit", "", false},
                                           ButtonCase{"NomesExtensio", ".tlx", false},
                                           ButtonCase{"NomesExtensioEnMajuscules", ".TLX", false},
                                           ButtonCase{"UnaLletra", "a", true},
                                           ButtonCase{"ExtensioSenseEstarSola", "a.tlx", true},
                                           ButtonCase{"ExtensioDuesVegades", ".tlx.tlx", true}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// A direct call stands for a click; it must honour the same rule as the disabled buttons.
TEST_F(FileChooserTest, DirectPressWithoutAUsableNameDoesNothing) {
    // pressSave and pressPrint are called directly, which gets round the disabled buttons. Neither
    // call may choose a path or accept the dialog, for the empty name and for ".tlx".
    for (const QString& name : {QString(), QStringLiteral(".tlx")}) {
        typeName(name);
        dialog.pressSave();
        dialog.pressPrint();
        EXPECT_FALSE(dialog.chosenPath().has_value()) << name.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << name.toStdString();
    }
    // No question or notice may be shown either, for example an overwrite question.
    EXPECT_TRUE(boxes.boxes.empty());
}

// --- Layouts -------------------------------------------------------------------------------

struct LayoutCase {
    // Used as the suffix of the test instance's name.
    const char* label;
    // The purpose passed to setPurpose.
    ChooserPurpose purpose;
    // Expected window title.
    QString caption;
    // Expected text of Label1.
    QString instruction;
    // True for the layout where Command1 is shown and is the default button. False for the layout
    // where Command3 has those roles.
    bool saving;
};

class LayoutTest : public FileChooserTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, CaptionInstructionAndButtonsFollowThePurpose) {
    const LayoutCase& c = GetParam();
    // Set up the other way first: the layouts must not leak into each other.
    dialog.setPurpose(c.saving ? ChooserPurpose::Open : ChooserPurpose::Save);
    dialog.setPurpose(c.purpose);
    EXPECT_EQ(dialog.windowTitle(), c.caption);
    EXPECT_EQ(control<QLabel>("Label1")->text(), c.instruction);
    // Command1 and Command3 swap roles between the two layouts: exactly one is visible and the
    // default button. FrameNomArxiu appears only with Command1.
    EXPECT_EQ(command1()->isHidden(), !c.saving);
    EXPECT_EQ(command3()->isHidden(), c.saving);
    EXPECT_EQ(command1()->isDefault(), c.saving);
    EXPECT_EQ(command3()->isDefault(), !c.saving);
    EXPECT_EQ(control<QGroupBox>("FrameNomArxiu")->isHidden(), !c.saving);
    // These frames and Command2 stay visible in both layouts.
    for (const char* shown : {"FrameUnitat", "FrameRuta", "FrameArxius", "FrameSelecció"})
        EXPECT_FALSE(control<QGroupBox>(shown)->isHidden()) << shown;
    EXPECT_FALSE(command2()->isHidden());
    // The cast gives both branches of the conditional the common type QWidget*. The focus goes to
    // Text1 when saving and to File1 otherwise.
    EXPECT_EQ(dialog.focusWidget(), c.saving ? static_cast<QWidget*>(text1()) : file1());
}

// Switching to Open empties the name typed earlier. Command3 is then disabled, and the label falls
// back to the folder plus just ".tlx".
TEST_F(FileChooserTest, OpenLayoutDropsANameTypedForASave) {
    typeName(QStringLiteral("joan"));
    dialog.setPurpose(ChooserPurpose::Open);
    EXPECT_FALSE(command3()->isEnabled());
    EXPECT_EQ(label2()->text(), path(QStringLiteral(".tlx")));
}

// Each layout is paired with its title and instruction constants from texts.
INSTANTIATE_TEST_SUITE_P(
    Usos, LayoutTest,
    ::testing::Values(LayoutCase{"Guardar", ChooserPurpose::Save, texts::kSaveChooserTitle,
                                 texts::kSaveInstruction, true},
                      LayoutCase{"Obrir", ChooserPurpose::Open, texts::kOpenChooserTitle,
                                 texts::kOpenInstruction, false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Fixed captions, frame titles and label colours. The colours are compared as exact RGB values:
// red for Label1, blue for Label2.
TEST_F(FileChooserTest, ControlTextsAndColours) {
    EXPECT_EQ(command1()->text(), "Guardar");
    EXPECT_EQ(command2()->text(), "Cancel·lar");
    EXPECT_EQ(command3()->text(), "Imprimir");
    EXPECT_EQ(control<QGroupBox>("FrameUnitat")->title(), "Unitat");
    EXPECT_EQ(control<QGroupBox>("FrameRuta")->title(), "Ruta");
    EXPECT_EQ(control<QGroupBox>("FrameArxius")->title(), "Arxius (*.tlx)");
    EXPECT_EQ(control<QGroupBox>("FrameNomArxiu")->title(), "Nom de l'Arxiu");
    EXPECT_EQ(control<QGroupBox>("FrameSelecció")->title(), "Ruta i nom de l'arxiu seleccionat");
    auto* label1 = control<QLabel>("Label1");
    EXPECT_EQ(label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(label1->font().bold());
    EXPECT_TRUE(label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label2()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// --- File list -----------------------------------------------------------------------------

// .tlx in any case, as the teacher's tool takes them.
TEST_F(FileChooserTest, FileListShowsOnlyFilesEndingInTlxAndEachLeadsBackToItself) {
    write(QStringLiteral("b.tlx"), "b");
    write(QStringLiteral("a.tlx"), "a");
    write(QStringLiteral("C.TLX"), "c");
    write(QStringLiteral("notes.txt"), "n");
    makeFolder(QStringLiteral("carpeta.tlx"));
    // Re-lists the folder so that the files written above appear.
    dialog.setFolder(tmp.path());

    ASSERT_EQ(texts(file1()), QStringList({"a.tlx", "b.tlx", "C.TLX"}));
    // pickFile on every row must copy the row's text unchanged into the name, including an
    // upper-case extension, and show its full path in the label.
    for (int row = 0; row < file1()->count(); ++row) {
        dialog.pickFile(row);
        EXPECT_EQ(text1()->text(), file1()->item(row)->text());
        EXPECT_EQ(label2()->text(), path(file1()->item(row)->text()));
    }
}

// The focus is placed on the list before the current row changes, as it is when a pupil moves
// through the list with the keys. Row 0 fills in "anna.tlx", and Down moves to "biel.tlx" and
// fills that in with its path.
TEST_F(FileChooserTest, MovingThroughTheFileListWithTheKeyboardFillsTheName) {
    write(QStringLiteral("anna.tlx"), "a");
    write(QStringLiteral("biel.tlx"), "b");
    dialog.setFolder(tmp.path());
    file1()->setFocus();
    file1()->setCurrentRow(0);
    EXPECT_EQ(text1()->text(), "anna.tlx");
    QTest::keyClick(file1(), Qt::Key_Down);
    EXPECT_EQ(text1()->text(), "biel.tlx");
    EXPECT_EQ(label2()->text(), path(QStringLiteral("biel.tlx")));
}

// The dialog is shown and exposed first, so that item rectangles and mouse positions match real
// geometry. A single click on row 1 comes before the double click, as a real double click would.
// In the Open layout an existing file is accepted with no question.
TEST_F(FileChooserTest, DoubleClickOnAFileConfirmsTheOpen) {
    write(QStringLiteral("anna.tlx"), "a");
    write(QStringLiteral("biel.tlx"), "b");
    dialog.setPurpose(ChooserPurpose::Open);
    dialog.setFolder(tmp.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidgetItem* biel = file1()->item(1);
    QTest::mouseClick(file1()->viewport(), Qt::LeftButton, {},
                      file1()->visualItemRect(biel).center());
    QTest::mouseDClick(file1()->viewport(), Qt::LeftButton, {},
                       file1()->visualItemRect(biel).center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("biel.tlx")));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Here the default layout is used, not Open. confirmFile on the existing "anna.tlx" asks the
// overwrite question, and the Yes answer set beforehand lets the choice through.
TEST_F(FileChooserTest, DoubleClickOnAFileWhileSavingAsksBeforeOverwriting) {
    write(QStringLiteral("anna.tlx"), "a");
    dialog.setFolder(tmp.path());
    boxes.answers = {BoxAnswer::Yes};
    dialog.confirmFile(0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, texts::kOverwriteQuestion);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("anna.tlx")));
}

// In the Open layout, unlike the path test above, changing folder clears a picked name, and
// Command3 turns off again.
TEST_F(FileChooserTest, InTheOpenLayoutAPickedNameDoesNotFollowIntoAnotherFolder) {
    write(QStringLiteral("anna.tlx"), "a");
    makeFolder(QStringLiteral("classe"));
    dialog.setPurpose(ChooserPurpose::Open);
    dialog.setFolder(tmp.path());
    dialog.pickFile(0);
    ASSERT_TRUE(command3()->isEnabled());
    dialog.openFolder(QStringLiteral("classe"));
    EXPECT_TRUE(text1()->text().isEmpty());
    EXPECT_FALSE(command3()->isEnabled());
}

// --- Picking a file: only the pupil's own act on a row fills the name ------------------------

// The dialog shown and active, with three sessions of other pupils in its folder.
class PickTest : public FileChooserTest {
  public:
    using FileChooserTest::boxes;
    using FileChooserTest::file1;

  protected:
    // The three files sort as anna, biel, prova, so rows 0, 1 and 2 hold them in that order in
    // every pick test.
    void SetUp() override {
        FileChooserTest::SetUp();
        for (const char* name : {"anna.tlx", "biel.tlx", "prova.tlx"})
            write(QString::fromUtf8(name), "sessio");
    }

    // The purpose is set before the folder, as the tests expect the list for that layout. Waiting
    // until the window is active makes key clicks reach the focused widget.
    void showActive(ChooserPurpose purpose) {
        dialog.setPurpose(purpose);
        dialog.setFolder(tmp.path());
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Into the list from the name box, as a pupil does with Shift+Tab.
    void backtabIntoTheList() {
        // Sends the key to whichever widget has the focus, then requires that the focus has moved
        // into File1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), file1());
    }

  public:
    // Centre of the row's rectangle, in the viewport's coordinates, where QListWidget takes mouse
    // events. With twice set, a double click follows the single click.
    void clickRow(int row, bool twice = false) {
        const QPoint centre = file1()->visualItemRect(file1()->item(row)).center();
        QTest::mouseClick(file1()->viewport(), Qt::LeftButton, {}, centre);
        if (twice) QTest::mouseDClick(file1()->viewport(), Qt::LeftButton, {}, centre);
    }
};

// In the Open layout the list takes the focus with nothing selected and no name filled in.
// Command3 is off, and the label shows the folder plus ".tlx".
TEST_F(PickTest, OpenLayoutStartsWithNoNameAndImprimirDisabled) {
    showActive(ChooserPurpose::Open);
    ASSERT_EQ(QApplication::focusWidget(), file1());
    EXPECT_TRUE(text1()->text().isEmpty());
    EXPECT_TRUE(file1()->selectedItems().isEmpty());
    EXPECT_FALSE(command3()->isEnabled());
    EXPECT_EQ(label2()->text(), path(QStringLiteral(".tlx")));
}

// Moving the focus into the list must not overwrite "maria" with a row's name. Command1 then saves
// "maria.tlx" with no question, as no such file exists.
TEST_F(PickTest, SaveLayoutKeepsTheTypedNameWhenTheListTakesTheFocus) {
    showActive(ChooserPurpose::Save);
    QTest::keyClicks(text1(), QStringLiteral("maria"));
    backtabIntoTheList();
    EXPECT_EQ(text1()->text(), "maria");
    EXPECT_EQ(label2()->text(), path(QStringLiteral("maria.tlx")));
    QTest::mouseClick(command1(), Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("maria.tlx")));
}

struct PickCase {
    // Used as the suffix of the test instance's name.
    const char* label;
    // The gesture made on File1, given the fixture so it can reach the list and the boxes.
    std::function<void(PickTest&)> act;
    const char* name;  // the name box afterwards
    // Whether the dialog should still be visible after the gesture.
    bool stillOpen;
};

class PickByHandTest : public PickTest, public ::testing::WithParamInterface<PickCase> {};

// From a typed name, Shift+Tab puts the focus on the first row without picking it; then the
// pupil picks a row.
TEST_P(PickByHandTest, FillsTheNameFromThePickedRow) {
    showActive(ChooserPurpose::Save);
    QTest::keyClicks(text1(), QStringLiteral("maria"));
    backtabIntoTheList();
    GetParam().act(*this);
    EXPECT_EQ(text1()->text(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(label2()->text(), path(QString::fromUtf8(GetParam().name)));
    EXPECT_EQ(dialog.isVisible(), GetParam().stillOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Gestos, PickByHandTest,
    ::testing::Values(
        PickCase{"FletxaAvall", [](PickTest& test) { QTest::keyClick(test.file1(), Qt::Key_Down); },
                 "biel.tlx", true},
        PickCase{"FletxaAvallIAmunt",
                 [](PickTest& test) {
                     QTest::keyClick(test.file1(), Qt::Key_Down);
                     QTest::keyClick(test.file1(), Qt::Key_Up);
                 },
                 "anna.tlx", true},
        PickCase{"Espai", [](PickTest& test) { QTest::keyClick(test.file1(), Qt::Key_Space); },
                 "anna.tlx", true},
        // Enter picks the row it is on and confirms nothing yet: the pupil sees the new name.
        PickCase{"Retorn", [](PickTest& test) { QTest::keyClick(test.file1(), Qt::Key_Return); },
                 "anna.tlx", true},
        PickCase{"Clic", [](PickTest& test) { test.clickRow(2); }, "prova.tlx", true},
        PickCase{"DobleClic",
                 [](PickTest& test) {
                     // biel.tlx exists and this layout asks before overwriting, so a Yes answer is
                     // set before the double click that confirms it.
                     test.boxes.answers = {BoxAnswer::Yes};
                     test.clickRow(1, true);
                 },
                 "biel.tlx", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Enter on the row already picked confirms it, as a double click would.
TEST_F(PickTest, SecondEnterOnThePickedRowConfirmsTheOpen) {
    // Down from the unpicked first row lands on biel and picks it, and the dialog stays open.
    // Return on that already picked row then confirms, unlike Return on a row not yet picked.
    showActive(ChooserPurpose::Open);
    QTest::keyClick(file1(), Qt::Key_Down);
    ASSERT_TRUE(dialog.isVisible());
    QTest::keyClick(file1(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("biel.tlx")));
}

// A name typed over a picked one is no longer that row: the row is unmarked, and Enter in the
// list picks it again instead of confirming the typed name there.
TEST_F(PickTest, TypingOverAPickedNameUnmarksTheRow) {
    // Shift+Tab from Text1 into the list, then Space, picks anna.
    showActive(ChooserPurpose::Save);
    QTest::keyClick(text1(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(file1(), Qt::Key_Space);
    ASSERT_EQ(text1()->text(), "anna.tlx");
    text1()->setFocus();
    // Backspace turns the name into "anna.tl", which no longer matches the row, so its selection
    // must be cleared.
    QTest::keyClick(text1(), Qt::Key_Backspace);
    EXPECT_TRUE(file1()->selectedItems().isEmpty());
    backtabIntoTheList();
    // Return picks anna again and fills the name back in. The dialog stays open and shows no box,
    // although anna.tlx exists.
    QTest::keyClick(file1(), Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(text1()->text(), "anna.tlx");
}

// A screen reader names each control the pupil can reach with the keyboard.
TEST_F(PickTest, EveryFocusableControlHasAnAccessibleName) {
    // Both layouts are checked, because each one shows a different set of controls.
    for (const ChooserPurpose purpose : {ChooserPurpose::Save, ChooserPurpose::Open}) {
        showActive(purpose);
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            // Hidden widgets and widgets with NoFocus cannot be reached with the keyboard, so only
            // the rest must carry a name. trimmed() makes a name of blanks count as missing.
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr) << widget->objectName().toStdString();
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << widget->objectName().toStdString();
        }
        // Hiding lets the next call to showActive show and activate the dialog again.
        dialog.hide();
    }
}

// The drive list is named after its frame whatever drive it shows; the drive is its value.
TEST_F(FileChooserTest, DriveListIsNamedUnitatWithTheDriveAsItsValue) {
    // The drive shown follows the folder: with tmp.path() as the folder, the combo shows that
    // drive in native separators.
    dialog.setDrives({QStringLiteral("/"), tmp.path()});
    dialog.setFolder(tmp.path());
    QAccessibleInterface* drives = QAccessible::queryAccessibleInterface(drive1());
    ASSERT_NE(drives, nullptr);
    ASSERT_EQ(drive1()->currentText(), QDir::toNativeSeparators(tmp.path()));
    EXPECT_EQ(drives->role(), QAccessible::ComboBox);
    EXPECT_EQ(drives->text(QAccessible::Name), "Unitat");
    EXPECT_EQ(drives->text(QAccessible::Value), drive1()->currentText());
    // Switching to drive 0 changes the value to "/", while the accessible name stays "Unitat".
    dialog.selectDrive(0);
    EXPECT_EQ(drives->text(QAccessible::Name), "Unitat");
    EXPECT_EQ(drives->text(QAccessible::Value), "/");
}

// --- Confirming and cancelling -------------------------------------------------------------

TEST_F(FileChooserTest, CancelReturnsNothingAndWritesNothing) {
    // The typed name matches an existing file, so a confirm would have asked to overwrite it.
    // Cancel must ask nothing, choose nothing and leave the folder byte for byte the same.
    write(QStringLiteral("joan.tlx"), "sessio");
    const auto before = snapshot(tmp.path());
    typeName(QStringLiteral("joan"));
    command2()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.chosenPath().has_value());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(snapshot(tmp.path()), before);
}

// Escape pressed in the name box rejects the dialog and hides it, even though a usable name was
// typed.
TEST_F(FileChooserTest, EscapeCancels) {
    typeName(QStringLiteral("joan"));
    dialog.show();
    QTest::keyClick(text1(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.chosenPath().has_value());
    EXPECT_FALSE(dialog.isVisible());
}

// The folder starts empty, so an empty snapshot afterwards shows that accepting a new name creates
// no file.
TEST_F(FileChooserTest, NewNameIsAcceptedWithoutAQuestionAndNothingIsCreated) {
    typeName(QStringLiteral("nou"));
    command1()->click();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("nou.tlx")));
    EXPECT_TRUE(snapshot(tmp.path()).empty());
}

// The application's own folder is listed too, to show that the question writes nothing beside the
// executable either.
TEST_F(FileChooserTest, ExistingFileAsksWithYesAsDefaultAndNoKeepsTheDialogOpen) {
    write(QStringLiteral("joan.tlx"), "sessio original");
    const QString appDir = QCoreApplication::applicationDirPath();
    const auto folderBefore = snapshot(tmp.path());
    const auto appDirBefore = QDir(appDir).entryList(QDir::AllEntries | QDir::Hidden);
    dialog.show();
    typeName(QStringLiteral("joan"));
    boxes.answers = {BoxAnswer::No};
    command1()->click();

    ASSERT_EQ(boxes.boxes.size(), 1u);
    const ScriptedBoxes::Box& box = boxes.boxes[0];
    // The box must be a question titled kAtencioTitle, with Yes as its default button, even though
    // No is the answer given.
    EXPECT_TRUE(box.question);
    EXPECT_EQ(box.title, kAtencioTitle);
    EXPECT_EQ(box.text, "Ja existeix un arxiu amb aquest nom i ruta. Vols sobreescriure'l?");
    EXPECT_EQ(box.defaultButton, BoxAnswer::Yes);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.chosenPath().has_value());
    EXPECT_EQ(snapshot(tmp.path()), folderBefore);
    EXPECT_EQ(QDir(appDir).entryList(QDir::AllEntries | QDir::Hidden), appDirBefore);

    // Still usable: another name goes through without a question.
    typeName(QStringLiteral("joan2"));
    command1()->click();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("joan2.tlx")));
}

// Typing the name with its extension finds the same existing file. After Yes the dialog accepts
// and returns the path, and the file's bytes stay as they were for the caller to replace.
TEST_F(FileChooserTest, ExistingFileAnsweredYesIsAcceptedAndLeftForTheCallerToWrite) {
    write(QStringLiteral("joan.tlx"), "sessio original");
    const auto before = snapshot(tmp.path());
    typeName(QStringLiteral("joan.tlx"));
    boxes.answers = {BoxAnswer::Yes};
    command1()->click();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("joan.tlx")));
    EXPECT_EQ(snapshot(tmp.path()), before);
}

// A folder called "joan.tlx" matches the name once ".tlx" is added. The dialog shows a notice, not
// a question, with no icon, and keeps running with nothing chosen.
TEST_F(FileChooserTest, NameOfAnExistingFolderIsRefusedWithAMessage) {
    makeFolder(QStringLiteral("joan.tlx"));
    dialog.show();
    typeName(QStringLiteral("joan"));
    command1()->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, kAppTitle);
    EXPECT_EQ(boxes.boxes[0].text, texts::kNameIsFolderNotice);
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.chosenPath().has_value());
}

// Return with ".tlx" leaves the dialog open. The name is then cleared and typed key by key, and
// Return accepts "joan.tlx".
TEST_F(FileChooserTest, EnterConfirmsFromTheNameBoxOnlyWhenTheNameIsUsable) {
    dialog.show();
    typeName(QStringLiteral(".tlx"));
    QTest::keyClick(text1(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    text1()->clear();
    QTest::keyClicks(text1(), QStringLiteral("joan"));
    QTest::keyClick(text1(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPath(), path(QStringLiteral("joan.tlx")));
}

// A usable name is typed, yet Return in Dir1 opens the current folder instead of confirming.
// value(0) gives null if "classe" is not listed.
TEST_F(FileChooserTest, EnterInTheFolderListOpensTheFolderWithoutConfirming) {
    makeFolder(QStringLiteral("classe"));
    dialog.setFolder(tmp.path());
    dialog.show();
    typeName(QStringLiteral("joan"));
    dir1()->setFocus();
    dir1()->setCurrentItem(dir1()->findItems(QStringLiteral("classe"), Qt::MatchExactly).value(0));
    QTest::keyClick(dir1(), Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("classe")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.chosenPath().has_value());
}

// After each Enter the list is the new folder's, with its first row, "..", current: Enter again
// goes on up.
TEST_F(FileChooserTest, EnterTwiceInTheFolderListGoesUpTwoFolders) {
    // Starting in "grup", each Return goes up one level: to "classe", then to "escola". No box
    // appears and nothing is confirmed.
    makeFolder(QStringLiteral("escola/classe/grup"));
    dialog.setFolder(path(QStringLiteral("escola/classe/grup")));
    dialog.show();
    dir1()->setFocus();
    QTest::keyClick(dir1(), Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("escola/classe")));
    QTest::keyClick(dir1(), Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("escola")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

// A folder that vanished after the list was made: the notice, the list made again without it,
// and Enter still opens what the pupil moves to.
TEST_F(FileChooserTest, EnterWorksAfterAnUnreadableFolderNotice) {
    // The folder list is "..", "alfa", "usb", so End lands on "usb". That folder is removed before
    // Return is pressed.
    makeFolder(QStringLiteral("escola/alfa"));
    makeFolder(QStringLiteral("escola/usb"));
    dialog.setFolder(path(QStringLiteral("escola")));
    dialog.show();
    dir1()->setFocus();
    QTest::keyClick(dir1(), Qt::Key_End);
    ASSERT_EQ(dir1()->currentItem()->text(), QStringLiteral("usb"));
    ASSERT_TRUE(QDir(path(QStringLiteral("escola/usb"))).removeRecursively());
    QTest::keyClick(dir1(), Qt::Key_Return);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, texts::kUnreadableFolderNotice);
    EXPECT_EQ(texts(dir1()), QStringList({"..", "alfa"}));

    // After the rebuild the current row is "..", so Return goes up to tmp.path(). There the list
    // holds "..", "escola", so End and Return open "escola" again with no second notice.
    QTest::keyClick(dir1(), Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), tmp.path());
    QTest::keyClick(dir1(), Qt::Key_End);
    QTest::keyClick(dir1(), Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("escola")));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// --- Folders and drives --------------------------------------------------------------------

TEST_F(FileChooserTest, FolderListHasTheParentAndTheSubfoldersButNoParentAtTheRoot) {
    // "alfa" comes before "Zeta", so folder names are also sorted without regard to case. The file
    // "fitxer.tlx" does not appear among the folders.
    makeFolder(QStringLiteral("Zeta"));
    makeFolder(QStringLiteral("alfa"));
    write(QStringLiteral("fitxer.tlx"), "f");
    dialog.setFolder(tmp.path());
    EXPECT_EQ(texts(dir1()), QStringList({"..", "alfa", "Zeta"}));
    dialog.setFolder(QDir::rootPath());
    // At the root there is no parent, so ".." is left out.
    EXPECT_FALSE(texts(dir1()).contains(".."));
}

// "usb" is listed and then removed before it is opened. The notice appears under kAppTitle, the
// folder stays tmp.path(), and the list is rebuilt without "usb".
TEST_F(FileChooserTest, FolderThatVanishedIsReportedAndTheDialogStaysWhereItWas) {
    makeFolder(QStringLiteral("usb"));
    dialog.setFolder(tmp.path());
    ASSERT_TRUE(QDir(path(QStringLiteral("usb"))).removeRecursively());
    dialog.openFolder(QStringLiteral("usb"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, texts::kUnreadableFolderNotice);
    EXPECT_EQ(boxes.boxes[0].title, kAppTitle);
    EXPECT_EQ(dialog.folder(), tmp.path());
    EXPECT_FALSE(texts(dir1()).contains("usb"));
}

// None of "no", "hi" or "es" exists, so the dialog climbs past all three to the temporary folder.
TEST_F(FileChooserTest, MissingStartFolderFallsBackToTheNearestExistingParent) {
    dialog.setFolder(path(QStringLiteral("no/hi/es")));
    EXPECT_EQ(dialog.folder(), tmp.path());
}

// Whatever else is mounted, the filesystem root is always among the drives offered.
TEST(ChoosableDrives, IncludeTheRootOfTheFileSystem) {
    EXPECT_TRUE(choosableDrives().contains(QDir::rootPath()));
}

struct VolumeCase {
    // Used as the suffix of the test instance's name.
    const char* label;
    // Mount point passed to isChoosableVolume.
    const char* root;
    // Filesystem type passed as bytes.
    const char* type;
    // Whether the volume should be offered.
    bool choosable;
};

class VolumeFilterTest : public ::testing::TestWithParam<VolumeCase> {};

// The third argument is "/home" in every case.
TEST_P(VolumeFilterTest, OffersTheVolumesAPupilCanSaveTo) {
    const VolumeCase& c = GetParam();
    EXPECT_EQ(
        isChoosableVolume(QString::fromUtf8(c.root), QByteArray(c.type), QStringLiteral("/home")),
        c.choosable);
}

// Ordinary filesystems are accepted at "/", "/home", "/media", "/mnt" and "/run/media". proc,
// sysfs and tmpfs are refused, tmpfs even under "/mnt". The squashfs under "/snap", the mounted
// single file "/etc/hosts" and the vfat at "/boot/efi" are refused too.
INSTANTIATE_TEST_SUITE_P(
    Volums, VolumeFilterTest,
    ::testing::Values(VolumeCase{"ArrelOverlay", "/", "overlay", true},
                      VolumeCase{"VolumDelHome", "/home", "ext4", true},
                      VolumeCase{"LlapisUsb", "/media/anna/USB", "vfat", true},
                      VolumeCase{"MuntatAMnt", "/mnt/dades", "ext4", true},
                      VolumeCase{"RunMedia", "/run/media/anna/DISC", "exfat", true},
                      VolumeCase{"Proc", "/proc", "proc", false},
                      VolumeCase{"Sysfs", "/sys", "sysfs", false},
                      VolumeCase{"TmpfsDeSistema", "/run", "tmpfs", false},
                      VolumeCase{"TmpfsAMnt", "/mnt/ram", "tmpfs", false},
                      VolumeCase{"BucleSnap", "/snap/core/123", "squashfs", false},
                      VolumeCase{"FitxerMuntat", "/etc/hosts", "ext4", false},
                      VolumeCase{"Arrencada", "/boot/efi", "vfat", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The two drives are folders inside tmp. Starting in "disc1/classe" selects drive 0. Down in the
// focused combo moves to "disc2", the folder becomes that drive's top, and the label is rebuilt
// with the typed name. No box appears.
TEST_F(FileChooserTest, ChangingDriveMovesTheFolderListAndRebuildsThePath) {
    makeFolder(QStringLiteral("disc1/classe"));
    makeFolder(QStringLiteral("disc2"));
    dialog.setDrives({path(QStringLiteral("disc1")), path(QStringLiteral("disc2"))});
    dialog.setFolder(path(QStringLiteral("disc1/classe")));
    EXPECT_EQ(drive1()->currentIndex(), 0);
    typeName(QStringLiteral("joan"));
    drive1()->setFocus();
    QTest::keyClick(drive1(), Qt::Key_Down);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("disc2")));
    EXPECT_EQ(label2()->text(), path(QStringLiteral("disc2/joan.tlx")));
    EXPECT_TRUE(boxes.boxes.empty());
}

// As root, permission bits do not stop a read, so an unreadable drive is stood in for by a
// mount point that is not there (a removed stick).
TEST_F(FileChooserTest, UnreadableDriveShowsTheMessageAndGoesBackToTheFolderDrive) {
    // "retirat" is never created. Selecting it shows the notice, puts the combo back on drive 0,
    // and leaves the folder and the label as they were.
    makeFolder(QStringLiteral("disc1/classe"));
    dialog.setDrives({path(QStringLiteral("disc1")), path(QStringLiteral("retirat"))});
    dialog.setFolder(path(QStringLiteral("disc1/classe")));
    typeName(QStringLiteral("joan"));
    const QString pathBefore = label2()->text();
    dialog.selectDrive(1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, kAppTitle);
    EXPECT_EQ(boxes.boxes[0].text, "No es pot llegir la unitat seleccionada");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
    EXPECT_EQ(drive1()->currentIndex(), 0);
    EXPECT_EQ(dialog.folder(), path(QStringLiteral("disc1/classe")));
    EXPECT_EQ(label2()->text(), pathBefore);
}

// --- The chooser the main window holds -----------------------------------------------------

// Runs steps inside the modal loop of the next dialog once it is active, as a pupil would, then
// closes it if the steps left it open. Whatever goes wrong, the dialog is closed, so a test
// fails instead of waiting for ever.
void whenTheChooserOpens(std::function<void(FileChooserDialog&)> steps) {
    // A zero timer fires once control returns to an event loop, here the modal loop that choose()
    // starts. So this must be called just before choose(), which does not return until the dialog
    // closes.
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<FileChooserDialog*>(modal);
        // If some other modal widget is open, it is closed so that choose() can return and the
        // test ends with a failure.
        if (dialog == nullptr) {
            ADD_FAILURE() << "no chooser is open";
            if (modal != nullptr) modal->close();
            return;
        }
        // Waiting until the dialog is active lets key clicks inside steps reach its focused
        // control.
        if (QTest::qWaitForWindowActive(dialog))
            steps(*dialog);
        else
            ADD_FAILURE() << "the chooser never became active";
        // Cancel ends the modal loop when the steps did not close the dialog, so choose() returns
        // nullopt.
        if (dialog->isVisible()) dialog->pressCancel();
    });
}

// Each test gets a temporary folder holding "classe", and a chooser that starts at tmp.path(),
// which startFolder() reports back.
class DialogFileChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("classe")));
    }
    QTemporaryDir tmp;
    ScriptedBoxes boxes;
    DialogFileChooser chooser{boxes, nullptr, tmp.path()};
};

// Moving into "classe" and then cancelling must leave startFolder() at tmp.path(). A cancelled
// choice does not move where the next one opens.
TEST_F(DialogFileChooserTest, CancelGivesNothingAndKeepsTheStartFolder) {
    QString caption;
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        caption = dialog.windowTitle();
        dialog.openFolder(QStringLiteral("classe"));
        dialog.pressCancel();
    });
    EXPECT_EQ(chooser.choose(ChooserPurpose::Open), std::nullopt);
    EXPECT_EQ(caption, texts::kOpenChooserTitle);
    EXPECT_EQ(chooser.startFolder(), tmp.path());
}

// As the window opens it to print: files in the folder, nothing picked, Enter prints nothing.
TEST_F(DialogFileChooserTest, OpenWithFilesPresentWaitsForThePupilToPick) {
    // Opening the files for writing creates them empty. Each one is closed as its QFile leaves
    // scope.
    for (const char* name : {"anna.tlx", "biel.tlx"}) {
        QFile file(tmp.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // These start with values the steps must overwrite, so a check that passes shows that the
    // steps really ran inside the dialog.
    QString name = QStringLiteral("not seen");
    bool printEnabled = true;
    bool focusInList = false;
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        auto* file1 = dialog.findChild<QListWidget*>(QStringLiteral("File1"));
        focusInList = QApplication::focusWidget() == file1;
        name = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
        printEnabled = dialog.findChild<QPushButton*>(QStringLiteral("Command3"))->isEnabled();
        // Return with nothing picked must confirm nothing. Escape then cancels, so choose()
        // returns nullopt.
        QTest::keyClick(file1, Qt::Key_Return);
        QTest::keyClick(file1, Qt::Key_Escape);
    });
    EXPECT_EQ(chooser.choose(ChooserPurpose::Open), std::nullopt);
    EXPECT_TRUE(focusInList);
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(printEnabled);
}

// After a save in "classe", the next choose() on the same chooser opens there. Its steps do
// nothing, so the helper cancels it.
TEST_F(DialogFileChooserTest, OpensWhereTheLastFileWasChosen) {
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        dialog.openFolder(QStringLiteral("classe"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("joan"));
        dialog.pressSave();
    });
    EXPECT_EQ(chooser.choose(ChooserPurpose::Save),
              tmp.filePath(QStringLiteral("classe/joan.tlx")));

    QString folderAtOpen;
    QString caption;
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        folderAtOpen = dialog.folder();
        caption = dialog.windowTitle();
    });
    EXPECT_EQ(chooser.choose(ChooserPurpose::Save), std::nullopt);
    EXPECT_EQ(folderAtOpen, tmp.filePath(QStringLiteral("classe")));
    EXPECT_EQ(caption, texts::kSaveChooserTitle);
}

// A chooser made later stands for the next run of the program: only the settings link the two.
TEST_F(DialogFileChooserTest, NextRunOpensWhereTheLastFileWasChosen) {
    // The first chooser saves into "classe".
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        dialog.openFolder(QStringLiteral("classe"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("joan"));
        dialog.pressSave();
    });
    ASSERT_TRUE(chooser.choose(ChooserPurpose::Save).has_value());

    // nextRun is given only the boxes, no start folder, yet it opens in "classe". The settings
    // file must also exist under XDG_CONFIG_HOME at "/duruvu/duruvu.conf".
    DialogFileChooser nextRun(boxes);
    QString folderAtOpen;
    whenTheChooserOpens([&](FileChooserDialog& dialog) { folderAtOpen = dialog.folder(); });
    EXPECT_EQ(nextRun.choose(ChooserPurpose::Open), std::nullopt);
    EXPECT_EQ(folderAtOpen, tmp.filePath(QStringLiteral("classe")));
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") +
                                  QStringLiteral("/duruvu/duruvu.conf")));
}

// The last folder used, "classe", is deleted after the save. The next choose() opens at its
// parent, tmp.path(), and the helper cancels it.
TEST_F(DialogFileChooserTest, RemovedLastFolderOpensAtItsParent) {
    whenTheChooserOpens([&](FileChooserDialog& dialog) {
        dialog.openFolder(QStringLiteral("classe"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("joan"));
        dialog.pressSave();
    });
    ASSERT_TRUE(chooser.choose(ChooserPurpose::Save).has_value());
    ASSERT_TRUE(QDir(tmp.filePath(QStringLiteral("classe"))).removeRecursively());

    QString folderAtOpen;
    whenTheChooserOpens([&](FileChooserDialog& dialog) { folderAtOpen = dialog.folder(); });
    chooser.choose(ChooserPurpose::Open);
    EXPECT_EQ(folderAtOpen, tmp.path());
}

}  // namespace
}  // namespace duruvu
