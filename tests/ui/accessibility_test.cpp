// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard find in the window, and how the emphasised buttons read.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QFontInfo>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>

#include "ui/dialogs.h"
#include "window_fixture.h"

namespace duruvu::testing {
namespace {

// Every control that takes the keyboard and is on screen, with what a screen reader calls it.
struct NamedControl {
    // Class name and object name joined by a space, such as "QPushButton cmdStop", used only to
    // say which control failed; empty when the accessible node has no QObject behind it.
    QString kindAndName;
    QString accessibleName;
};

// Walks the accessible tree depth first and records each control that can take focus, is not
// invisible and is not disabled. The visited set, keyed by each node's unique id, makes a node
// reached twice count once and keeps a cycle in the tree from recursing forever.
void collectFocusable(QAccessibleInterface* node, std::vector<NamedControl>& found,
                      std::set<QAccessible::Id>& visited) {
    // A null child ends that branch; insert reports false in .second when the id was already seen.
    if (!node || !visited.insert(QAccessible::uniqueId(node)).second) return;
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && !state.disabled) {
        QObject* object = node->object();
        const QString what = object ? QString::fromLatin1(object->metaObject()->className()) + ' ' +
                                          object->objectName()
                                    : QString();
        found.push_back({what, node->text(QAccessible::Name)});
    }
    for (int i = 0; i < node->childCount(); ++i) collectFocusable(node->child(i), found, visited);
}

std::vector<NamedControl> focusableControls(QWidget& window) {
    std::vector<NamedControl> found;
    std::set<QAccessible::Id> visited;
    // The walk starts at the window's own interface, so controls of other top-level windows are
    // not counted.
    collectFocusable(QAccessible::queryAccessibleInterface(&window), found, visited);
    return found;
}

class AccessibilityTest : public MainWindowTest {
  protected:
    // The window must be shown and exposed first: while it is hidden its widgets are not visible,
    // so the walk would skip them all.
    void SetUp() override {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void expectEveryFocusableControlNamed(const char* view) {
        const std::vector<NamedControl> controls = focusableControls(*window);
        // Guards the loop below, which would pass trivially if the walk found nothing.
        EXPECT_FALSE(controls.empty()) << view;
        for (const NamedControl& control : controls) {
            EXPECT_FALSE(control.accessibleName.trimmed().isEmpty())
                << view << ": " << control.kindAndName.toStdString() << " has no name";
        }
    }
};

// Checks four views in turn: the start view, a running session, the about view, and a session
// ended by answering every row and correcting it.
TEST_F(AccessibilityTest, EveryFocusableControlHasANameInEveryView) {
    expectEveryFocusableControlNamed("start view");
    start(QStringLiteral("Option3"));
    expectEveryFocusableControlNamed("session");
    click(QStringLiteral("cmdCredits"));
    expectEveryFocusableControlNamed("about view");
    click(QStringLiteral("cmdTreballar"));
    answerRows(kElementCount, 20);
    click(QStringLiteral("cmdCorregir"));
    expectEveryFocusableControlNamed("ended session");
}

// The name stays what the box is for once it holds an answer, open or locked; the answer is its
// value, and its text field carries the same name.
TEST_F(AccessibilityTest, EachAnswerBoxIsNamedAfterItsRowsPromptWithTheAnswerAsItsValue) {
    start(QStringLiteral("Option3"));
    std::set<QString> names;
    // SCOPED_TRACE tags each failure with its row. The name is built from the row's prompt label,
    // and the line edit must be the box's child at index 1 with the same name and value.
    const auto expectNamed = [this](int row, const QString& value) {
        SCOPED_TRACE(row);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ComboR(row));
        ASSERT_NE(box, nullptr);
        const QString name = "Resposta per a " + lblP(row)->text();
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(box->text(QAccessible::Name), name);
        EXPECT_EQ(box->text(QAccessible::Value), value);
        EXPECT_EQ(box->text(QAccessible::Description), "Selecciona la resposta correcta");
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(ComboR(row)->lineEdit());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(box->indexOfChild(field), 1);
        EXPECT_EQ(field->text(QAccessible::Name), name);
        EXPECT_EQ(field->text(QAccessible::Value), value);
    };
    // Every row starts with an empty value. Its name also goes into a set, so a set as large as
    // kElementCount shows that no two rows share a name.
    for (int i = 0; i < kElementCount; ++i) {
        expectNamed(i, QString());
        names.insert(QAccessible::queryAccessibleInterface(ComboR(i))->text(QAccessible::Name));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kElementCount));
    // Row 0 gets the expected answer and row 1 gets "Zinc". After correcting, row 1 is disabled
    // but must keep both its name and its value.
    answer(0, expected(0));
    answer(1, QStringLiteral("Zinc"));
    expectNamed(0, expected(0));
    expectNamed(1, QStringLiteral("Zinc"));
    click(QStringLiteral("cmdCorregir"));
    ASSERT_FALSE(ComboR(1)->isEnabled());
    expectNamed(1, QStringLiteral("Zinc"));
}

// Opening the list from the screen reader's action opens the box's drop-down list.
TEST_F(AccessibilityTest, AnswerBoxOpensItsListFromItsAction) {
    start();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(ComboR(2));
    ASSERT_NE(box->actionInterface(), nullptr);
    EXPECT_FALSE(box->state().expanded);
    // Fires the show-menu action as a screen reader would. The wait allows up to 2000 ms for the
    // popup to appear.
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(QTest::qWaitFor([this] { return ComboR(2)->view()->isVisible(); }, 2000));
    EXPECT_TRUE(box->state().expanded);
    // The popup view is the box's first accessible child while the list is open.
    EXPECT_EQ(box->child(0)->object(), ComboR(2)->view());
    // Escape closes the list so it is not left open.
    QTest::keyClick(ComboR(2)->view(), Qt::Key_Escape);
}

TEST_F(AccessibilityTest, CreditBarIsNamedWithoutItsRunOfBlanks) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(button("cmdAutor"));
    ASSERT_NE(bar, nullptr);
    // The button's visible caption holds a run of 137 spaces, so the accessible name must be
    // cleaned of it and not copied.
    EXPECT_TRUE(button("cmdAutor")->text().contains(QString(137, QLatin1Char(' '))));
    for (const auto kind : {QAccessible::Name, QAccessible::Description}) {
        const QString text = bar->text(kind);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("  "))) << text.toStdString();
        EXPECT_EQ(text, text.trimmed());
    }
    EXPECT_EQ(bar->text(QAccessible::Name), "Versió 1.1 © Equip de desenvolupament de Duruvu");
}

TEST_F(AccessibilityTest, NameAndDateBoxesAreNamedByTheirLabels) {
    // The buddy links are what give each field its label's text as its accessible name.
    EXPECT_EQ(label(QStringLiteral("Label85"))->buddy(), child(QStringLiteral("txtNom")));
    EXPECT_EQ(label(QStringLiteral("Label86"))->buddy(), child(QStringLiteral("txtData")));
    for (const auto& [box, name] : {std::pair{"txtNom", "Nom i Cognoms:"}, {"txtData", "Data:"}}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child(box));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), name) << box;
    }
}

TEST_F(AccessibilityTest, StopButtonHasANameThoughItShowsOnlyAPicture) {
    start();
    QAccessibleInterface* stop = QAccessible::queryAccessibleInterface(button("cmdStop"));
    ASSERT_NE(stop, nullptr);
    // The button has no caption text, so its name must come from elsewhere.
    EXPECT_TRUE(button("cmdStop")->text().isEmpty());
    EXPECT_EQ(stop->text(QAccessible::Name), "Acabar la sessió");
}

// The completion list under an answer box is in the box's own type.
TEST_F(AccessibilityTest, CompletionListUsesTheAnswerBoxsType) {
    start(QStringLiteral("Option1"));
    // The window has to be active before the click can give the box keyboard focus; otherwise the
    // typed letter would not reach it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QComboBox* box = ComboR(0);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    // Typing the first letter of the first item is enough to make the completer show its popup.
    QTest::keyClicks(box->lineEdit(), box->itemText(0).left(1));
    QAbstractItemView* list = box->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    EXPECT_EQ(QFontInfo(list->font()).pixelSize(), QFontInfo(box->font()).pixelSize());
    EXPECT_EQ(list->font().family(), box->font().family());
    // A single row of the list may be no taller than the box itself.
    EXPECT_LE(list->visualRect(list->model()->index(0, 0)).height(), box->height());
    QTest::keyClick(list, Qt::Key_Escape);
}

// --- The emphasised look ---------------------------------------------------------------------

double luminance(const QColor& colour) {
    // Relative luminance as WCAG defines it: each sRGB channel is linearised and then weighted.
    // White gives 1.0 and black gives 0.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05, so it runs from 1 for
    // equal colours to 21 for white on black; 4.5 is the bar tested below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour that covers most of the button's face, and the darkest one on it (its caption).
std::pair<QColor, QColor> faceAndCaption(QPushButton* target) {
    // Samples only the middle half of the height and the middle three quarters of the width, away
    // from the frame. The most frequent colour there is taken as the face.
    const QImage image = target->grab().toImage();
    std::map<QRgb, int> counts;
    // Starting from white means a sample with no pixel darker than white returns white as the
    // caption.
    QColor darkest = Qt::white;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 8; x < image.width() * 7 / 8; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (luminance(pixel) < luminance(darkest)) darkest = pixel;
        }
    }
    const auto face = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return {QColor(face->first), darkest};
}

TEST_F(AccessibilityTest, ActiveLookIsLightWithAReadableCaption) {
    start();
    // Every row is answered first, so that the correct and stop buttons take on the active look.
    answerRows(kElementCount, kElementCount);
    for (const char* name : {"cmdCorregir", "cmdStop"}) {
        ASSERT_TRUE(activeLook(name)) << name;
        const auto [face, caption] = faceAndCaption(button(name));
        EXPECT_GT(luminance(face), 0.5) << name << " face " << face.name().toStdString();
    }
    const auto [face, caption] = faceAndCaption(button("cmdCorregir"));
    EXPECT_GE(contrast(face, caption), 4.5)
        << face.name().toStdString() << " against " << caption.name().toStdString();
    // A plain button's face must differ from the active face, or the look would not stand out.
    const auto [plainFace, plainCaption] = faceAndCaption(button("cmdSortir"));
    EXPECT_NE(face, plainFace) << "the active look stands out from a plain button";

    click("cmdCorregir");
    // Once the rows are corrected, the print button carries the active look.
    ASSERT_TRUE(activeLook("cmdPrint"));
    EXPECT_GT(luminance(faceAndCaption(button("cmdPrint")).first), 0.5);
}

// --- The future-date question with the keyboard ----------------------------------------------

// Answers each question box that opens by moving the keyboard focus to the button with
// `caption` and pressing Space; counts the boxes, and notes a box where that was impossible.
class KeyboardAnswers {
  public:
    // boxesSeen counts the question boxes found open; problems collects one message per box that
    // could not be answered.
    int boxesSeen = 0;
    QStringList problems;

    void answerNextWith(const QString& caption) {
        // The zero-delay timer is queued before the typing. It runs once events are processed
        // again, which is inside the modal loop of the box the typing opens, so the box is the
        // active modal widget by then.
        QTimer::singleShot(0, [this, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                problems << "no question box opened";
                return;
            }
            ++boxesSeen;
            // Rejecting the box ends its modal loop, so a failed check still lets the test go on
            // and does not hang it.
            if (!QTest::qWaitForWindowActive(box, 2000)) {
                problems << "the question box never took the keyboard";
                box->reject();
                return;
            }
            // Tries at most four Tab presses. Before each one it checks whether focus already
            // rests on a push button of this box with the wanted caption, and if so presses Space
            // on it.
            for (int tabs = 0; tabs < 4; ++tabs) {
                auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                if (focused && focused->window() == box && focused->text() == caption) {
                    QTest::keyClick(focused, Qt::Key_Space);
                    return;
                }
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                                Qt::Key_Tab);
            }
            // The caption was never reached, so the box is rejected to let the blocked typing
            // return.
            problems << "the keyboard never reached " + caption;
            box->reject();
        });
    }
};

class FutureDateKeyboardTest : public ::testing::Test {
  protected:
    QtMessageBoxes boxes;
    ScriptedChooser chooser;
    RecordingPrinter printer;
    // Real QtMessageBoxes are used so that real QMessageBox windows open and receive key events.
    // The clock always returns kNow.
    MainWindow window{boxes, chooser, printer, catalogueOrder(), [] { return kNow; }};
    // Members are initialised in the order they are declared, so this lookup must stay after
    // window.
    QLineEdit* date = window.findChild<QLineEdit*>(QStringLiteral("txtData"));
    KeyboardAnswers answers;

    void SetUp() override {
        ASSERT_NE(date, nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Types `text` over the date as a pupil would; a question box opens as the date completes.
    void typeDate(const QString& text) {
        // Selecting all and pressing Backspace empties the field, so the typed text replaces the
        // date and is not appended to it.
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Backspace);
        QTest::keyClicks(date, text);
    }
};

// Answering "No" restores today's date, and typing the same date again must ask again. Answering
// "Sí" keeps the new date and marks it confirmed. Three boxes are expected in all, each answered
// through the keyboard.
TEST_F(FutureDateKeyboardTest, EachCompleteFutureDateAsksAndTheButtonsWorkFromTheKeyboard) {
    const QString today = date->text();

    answers.answerNextWith(QStringLiteral("No"));
    typeDate(QStringLiteral("8/3/2026"));
    EXPECT_EQ(date->text(), today);

    answers.answerNextWith(QStringLiteral("No"));
    typeDate(QStringLiteral("8/3/2026"));
    EXPECT_EQ(date->text(), today) << "the same date typed again is asked about again";

    answers.answerNextWith(QStringLiteral("Sí"));
    typeDate(QStringLiteral("9/3/2026"));
    EXPECT_EQ(date->text(), "9/3/2026");
    EXPECT_TRUE(window.futureDateConfirmed());

    EXPECT_EQ(answers.boxesSeen, 3);
    EXPECT_TRUE(answers.problems.isEmpty()) << answers.problems.join("; ").toStdString();
}

}  // namespace
}  // namespace duruvu::testing
