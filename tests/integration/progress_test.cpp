// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/progress.h"

#include <gtest/gtest.h>

#include <QTextStream>

namespace duruvu::informe {
namespace {

// One row of the table: the files read so far, how many there are, the current file, the
// terminal's width and the exact line expected.
struct TextCase {
    const char* label;
    qsizetype done;
    qsizetype total;
    QString file;
    int columns;
    QString expected;
};

class ProgressText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProgressText, FitsTheTerminalAndShowsNoEscapes) {
    const TextCase& c = GetParam();
    const QString text = progressText(c.done, c.total, c.file, c.columns);
    EXPECT_EQ(text, c.expected);
    // Strictly narrower than the terminal, so the line never fills the last column. The cases
    // cover the path cut from its front behind an ellipsis, the escape byte and newline dropped
    // from the name while "[2J" stays, and at 10 columns only the count.
    EXPECT_LT(text.size(), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressText,
    ::testing::Values(
        TextCase{"Fits", 12, 340, "alumnes/a.tlx", 80, "Llegits 12 de 340: alumnes/a.tlx"},
        TextCase{"LongPathKeepsItsEnd", 0, 10000, "carpeta/molt/llarga/de/la/classe/anna.tlx", 40,
                 "Llegits 0 de 10000: …la/classe/anna.tlx"},
        TextCase{"EscapesInTheName", 1, 5, "a\x1b[2Jb\n.tlx", 80, "Llegits 1 de 5: a[2Jb.tlx"},
        TextCase{"NarrowTerminal", 3, 9, "a.tlx", 10, "Llegits 3"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// `terminal` is `{isTerminal, columns}` as the other cases show. `expected` is everything the
// stream receives, including the clear written when the line is destroyed.
struct LineCase {
    const char* label;
    Terminal terminal;
    qsizetype total;
    QString expected;  // what the stream gets from one show and a clear
};

class ProgressLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, DrawsInPlaceOnlyOnATerminalForMoreThanAFewFiles) {
    QString written;
    QTextStream stream(&written);
    {
        // The inner scope ends the line's life before the check, so its clearing output,
        // "\r\x1b[K" in the Terminal case, is already in `written`. With 3 files or a stream that
        // is no terminal, nothing at all is written.
        ProgressLine line(stream, GetParam().terminal, GetParam().total);
        line.show(0, QStringLiteral("a.tlx"));
        line.show(1, QStringLiteral("b.tlx"));  // too soon after the first: not drawn
    }
    EXPECT_EQ(written, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ProgressLineTest,
    ::testing::Values(LineCase{"Terminal", {true, 80}, 4, "\rLlegits 0 de 4: a.tlx\x1b[K\r\x1b[K"},
                      LineCase{"FewFiles", {true, 80}, 3, ""},
                      LineCase{"FileOrPipe", {false, 80}, 100, ""}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace duruvu::informe
