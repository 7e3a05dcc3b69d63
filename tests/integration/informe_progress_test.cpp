// SPDX-License-Identifier: GPL-3.0-or-later
// Each pupil's progress as the built tool writes it: the CSV of --progres against a class
// worked out by hand, and the summary's page of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "made_sessions.h"
#include "report/pdf_tools.h"
#include "support/file_contents.h"

namespace duruvu {
namespace {

using testing::contentsOf;
using testing::writeFile;

const QString kTool = QStringLiteral(DURUVU_INFORME);

struct MadeSession {
    QString file;
    std::string name;
    std::string date;
    int rightCount;
    int total;
};

// Núria's sessions in date order are n1 (20/41, 4'88), n2 (25/41, 6'1) and n3, whose date
// cannot be read (41/41, 10): change +5'12. Pere: 30/41 (7'32), then 10/20 (5): change -2'32.
const std::vector<MadeSession> kClass = {
    {"n2.tlx", "nuria  puig", "14/03/2024", 25, 41}, {"n3.tlx", "NÚRIA PUIG", "sense data", 41, 41},
    {"n1.tlx", "Núria Puig", "02/03/2024", 20, 41},  {"p2.tlx", "Pere Vila", "15/03/2024", 10, 20},
    {"p1.tlx", "Pere Vila", "01/02/2024", 30, 41},   {"h.tlx", "+Hack", "05/01/2024", 0, 41},
};

const QByteArray kExpectedCsv =
    "alumne,sessions,primera,darrera,millor,canvi\r\n"
    "'+Hack,1,0,0,0,0\r\n"
    "Núria Puig,3,4'88,10,10,+5'12\r\n"
    "Pere Vila,2,7'32,5,7'32,-2'32\r\n";

class ProgressClass : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("classe")));
        for (const MadeSession& made : kClass) {
            const Bytes bytes = made::tlxBytes(
                made::session(made.name, made.date, made.rightCount, made.total, std::nullopt));
            writeFile(classFolder() + u'/' + made.file,
                      QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size())));
        }
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString classFolder() const { return path(QStringLiteral("classe")); }

    QTemporaryDir dir_;
};

TEST_F(ProgressClass, CsvHasOneRowPerPupilWorkedOutByHand) {
    const QString csv = path(QStringLiteral("progres.csv"));
    const testing::ToolResult run =
        testing::runTool(kTool, {QStringLiteral("--progres"), csv, classFolder()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(contentsOf(csv), kExpectedCsv);
}

// Lines of a page as pdftotext lays them out, blank runs made single.
QStringList pageLines(const QString& pdf, int page) {
    QStringList lines;
    for (const QString& line : testing::pdfText(pdf, page).split(u'\n')) {
        if (!line.simplified().isEmpty()) lines << line.simplified();
    }
    return lines;
}

// With every other output in one run: the progress CSV is the same, and the summary ends with
// the progress page saying the same figures.
TEST_F(ProgressClass, SummaryEndsWithTheProgressPageAndAgreesWithTheCsv) {
    const QString csv = path(QStringLiteral("progres.csv"));
    const QString summary = path(QStringLiteral("resum.pdf"));
    const testing::ToolResult run = testing::runTool(
        kTool, {"--resum", summary, "--csv", path(QStringLiteral("classe.csv")), "--elements",
                path(QStringLiteral("elements.csv")), "--pdf", path(QStringLiteral("inf.pdf")),
                "--progres=" + csv, classFolder()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(contentsOf(csv), kExpectedCsv);
    const int pages = testing::pdfInfo(summary).pages;
    ASSERT_EQ(pages, 3);
    const QStringList progress = pageLines(summary, pages);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.front(), u"Progrés de cada alumne");
    for (const QString& row :
         {QStringLiteral("Alumne Sessions Primera Darrera Millor Canvi Notes"),
          QStringLiteral("+Hack 1 0 0 0 0"), QStringLiteral("Núria Puig 3 4'88 10 10 +5'12"),
          QStringLiteral("Pere Vila 2 7'32 5 7'32 -2'32")}) {
        EXPECT_TRUE(progress.contains(row)) << row.toStdString() << " not in\n"
                                            << progress.join(u'\n').toStdString();
    }
}

// A run that fails for another output writes no progress either.
TEST_F(ProgressClass, FailingOtherOutputLeavesTheProgressAsItWas) {
    const QString csv = path(QStringLiteral("progres.csv"));
    writeFile(csv, "progrés anterior\r\n");
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("carpeta.pdf")));
    const testing::ToolResult run = testing::runTool(
        kTool, {"--progres", csv, "--resum", path(QStringLiteral("carpeta.pdf")), classFolder()});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_EQ(contentsOf(csv), "progrés anterior\r\n");
}

}  // namespace
}  // namespace duruvu
