// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/session.h"

#include <gtest/gtest.h>

#include <set>

namespace duruvu {
namespace {

// Repeats the given values in a loop. With a single value every draw is the same, so
// startedSession's {0.2} gives one fixed outcome per draw.
UniformSource replaying(std::vector<double> values) {
    return [values = std::move(values), next = std::size_t{0}]() mutable {
        return values[next++ % values.size()];
    };
}

// Builds the order 1, 2, …, 41 so that row i asks element i + 1; slots past kElementCount keep the
// zero of value-initialisation.
DrawOrder identityOrder() {
    DrawOrder order{};
    for (int i = 0; i < kElementCount; ++i) order[i] = i + 1;
    return order;
}

// Row i asks element i + 1: 0 Alumini/Al, 17 Ferro/Fe, 30 Plata / Argent/Ag, 40 Zinc/Zn.
Session startedSession(Mode mode) {
    return Session::start(identityOrder(), mode, replaying({0.2}));
}

std::vector<Kind> kindsOf(const Session& session) {
    std::vector<Kind> kinds;
    for (const ExerciseRow& row : session.rows()) kinds.push_back(row.kind);
    return kinds;
}

// name labels the test, draws feed the kind source, first is the kind expected on row 0, and
// alternates requires each row's kind to differ from the previous one.
struct ModeCase {
    const char* name;
    Mode mode;
    std::vector<double> draws;
    Kind first;
    bool alternates;
};

class SessionModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SessionModes, AskEveryElementOnceWithTheModesKinds) {
    const ModeCase& c = GetParam();
    const Session session =
        Session::start(drawOrder(seededUniformSource(7)), c.mode, replaying(c.draws));
    std::set<std::string> asked;
    for (const ExerciseRow& row : session.rows()) {
        const bool asksSymbol = row.kind == Kind::AskSymbol;
        // An AskSymbol row expects the symbol and an AskName row prompts with it, so the set
        // collects each row's symbol, and 41 distinct symbols mean every element is asked once.
        asked.insert(asksSymbol ? row.expected : row.prompt);
        // Symbol rows offer the 41 symbols; name rows offer the 42 names, including the reversed
        // silver name.
        EXPECT_EQ(row.choices.size(), asksSymbol ? 41u : 42u);
        EXPECT_TRUE(row.answer.empty());
        EXPECT_FALSE(row.locked);
    }
    EXPECT_EQ(asked.size(), 41u);
    const auto kinds = kindsOf(session);
    EXPECT_EQ(kinds[0], c.first);
    // Without alternation only the first kind is checked here; the mixed pattern of Random is
    // pinned down in SessionStart.
    for (int i = 1; i < kElementCount; ++i) {
        if (c.alternates) {
            EXPECT_NE(kinds[i], kinds[i - 1]) << i;
        }
    }
}

// For Alternating, a first draw of 0.1 starts with AskSymbol and 0.7 starts with AskName. Random
// with {0.7, 0.1, 0.1} gives AskName on row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionModes,
    ::testing::Values(
        ModeCase{"Symbols", Mode::Symbols, {0.9}, Kind::AskSymbol, false},
        ModeCase{"Names", Mode::Names, {0.1}, Kind::AskName, false},
        ModeCase{"AlternatingFromSymbol", Mode::Alternating, {0.1}, Kind::AskSymbol, true},
        ModeCase{"AlternatingFromName", Mode::Alternating, {0.7}, Kind::AskName, true},
        ModeCase{"Random", Mode::Random, {0.7, 0.1, 0.1}, Kind::AskName, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SessionStart, FixedModesKeepOneKindAndRandomDrawsEachRow) {
    for (Kind kind : kindsOf(startedSession(Mode::Symbols))) EXPECT_EQ(kind, Kind::AskSymbol);
    for (Kind kind : kindsOf(startedSession(Mode::Names))) EXPECT_EQ(kind, Kind::AskName);

    // Random draws once per row from the repeating triple. Rows 0, 3, 6, … get 0.7 and ask the
    // name, and the others get 0.1 and ask the symbol.
    const auto kinds =
        kindsOf(Session::start(identityOrder(), Mode::Random, replaying({0.7, 0.1, 0.1})));
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(kinds[i], i % 3 == 0 ? Kind::AskName : Kind::AskSymbol) << i;
    }
}

TEST(SessionStart, RowsFollowTheDrawOrder) {
    const Session symbols = startedSession(Mode::Symbols);
    // With the identity order, row 17 asks element 18. The symbol mode prompts with the name
    // "Ferro" and expects "Fe". The name mode swaps the two and lists the reversed silver name
    // last among its choices.
    EXPECT_EQ(symbols.rows()[17].prompt, "Ferro");
    EXPECT_EQ(symbols.rows()[17].expected, "Fe");
    const Session names = startedSession(Mode::Names);
    EXPECT_EQ(names.rows()[17].prompt, "Fe");
    EXPECT_EQ(names.rows()[17].expected, "Ferro");
    EXPECT_EQ(names.rows()[17].choices.back(), "Argent / Plata");
}

struct AnswerCase {
    const char* name;
    Mode mode;
    int row;
    const char* answer;
    bool correct;
};

class Correction : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Correction, ComparesTheWholeTextExactly) {
    const AnswerCase& c = GetParam();
    Session session = startedSession(c.mode);
    // setAnswer returns true only on a row that is not locked.
    ASSERT_TRUE(session.setAnswer(c.row, c.answer));
    session.correct();
    const ExerciseRow& row = session.rows()[c.row];
    EXPECT_EQ(row.correct, c.correct);
    // A right row shows kCorrecte and a wrong one shows the expected text. Either way, correcting
    // locks the row and counts it once.
    EXPECT_EQ(row.correction, c.correct ? std::string(kCorrecte) : row.expected);
    EXPECT_TRUE(row.locked);
    EXPECT_EQ(session.score().rightCount, c.correct ? 1 : 0);
    EXPECT_EQ(session.score().wrongCount, c.correct ? 0 : 1);
    EXPECT_EQ(session.score().correctedCount, 1);
}

// Matching is exact, so a trailing blank or a change of case fails. Silver's row 30 accepts both
// orders of its two names, but the reversed form is wrong on row 29, and a typed "?" is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, Correction,
    ::testing::Values(AnswerCase{"exact", Mode::Symbols, 17, "Fe", true},
                      AnswerCase{"trailingBlank", Mode::Symbols, 17, "Fe ", false},
                      AnswerCase{"otherCase", Mode::Symbols, 17, "FE", false},
                      AnswerCase{"otherElement", Mode::Symbols, 17, "F", false},
                      AnswerCase{"nameExact", Mode::Names, 4, "Beril·li", true},
                      AnswerCase{"silverReversed", Mode::Names, 30, "Argent / Plata", true},
                      AnswerCase{"silverStored", Mode::Names, 30, "Plata / Argent", true},
                      AnswerCase{"silverLowerCase", Mode::Names, 30, "argent / plata", false},
                      AnswerCase{"reversedSilverElsewhere", Mode::Names, 29, "Argent / Plata",
                                 false},
                      AnswerCase{"typedPlaceholder", Mode::Symbols, 0, "?", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Answers `right` rows correctly and `wrong` rows wrongly, from row 0 on.
Session answered(int right, int wrong) {
    Session session = startedSession(Mode::Symbols);
    for (int i = 0; i < right + wrong; ++i) {
        const std::string& expected = session.rows()[i].expected;
        // Appending "x" to the expected text makes it differ, so that row is marked wrong.
        session.setAnswer(i, i < right ? expected : expected + "x");
    }
    return session;
}

struct ScoreCase {
    int right, wrong;
    const char* caption;
    bool good;
};

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, CaptionAndColourFollowPermil) {
    Session session = answered(GetParam().right, GetParam().wrong);
    session.correct();
    EXPECT_EQ(session.scoreCaption(), GetParam().caption);
    EXPECT_EQ(session.scoreIsGood(), GetParam().good);
}

// 1/16 is 62.5 permil, rounded to even 62 and shown as "6'2". 3/16 is 187.5, rounded to 188 and
// shown as "18'8". In these cases 500 and 667 permil count as good, while 62, 188 and 333 do not.
INSTANTIATE_TEST_SUITE_P(Cases, Scoring,
                         ::testing::Values(ScoreCase{1, 15, "1/16   (6'2 %)", false},
                                           ScoreCase{8, 8, "8/16   (50 %)", true},
                                           ScoreCase{2, 1, "2/3   (66'7 %)", true},
                                           ScoreCase{1, 2, "1/3   (33'3 %)", false},
                                           ScoreCase{3, 13, "3/16   (18'8 %)", false}));

TEST(CorrectionRounds, NoAnsweredRowKeepsTheDesignTextAndNothingLocks) {
    Session session = startedSession(Mode::Symbols);
    // With no answer there is nothing to correct: the caption stays kScoreDesignText, the count
    // stays 0 and the session is not complete.
    session.correct();
    EXPECT_EQ(session.scoreCaption(), kScoreDesignText);
    EXPECT_EQ(session.score().correctedCount, 0);
    EXPECT_FALSE(session.allCorrected());
}

TEST(CorrectionRounds, RecorrectionIsStableAndCountsNewAnswers) {
    Session session = answered(2, 1);
    session.correct();
    // A second correction without new answers leaves the 2/3 caption unchanged, so locked rows are
    // not counted twice.
    session.correct();
    EXPECT_EQ(session.scoreCaption(), "2/3   (66'7 %)");
    // Row 0 was answered right and is now locked, so the new text is refused and the old answer
    // remains.
    EXPECT_FALSE(session.setAnswer(0, "Zn")) << "a corrected row is locked";
    EXPECT_EQ(session.rows()[0].answer, session.rows()[0].expected);
    ASSERT_TRUE(session.setAnswer(3, session.rows()[3].expected));
    session.correct();
    // The new right answer on row 3 joins the three earlier rows. 3/4 gives 750 permil, shown as
    // 75 with its zero tenth dropped.
    EXPECT_EQ(session.scoreCaption(), "3/4   (75 %)");
    EXPECT_EQ(session.score().permil, 750);
}

TEST(CorrectionRounds, AllCorrectedOnlyWhenTheLastOpenRowIsCorrected) {
    Session session = answered(40, 0);
    session.correct();
    // Row 40 is still open, so allCorrected stays false until that row is answered and corrected
    // too.
    EXPECT_FALSE(session.allCorrected());
    session.setAnswer(40, "Zn");
    session.correct();
    EXPECT_TRUE(session.allCorrected());
    EXPECT_EQ(session.scoreCaption(), "41/41   (100 %)");
}

TEST(EndingEarly, PlaceholdersResolveEveryRowAsWrongAndAreEmptied) {
    Session session = answered(7, 3);
    // fillPlaceholders puts the placeholder into rows 10 to 40, which were left empty, and the
    // following correct() marks them wrong. 7/41 is 170.7 permil, rounded to 171 and shown as
    // "17'1".
    session.fillPlaceholders();
    session.correct();
    EXPECT_TRUE(session.allCorrected());
    EXPECT_EQ(session.score().correctedCount, 41);
    EXPECT_EQ(session.scoreCaption(), "7/41   (17'1 %)");
    EXPECT_FALSE(session.scoreIsGood());
    for (int i = 10; i < kElementCount; ++i) {
        const ExerciseRow& row = session.rows()[i];
        // After correction the placeholder is removed from the answer, while the correction shows
        // the expected text.
        EXPECT_EQ(row.answer, "") << i;
        EXPECT_TRUE(row.locked) << i;
        EXPECT_EQ(row.correction, row.expected) << i;
    }
}

TEST(EndingEarly, TypedQuestionMarkIsWrongAndEmptied) {
    Session session = startedSession(Mode::Symbols);
    session.setAnswer(5, "?");
    session.correct();
    EXPECT_EQ(session.rows()[5].answer, "");
    EXPECT_TRUE(session.rows()[5].locked);
    // With the identity order, row 5 asks element 6, whose symbol is "B". The typed "?" counts as
    // a wrong answer, giving 0/1.
    EXPECT_EQ(session.rows()[5].correction, "B");
    EXPECT_EQ(session.scoreCaption(), "0/1   (0 %)");
}

// The kind of text an Answer step writes: the expected text, a wrong text, or the placeholder.
enum class Given { Right, Wrong, QuestionMark };

// One step of a pupil's session: answer `count` rows from `first` on, correct, or end early.
struct Step {
    // op picks what run does; first, count and given matter only for Answer.
    enum class Op { Answer, Correct, EndEarly } op;
    int first = 0;
    int count = 0;
    Given given = Given::Right;
};

Step answer(int first, int count, Given given) {
    return {Step::Op::Answer, first, count, given};
}
// Only op is set; the other fields keep their defaults.
constexpr Step kCorrect{Step::Op::Correct};
constexpr Step kEndEarly{Step::Op::EndEarly};

std::string givenText(const ExerciseRow& row, Given given) {
    switch (given) {
        case Given::Right:
            return row.expected;
        case Given::Wrong:
            return row.expected + "x";
        case Given::QuestionMark:
            break;
    }
    // Reached for QuestionMark, and for any value outside the three cases, since the switch has no
    // default.
    return std::string(kPlaceholder);
}

// Replays one Step on the session. EndEarly fills the placeholders and then corrects, as the
// EndingEarly tests do by hand.
void run(Session& session, const Step& step) {
    switch (step.op) {
        case Step::Op::Answer:
            for (int i = step.first; i < step.first + step.count; ++i) {
                session.setAnswer(i, givenText(session.rows()[i], step.given));
            }
            break;
        case Step::Op::Correct:
            session.correct();
            break;
        case Step::Op::EndEarly:
            // The placeholders must come first so that the following correction resolves every
            // unanswered row.
            session.fillPlaceholders();
            session.correct();
            break;
    }
}

// The steps run in order on a fresh symbol session. The other fields are the expected caption,
// right count, corrected total and completion flag.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    const char* caption;
    int rightCount;
    int total;
    bool allCorrected;
};

class CorrectionSequences : public ::testing::TestWithParam<SequenceCase> {};

// A row, once corrected, keeps counting with the same outcome in every later correction.
TEST_P(CorrectionSequences, ScoreCoversEveryRowEverCorrected) {
    const SequenceCase& c = GetParam();
    Session session = startedSession(Mode::Symbols);
    for (const Step& step : c.steps) run(session, step);
    EXPECT_EQ(session.scoreCaption(), c.caption);
    EXPECT_EQ(session.score().rightCount, c.rightCount);
    EXPECT_EQ(session.score().correctedCount, c.total);
    EXPECT_EQ(session.score().wrongCount, c.total - c.rightCount);
    EXPECT_EQ(session.allCorrected(), c.allCorrected);
    // Every locked row must show kCorrecte or its expected text, and no placeholder may remain in
    // its answer.
    for (const ExerciseRow& row : session.rows()) {
        if (!row.locked) continue;
        EXPECT_EQ(row.correction, row.correct ? std::string(kCorrecte) : row.expected);
        EXPECT_NE(row.answer, kPlaceholder);
    }
}

// In "QuestionMarkThenEndEarly", rows 0 and 1 get "?" and rows 2 to 4 get the right symbol, giving
// 3/5. Ending early resolves the other 36 rows as wrong, so 3/41 is 73.2 permil, rounded to 73 and
// shown as "7'3".
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionSequences,
    ::testing::Values(SequenceCase{"QuestionMarkThenEveryOtherRowRight",
                                   {answer(0, 1, Given::QuestionMark), kCorrect,
                                    answer(1, 40, Given::Right), kCorrect},
                                   "40/41   (97'6 %)",
                                   40,
                                   41,
                                   true},
                      SequenceCase{"AnswerCorrectAnswerMoreCorrectAgain",
                                   {answer(0, 3, Given::Right), answer(3, 1, Given::Wrong),
                                    kCorrect, answer(4, 5, Given::Right), kCorrect},
                                   "8/9   (88'9 %)",
                                   8,
                                   9,
                                   false},
                      SequenceCase{"QuestionMarkCorrectedTwice",
                                   {answer(7, 1, Given::QuestionMark), kCorrect, kCorrect},
                                   "0/1   (0 %)",
                                   0,
                                   1,
                                   false},
                      SequenceCase{
                          "QuestionMarksAmongAnswersThenMoreAnswers",
                          {answer(0, 2, Given::QuestionMark), answer(2, 3, Given::Right), kCorrect,
                           answer(5, 2, Given::Wrong), answer(7, 1, Given::Right), kCorrect},
                          "4/8   (50 %)",
                          4,
                          8,
                          false},
                      SequenceCase{"QuestionMarkThenEndEarly",
                                   {answer(0, 2, Given::QuestionMark), answer(2, 3, Given::Right),
                                    kCorrect, kEndEarly},
                                   "3/41   (7'3 %)",
                                   3,
                                   41,
                                   true},
                      SequenceCase{"QuestionMarkMoreAnswersThenEndEarly",
                                   {answer(40, 1, Given::QuestionMark), kCorrect,
                                    answer(0, 10, Given::Right), kCorrect, kEndEarly},
                                   "10/41   (24'4 %)",
                                   10,
                                   41,
                                   true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// nameLength sets the length of the test name, and blanks is the padding expected after it.
struct LineCase {
    int nameLength;
    std::size_t blanks;
};

class StudentLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StudentLine, PadsTheNameToSixtySixCharacters) {
    const std::string name(static_cast<std::size_t>(GetParam().nameLength), 'a');
    const std::string line = buildStudentLine(name, "12/12/2026");
    // "Nom i cognoms: " is 15 characters and the name is padded to 66, so "  Data: " starts at 81.
    // A 70-character name gets no padding and is not cut, which is why the offset check is skipped
    // for it.
    EXPECT_EQ(line, "Nom i cognoms: " + name + std::string(GetParam().blanks, ' ') +
                        "  Data: 12/12/2026");
    if (GetParam().nameLength <= 66) {
        EXPECT_EQ(line.find("  Data: "), 81u);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, StudentLine,
                         ::testing::Values(LineCase{0, 66}, LineCase{10, 56}, LineCase{66, 0},
                                           LineCase{70, 0}));

TEST(StudentLineText, CountsAccentedLettersAsOneCharacter) {
    const std::string line = buildStudentLine("Núria Pèrez", "1/1/2026");
    // "Núria Pèrez" has 11 characters but more bytes. Padding by characters gives 15 + 11 + 55
    // blanks = 81, which characterCount must report.
    EXPECT_EQ(characterCount(line.substr(0, line.find("  Data: "))), 81);
}

}  // namespace
}  // namespace duruvu
