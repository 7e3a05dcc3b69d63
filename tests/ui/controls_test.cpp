// SPDX-License-Identifier: GPL-3.0-or-later
// Every button, check box and option of the main window, pressed with the mouse as a pupil
// would, and one thing each of them must do. A control that is missing, hidden, greyed or wired
// to the wrong handler fails its row.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <ostream>

#include "ui/window_fixture.h"

namespace duruvu {
namespace {

using namespace duruvu::testing;

// One row: name is the object name that press looks up and, made ASCII, the test's name.
struct ControlCase {
    const char* name;
    // Brings the window to where the control can be pressed.
    std::function<void(SessionFilesTest&)> before;
    // What pressing it must have done.
    std::function<void(SessionFilesTest&)> effect;
};

// Lets gtest show a row by its control name instead of the raw bytes of its two std::function
// members.
void PrintTo(const ControlCase& control, std::ostream* out) {
    *out << control.name;
}

class PressedControlTest : public SessionFilesTest,
                           public ::testing::WithParamInterface<ControlCase> {};

// A fatal failure in before stops the row, so the control is never pressed from the wrong state.
// press must return true before the effect is checked at all.
TEST_P(PressedControlTest, DoesItsJob) {
    const ControlCase& control = GetParam();
    ASSERT_NO_FATAL_FAILURE(control.before(*this));
    ASSERT_TRUE(press(*window, QString::fromUtf8(control.name)));
    control.effect(*this);
}

// The before step for controls that can be pressed on a fresh window.
void nothing(SessionFilesTest&) {}

void started(SessionFilesTest& t) {
    t.start();
}

void ended(SessionFilesTest& t) {
    t.playAndEnd();
}

void limitTicked(SessionFilesTest& t) {
    t.tickLimit();
}

// Each option, pressed after another one was chosen, decides the answer lists of the session
// that Començar then starts: 41 symbols or 42 names in rows 1 and 30.
ControlCase optionCase(const char* name, const char* other, int row1, int row30) {
    return {name,
            [other](SessionFilesTest& t) {
                t.child<QLineEdit>("txtNom")->setText("Anna");
                // The other option is chosen first, so pressing name is a real change of choice.
                t.click(QString::fromUtf8(other));
            },
            [row1, row30](SessionFilesTest& t) {
                t.click("cmdComençar");
                ASSERT_TRUE(t.window->sessionStarted());
                EXPECT_EQ(t.ComboR(1)->count(), row1);
                EXPECT_EQ(t.ComboR(30)->count(), row30);
            }};
}

// Ticks the limit box first so the step buttons can be pressed. From that same start, each button
// must leave Label87 at its own limit text.
ControlCase stepCase(const char* name, const char* limit) {
    return {name, limitTicked, [limit](SessionFilesTest& t) {
                EXPECT_EQ(t.label("Label87")->text(), QString::fromUtf8(limit));
            }};
}

// Option1 gives 41 entries in rows 1 and 30 and Option2 gives 42 in both. Option3 gives 42 in row
// 1 and 41 in row 30, and Option4 the reverse. The step buttons move the limit to 5:00, 3:00, 3:59
// and 4:01.
const ControlCase kControls[] = {
    {"cmdComençar", [](SessionFilesTest& t) { t.child<QLineEdit>("txtNom")->setText("Anna"); },
     [](SessionFilesTest& t) {
         EXPECT_TRUE(t.window->sessionStarted());
         EXPECT_TRUE(t.ComboR(0)->isVisibleTo(t.window.get()));
         EXPECT_TRUE(t.shown("cmdCorregir"));
     }},
    {"cmdCorregir",
     [](SessionFilesTest& t) {
         // Only row 0 gets its expected answer. Correcting marks it Correcte, leaves the
         // unanswered row 1 blank and must open no box.
         t.start();
         t.answer(0, t.expected(0));
     },
     [](SessionFilesTest& t) {
         EXPECT_EQ(t.lblC(0)->text(), "Correcte");
         EXPECT_TRUE(t.lblC(1)->text().isEmpty());
         EXPECT_TRUE(t.boxes.boxes.empty());
     }},
    {"cmdStop",
     [](SessionFilesTest& t) {
         t.start();
         // Yes answers the end-early question. The session is then fully corrected, and row 40,
         // the last of the 41, shows its expected answer.
         t.boxes.answers = {BoxAnswer::Yes};
     },
     [](SessionFilesTest& t) {
         ASSERT_EQ(t.boxes.boxes.size(), 1u);
         EXPECT_EQ(t.boxes.boxes[0].text, texts::kEndEarlyQuestion);
         EXPECT_TRUE(t.window->session().allCorrected());
         EXPECT_EQ(t.lblC(40)->text(), t.expected(40));
     }},
    {"cmdSave",
     [](SessionFilesTest& t) {
         t.playAndEnd();
         // The queued path answers the Save chooser. Only one Save choice may be asked, only that
         // file may appear in the folder, and nothing may print.
         t.chooser.answers.push_back(t.inDir("sessio.tlx"));
     },
     [](SessionFilesTest& t) {
         EXPECT_EQ(t.chooser.asked, std::vector<ChooserPurpose>{ChooserPurpose::Save});
         EXPECT_EQ(t.filesInDir(), QStringList{"sessio.tlx"});
         EXPECT_TRUE(t.printer.pages.empty());
     }},
    {"cmdPrint", ended,
     [](SessionFilesTest& t) {
         // Printing a finished session asks for no file and writes none.
         EXPECT_EQ(t.printer.pages.size(), 1u);
         EXPECT_TRUE(t.chooser.asked.empty());
         EXPECT_TRUE(t.filesInDir().isEmpty());
     }},
    {"cmdOpen",
     [](SessionFilesTest& t) {
         // A good scrambled session file is written and queued. Opening it must print it at once,
         // with its student line on the page.
         writeFile(t.inDir("bona.tlx"), asQBytes(scrambledSessionFile(sampleRecord())));
         t.chooser.answers.push_back(t.inDir("bona.tlx"));
     },
     [](SessionFilesTest& t) {
         EXPECT_EQ(t.chooser.asked, std::vector<ChooserPurpose>{ChooserPurpose::Open});
         ASSERT_EQ(t.printer.pages.size(), 1u);
         EXPECT_TRUE(pageText(t.printer.pages[0]).contains(qs(sampleRecord().studentLine)));
     }},
    {"cmdCredits", started,
     [](SessionFilesTest& t) {
         // Credits hides the rows behind Label1 and offers cmdTreballar, which the next row
         // presses to bring the rows back.
         EXPECT_TRUE(t.shown("Label1"));
         EXPECT_FALSE(t.ComboR(0)->isVisibleTo(t.window.get()));
         EXPECT_TRUE(t.shown("cmdTreballar"));
     }},
    {"cmdTreballar",
     [](SessionFilesTest& t) {
         t.start();
         t.click("cmdCredits");
     },
     [](SessionFilesTest& t) {
         EXPECT_FALSE(t.shown("Label1"));
         EXPECT_TRUE(t.ComboR(0)->isVisibleTo(t.window.get()));
         EXPECT_TRUE(t.shown("cmdCredits"));
     }},
    {"cmdAutor", started,
     [](SessionFilesTest& t) {
         EXPECT_TRUE(t.shown("Label1"));
         EXPECT_FALSE(t.ComboR(0)->isVisibleTo(t.window.get()));
     }},
    {"cmdSortir",
     [](SessionFilesTest& t) {
         // The window is shown first, so that closing it can be seen as the window becoming
         // hidden.
         t.window->show();
         t.boxes.answers = {BoxAnswer::Yes};
     },
     [](SessionFilesTest& t) {
         ASSERT_EQ(t.boxes.boxes.size(), 1u);
         EXPECT_EQ(t.boxes.boxes[0].text, texts::kExitQuestion);
         EXPECT_FALSE(t.window->isVisible());
     }},
    {"Check11", nothing,
     [](SessionFilesTest& t) {
         // Pressed on a fresh window, Check11 becomes checked and shows Label87 and Command1.
         EXPECT_TRUE(t.child<QCheckBox>("Check11")->isChecked());
         EXPECT_TRUE(t.shown("Label87"));
         EXPECT_TRUE(t.shown("Command1"));
     }},
    stepCase("Command1", "5:00"),
    stepCase("Command4", "3:00"),
    stepCase("Command5", "3:59"),
    stepCase("Command6", "4:01"),
    optionCase("Option1", "Option2", 41, 41),
    optionCase("Option2", "Option1", 42, 42),
    optionCase("Option3", "Option1", 42, 41),
    optionCase("Option4", "Option1", 41, 42),
};

INSTANTIATE_TEST_SUITE_P(Controls, PressedControlTest, ::testing::ValuesIn(kControls),
                         [](const auto& testCase) {
                             // Test names are ASCII: cmdComençar runs as cmdComencar.
                             return QString::fromUtf8(testCase.param.name)
                                 .replace(QChar(0xe7), QLatin1Char('c'))
                                 .toStdString();
                         });

// The session clock is a one-second timer whose every timeout is a tick of the session.
TEST_F(MainWindowTest, TheClockTicksOnceASecond) {
    // The timer is 1000 ms and repeating, and it only runs once a session has started.
    auto* clock = child<QTimer>("crono");
    EXPECT_EQ(clock->interval(), 1000);
    EXPECT_FALSE(clock->isSingleShot());
    EXPECT_FALSE(clock->isActive());
    tickLimit();
    start();
    EXPECT_TRUE(clock->isActive());
    // Emitting timeout by hand is one tick without waiting a second; with the limit ticked, it
    // brings Label3 to 3:59.
    ASSERT_TRUE(QMetaObject::invokeMethod(clock, "timeout"));
    EXPECT_EQ(label("Label3")->text(), "3:59");
}

}  // namespace
}  // namespace duruvu
