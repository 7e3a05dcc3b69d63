// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window puts its controls, and that nothing moves under the pupil's pointer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "clock/countdown.h"
#include "ui/window_fixture.h"
#include "ui/window_geometry.h"

namespace duruvu {
namespace {

using namespace duruvu::testing;

class WindowLayoutTest : public MainWindowTest {
  protected:
    void SetUp() override {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QRect place(const QString& name) const { return placeOf(child(name), window.get()); }
    std::map<std::string, QRect> places() const { return visiblePlaces(window.get()); }
};

// --- The start view -------------------------------------------------------------------------

struct StatedPlace {
    const char* name;
    int left;
    int top;
    int width;   // 0: not stated
    int height;  // 0: not stated
};

// Within a few pixels of the stated places, at the default size.
constexpr int kSlack = 4;

TEST_F(WindowLayoutTest, StartViewStandsAtItsStatedPlaces) {
    ASSERT_EQ(window->size(), QSize(792, 537));
    tickLimit();
    const StatedPlace stated[] = {
        {"Label85", 175, 92, 132, 19},
        {"txtNom", 315, 90, 235, 21},
        {"Label86", 175, 117, 132, 19},
        {"txtData", 315, 115, 0, 21},
        {"Frame1", 160, 150, 0, 0},
        {"Check11", 195, 206, 0, 0},
        {"Label89", 182, 224, 0, 0},
        {"Label87", 211, 242, 0, 0},
        {"Command1", 267, 235, 0, 0},
        {"Command6", 267, 251, 0, 0},
        // The four lines of the time-limit box, from (180, 220) to (300, 274).
        {"Line5", 180, 274, 121, 1},
        {"Line6", 300, 220, 1, 55},
        {"Line7", 180, 220, 1, 55},
        {"Line9", 180, 220, 121, 1},
    };
    for (const StatedPlace& expected : stated) {
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(shown(expected.name));
        const QRect actual = place(expected.name);
        EXPECT_NEAR(actual.left(), expected.left, kSlack);
        EXPECT_NEAR(actual.top(), expected.top, kSlack);
        if (expected.width) {
            EXPECT_NEAR(actual.width(), expected.width, kSlack);
        }
        if (expected.height) {
            EXPECT_NEAR(actual.height(), expected.height, kSlack);
        }
    }
    // The date box is as wide as a whole date needs, at least its stated 75 pixels.
    EXPECT_GE(place("txtData").width(), 75);
    for (const char* name : {"txtNom", "Label85", "txtData", "Label86"}) {
        EXPECT_EQ(child(name)->font().pointSize(), 10) << name;
    }
    // The minus buttons, stated outside the window, stand inside the box beside the plus ones.
    const QRect timeBox(QPoint(180, 220), QPoint(300, 274));
    for (const auto& [minus, plus] :
         {std::pair{"Command4", "Command1"}, {"Command5", "Command6"}}) {
        EXPECT_TRUE(timeBox.contains(place(minus))) << minus;
        EXPECT_EQ(place(minus).top(), place(plus).top()) << minus;
        EXPECT_LT(place(minus).right(), place("Label87").left()) << minus;
    }
}

// The remaining time, shown only in a session, stands at top 235 of the start view's box rather
// than 240: its 24-point text needs 38 pixels, and from 240 it would cross the box's bottom line
// at 274. It stays whole inside the box's lines wherever the box goes.
TEST_F(WindowLayoutTest, RemainingTimeStandsWholeInsideItsBox) {
    tickLimit();
    EXPECT_EQ(place("Label3").top(), 235);
    EXPECT_NEAR(place("Label3").left(), 182, kSlack);
    start();
    ASSERT_TRUE(shown("Label3"));
    EXPECT_EQ(place("Label3").top() - place("Line9").top(), 15);
    EXPECT_LT(place("Label3").bottom(), place("Line5").top());
    EXPECT_GT(place("Label3").left(), place("Line7").left());
    EXPECT_LT(place("Label3").right(), place("Line6").left());
    EXPECT_GE(place("Label3").height(), label("Label3")->sizeHint().height());
}

TEST_F(WindowLayoutTest, EveryViewKeepsItsControlsApartAndInsideTheWindow) {
    const auto check = [this](const char* view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(overlaps(window.get()), std::vector<std::string>{});
        for (const auto& [name, rect] : places()) {
            EXPECT_TRUE(window->rect().contains(rect)) << name;
        }
    };
    check("start, no limit");
    tickLimit();
    check("start, with a limit");
    start();
    check("session");
    // The settings form a header above the grid.
    for (const char* name : {"txtNom", "txtData", "Frame1", "Frame2"}) {
        EXPECT_LT(place(name).bottom(), place("ComboR(0)").top()) << name;
    }
    click("cmdCredits");
    check("about view");
}

// --- Nothing jumps --------------------------------------------------------------------------

TEST_F(WindowLayoutTest, CreditsAndWorkShareOnePlace) {
    tickLimit();
    start();
    const QRect credits = place("cmdCredits");
    click("cmdCredits");
    EXPECT_EQ(place("cmdTreballar"), credits);
    click("cmdTreballar");
    EXPECT_EQ(place("cmdCredits"), credits);
    click("cmdAutor");
    EXPECT_EQ(place("cmdTreballar"), credits);
    click("cmdAutor");
    // After the correction Guardar and Imprimir take the place of Corregir and the stop button.
    answerRows(kElementCount, 3);
    click("cmdCorregir");
    ASSERT_TRUE(shown("cmdSave"));
    EXPECT_EQ(place("cmdCredits"), credits);
    click("cmdCredits");
    EXPECT_EQ(place("cmdTreballar"), credits);
}

TEST_F(WindowLayoutTest, TickingTheLimitMovesNothingElse) {
    const std::map<std::string, QRect> unticked = places();
    click("Check11");
    const std::map<std::string, QRect> ticked = places();
    for (const auto& [name, rect] : unticked) {
        ASSERT_TRUE(ticked.count(name)) << name;
        EXPECT_EQ(ticked.at(name), rect) << name;
    }
    click("Check11");
    EXPECT_EQ(places(), unticked);
}

// Unticked, the check box stands alone: no empty frame under it.
TEST_F(WindowLayoutTest, TheTimeBoxFrameShowsOnlyWithALimit) {
    const char* const lines[] = {"Line5", "Line6", "Line7", "Line9"};
    for (const char* line : lines) EXPECT_FALSE(shown(line)) << line;
    tickLimit();
    for (const char* line : lines) EXPECT_TRUE(shown(line)) << line;
    click("Check11");
    for (const char* line : lines) EXPECT_FALSE(shown(line)) << line;
}

TEST_F(WindowLayoutTest, TimeSpentStaysOnOneLine) {
    tickLimit();
    start();
    ticks(10);
    QLabel* timeSpent = label("lbl_Temps_invertit");
    ASSERT_TRUE(timeSpent->text().startsWith("  Temps invertit:  10 segons"));
    EXPECT_FALSE(timeSpent->wordWrap());
    EXPECT_LT(timeSpent->height(), 2 * timeSpent->fontMetrics().lineSpacing());
    // Room for the longest caption there is.
    const QString longest = qs(timeSpentCaption(59, 59));
    ASSERT_EQ(longest.size(), 40);
    EXPECT_GE(timeSpent->width(), timeSpent->fontMetrics().horizontalAdvance(longest));
    EXPECT_TRUE(placeOf(child("Frame2"), window.get()).contains(place("lbl_Temps_invertit")));
}

// --- Keyboard focus when the about view comes and goes ---------------------------------------

class PairFocusTest : public WindowLayoutTest {
  protected:
    void SetUp() override {
        WindowLayoutTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        start();
    }
    QString focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    void pressSpaceOnFocus() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }
};

TEST_F(PairFocusTest, SpaceOnCreditsAndWorkKeepsTheFocusOnThePair) {
    button("cmdCredits")->setFocus(Qt::TabFocusReason);
    for (const char* next : {"cmdTreballar", "cmdCredits", "cmdTreballar", "cmdCredits"}) {
        pressSpaceOnFocus();
        EXPECT_EQ(focused(), next);
    }
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_TRUE(boxes.boxes.empty());  // Sortir was never pressed
}

TEST_F(PairFocusTest, LeavingTheAboutViewByTheCreditBarKeepsTheFocusOnThePair) {
    button("cmdCredits")->setFocus(Qt::TabFocusReason);
    pressSpaceOnFocus();
    ASSERT_EQ(focused(), "cmdTreballar");
    click("cmdAutor");
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_EQ(focused(), "cmdCredits");
    pressSpaceOnFocus();
    EXPECT_TRUE(window->aboutViewShown());
    EXPECT_TRUE(boxes.boxes.empty());
}

// Correcting the last open rows hides Corregir and the stop button under the pointer; the focus
// they had goes to Imprimir, the button then offered, never on down the tab order to Sortir.
TEST_F(PairFocusTest, CorrectingEverythingFromTheAboutViewPutsTheFocusOnImprimir) {
    answerRows(kElementCount, 3);
    click("cmdCredits");
    click("cmdCorregir");
    ASSERT_TRUE(shown("cmdSave"));
    EXPECT_FALSE(window->aboutViewShown());
    EXPECT_EQ(focused(), "cmdPrint");
    pressSpaceOnFocus();
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());  // Sortir was never pressed
}

// However the session ends, the focus stands on Imprimir, the one button with the active look,
// so that no other button shows a focus frame beside it.
struct SessionEnd {
    const char* name;
    std::function<void(MainWindowTest&)> end;
};

void PrintTo(const SessionEnd& end, std::ostream* out) {
    *out << end.name;
}

// With a time limit, so that the clock can end the session too.
class SessionEndFocusTest : public PairFocusTest, public ::testing::WithParamInterface<SessionEnd> {
  protected:
    void SetUp() override {
        WindowLayoutTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tickLimit();
        start();
    }
};

TEST_P(SessionEndFocusTest, FocusGoesToImprimir) {
    GetParam().end(*this);
    ASSERT_TRUE(shown("cmdPrint"));
    EXPECT_EQ(focused(), "cmdPrint");
    EXPECT_TRUE(activeLook("cmdPrint"));
    for (const char* other : {"cmdCredits", "cmdSave", "cmdSortir"}) {
        EXPECT_FALSE(button(other)->hasFocus()) << other;
    }
}

const SessionEnd kSessionEnds[] = {
    {"AllRowsCorrected",
     [](MainWindowTest& test) {
         test.answerRows(kElementCount, 30);
         test.click(QStringLiteral("cmdCorregir"));
     }},
    {"EndedEarly",
     [](MainWindowTest& test) {
         test.answerRows(5, 3);
         test.boxes.answers = {BoxAnswer::Yes};
         test.click(QStringLiteral("cmdStop"));
     }},
    {"TimedOutWhileTyping",
     [](MainWindowTest& test) {
         test.answerRows(5, 3);
         test.ComboR(5)->setFocus(Qt::MouseFocusReason);
         QTest::keyClicks(test.ComboR(5), QStringLiteral("Z"));
         test.ticks(240);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndFocusTest, ::testing::ValuesIn(kSessionEnds),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace duruvu
