// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's tool run as a teacher runs it: a built program, a folder of saved sessions, no
// display. The PDF is read back with poppler's tools and the CSV with Python's csv module.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/informe.h"
#include "made_sessions.h"
#include "quiz/catalogue.h"
#include "quiz/score.h"
#include "report/pdf_tools.h"
#include "report/printer.h"
#include "report/report.h"
#include "support/file_contents.h"
#include "support/file_nodes.h"
#include "support/program_run.h"
#include "support/small_disk.h"

namespace duruvu {
namespace {

using testing::contentsOf;
using testing::Finished;
using testing::makeFifo;
using testing::nodeState;
using testing::NodeState;
using testing::runProgram;
using testing::writeFile;

// The built tool's program, named by the build; every run below starts it as a separate process
// except those through runInProcess.
const QString kTool = QStringLiteral(DURUVU_INFORME);

// No display and no platform asked for: the tool must find its own way to lay out text.
QProcessEnvironment toolEnvironment() {
    // Starts from the test's own environment so PATH, locale and sanitizer settings still reach
    // the tool; only the three display variables are taken away.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Every run through here has no display, so each test that uses it also checks that the tool lays
// out text headless.
Finished runTool(const QStringList& arguments) {
    return runProgram(kTool, arguments, toolEnvironment());
}

// Runs a helper such as python3 and returns its standard output; a nonzero exit is recorded as a
// test failure, but whatever output there was is still returned.
QString helperOutput(const QString& program, const QStringList& arguments) {
    const Finished finished =
        runProgram(program, arguments, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(finished.status, 0) << program.toStdString() << ": " << finished.err.toStdString();
    return finished.out;
}

// Python's csv module, strict about quoting, is the reader a teacher's script would use.
std::vector<QStringList> readCsv(const QString& path) {
    // With strict=True a badly quoted field raises, so python exits nonzero; the assert demands a
    // final CRLF and that every LF belongs to a CRLF, so one bare LF line ending fails the read.
    // The rows come back as a JSON list of lists.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows = list(csv.reader(f, strict=True))\n"
        "raw = open(sys.argv[1], 'rb').read()\n"
        "assert raw.endswith(b'\\r\\n') and raw.count(b'\\n') == raw.count(b'\\r\\n')\n"
        "print(json.dumps(rows))\n");
    // The CSV's path travels as argv[1], outside the script text, so it needs no quoting inside
    // the Python code.
    const QString json =
        helperOutput(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    std::vector<QStringList> rows;
    // When python failed, the output is not a JSON array and this loop adds nothing, so the
    // callers' row-count assertions fail instead of indexing past the end.
    for (const QJsonValue& row : QJsonDocument::fromJson(json.toUtf8()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray()) fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}

// Lines the tool itself wrote to standard error.
QStringList toolLines(const QString& err) {
    // Only lines with the tool's own prefix are kept, so warnings from Qt or a sanitizer on
    // standard error do not change the counts the tests compare.
    QStringList lines;
    for (const QString& line : err.split(u'\n')) {
        if (line.startsWith(u"duruvu-informe: ")) lines << line;
    }
    return lines;
}

// One pupil's saved session and what every output must say about it; a spent of nullopt is a
// session saved without its time, whose temps field is empty.
struct Pupil {
    QString file;
    std::string name;
    int rightCount;
    int total;
    std::optional<made::TimeSpent> spent;
    QStringList csvRow;  // what the summary must say about this pupil
    QString score;       // as the report prints it
};

const std::vector<Pupil>& pupils() {
    // Listed in file-name order, the order the tool must give them, so entry i is report page i +
    // 1 and CSV row i + 1. Marieta's figures show the derivation: 20 of 30 is 666.67 per mil,
    // printed as 667, 66'7 % and mark 6'67. Her name holds a comma and quotes so the CSV quoting
    // is tested.
    static const std::vector<Pupil> all = {
        {"a-vidal.tlx",
         "Anna Vidal",
         41,
         41,
         made::TimeSpent{2, 5},
         {"a-vidal.tlx", "Anna Vidal", "14/03/2024", "41", "41", "1000", "100", "10",
          "2 minuts i 5 segons"},
         "41/41   (100 %)"},
        {"b-puig.tlx",
         "Puig, \"la Marieta\" Sanç",
         20,
         30,
         std::nullopt,
         {"b-puig.tlx", "Puig, \"la Marieta\" Sanç", "14/03/2024", "20", "30", "667", "66'7",
          "6'67", ""},
         "20/30   (66'7 %)"},
        {"c-roca.tlx",
         "Jordi Roca-Àlvarez",
         0,
         41,
         made::TimeSpent{12, 34},
         {"c-roca.tlx", "Jordi Roca-Àlvarez", "14/03/2024", "0", "41", "0", "0", "0",
          "12 minuts i 34 segons"},
         "0/41   (0 %)"},
    };
    return all;
}

// Every pupil gets one date, the one each csvRow expects.
SessionRecord recordOf(const Pupil& pupil) {
    return made::session(pupil.name, "14/03/2024", pupil.rightCount, pupil.total, pupil.spent);
}

// Three pupils' saved sessions and one file that is not a session, in one class folder.
class ClassFolder : public ::testing::Test {
  protected:
    // A missing folder or a failed mkdir stops the test here, before any file is written.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("classe")));
        // Written out of name order: the tool must sort them.
        for (auto it = pupils().rbegin(); it != pupils().rend(); ++it) {
            // The session bytes come from the same encoder as fixture_maker, written with no
            // change.
            const Bytes bytes = made::tlxBytes(recordOf(*it));
            writeFile(inClass(it->file), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())));
        }
        // Named .tlx so the tool picks it up from the folder and must report it as not a session.
        writeFile(inClass(QStringLiteral("dolent.tlx")), "Aixo no es una sessio\r\n");
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString classFolder() const { return path(QStringLiteral("classe")); }
    QString inClass(const QString& name) const { return classFolder() + u'/' + name; }

    // Removed with everything in it when the fixture is destroyed, so each test starts from a
    // fresh folder.
    QTemporaryDir dir_;
};

// Exit code 1: one bad input among good ones still lets the good sessions' outputs be written.
TEST_F(ClassFolder, WritesOnePdfPageAndOneCsvRowPerSessionAndNamesTheBadFile) {
    const QString pdf = path(QStringLiteral("classe.pdf"));
    const QString csv = path(QStringLiteral("classe.csv"));
    const Finished run =
        runTool({QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, classFolder()});

    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    const QStringList errors = toolLines(run.err);
    // Exactly one tool line: the bad file is named, and nothing is said about the three good ones.
    ASSERT_EQ(errors.size(), 1) << run.err.toStdString();
    EXPECT_EQ(errors.front(), "duruvu-informe: " + inClass(QStringLiteral("dolent.tlx")) +
                                  ": no és un arxiu de sessió");

    // Three pages, one per good session; the bad file gets none.
    ASSERT_EQ(testing::pdfInfo(pdf).pages, 3);
    for (int i = 0; i < 3; ++i) {
        const Pupil& pupil = pupils()[static_cast<std::size_t>(i)];
        // The layout's blank runs come back in varying widths; the words must all be there.
        const QString text = testing::pdfText(pdf, i + 1).simplified();
        const QString name = QString::fromStdString(pupil.name);
        for (const QString& expected :
             {"Nom i cognoms: " + name + " Data: 14/03/2024",
              "Encerts sobre el total: " + pupil.score.simplified(), "NOTA: " + pupil.csvRow[7]}) {
            EXPECT_TRUE(text.contains(expected))
                << "page " << i + 1 << " lacks " << expected.toStdString() << ":\n"
                << text.toStdString();
        }
    }

    // Four rows are the header and three sessions; the bad file has no row.
    const std::vector<QStringList> rows = readCsv(csv);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].join(u','), QStringLiteral("arxiu,nom,data,encerts,total,permil,"
                                                 "percentatge,nota,temps"));
    // Whole rows are compared, so Marieta's quoted name must come back through Python's reader
    // exactly as given.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i + 1], pupils()[i].csvRow);
}

// Lines of a page as pdftotext lays them out, blank runs made single.
QStringList pageLines(const QString& pdf, int page) {
    // Empty lines are dropped and each kept line is simplified, so tests can look up whole rows
    // with contains().
    QStringList lines;
    for (const QString& line : testing::pdfText(pdf, page).split(u'\n')) {
        if (!line.simplified().isEmpty()) lines << line.simplified();
    }
    return lines;
}

// Uses the project's own mark formatter, so the expected mark text has the same form the tool
// prints.
QString markOf(int permil) {
    return QString::fromStdString(markText(permil));
}

// One run writes all four outputs; each says the same about the class as the others and as
// the pupils' own report pages.
TEST_F(ClassFolder, ClassCsvElementsCsvSummaryAndReportsAgree) {
    const QString pdf = path(QStringLiteral("informes.pdf"));
    const QString csv = path(QStringLiteral("classe.csv"));
    const QString elements = path(QStringLiteral("elements.csv"));
    const QString summary = path(QStringLiteral("resum.pdf"));
    // Mixes the separate and the = form of the options in one run.
    const Finished run = runTool(
        {"--resum", summary, "--pdf", pdf, "--elements=" + elements, "--csv", csv, classFolder()});
    // Exit 1 comes from dolent.tlx; the other outputs are still written.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err).size(), 1) << run.err.toStdString();

    const std::vector<QStringList> classRows = readCsv(csv);
    ASSERT_EQ(classRows.size(), 4u);
    const std::vector<QStringList> elementRows = readCsv(elements);
    // The header plus one row per element, the rows the loop below reads from 1 to kElementCount.
    ASSERT_EQ(elementRows.size(), 42u);
    EXPECT_EQ(elementRows[0].join(u','), QStringLiteral("element,simbol,sessions,encerts,errors"));

    // Every element once, in the catalogue's order, out of every session; its encerts are the
    // rows the sessions got right, so they add up to the class's encerts.
    int elementRightCount = 0;
    // elementTable is indexed from 1, so CSV row e is element e.
    for (int e = 1; e <= kElementCount; ++e) {
        const QStringList& row = elementRows[static_cast<std::size_t>(e)];
        ASSERT_EQ(row.size(), 5) << e;
        EXPECT_EQ(row[0], QString::fromUtf8(elementTable()[e].name.data(),
                                            static_cast<qsizetype>(elementTable()[e].name.size())));
        EXPECT_EQ(row[1].toStdString(), elementTable()[e].symbol);
        // Three sessions per element: the bad file counts for none.
        EXPECT_EQ(row[2], u"3");
        EXPECT_EQ(row[3].toInt() + row[4].toInt(), 3) << e;
        // Anna has every row right, Marieta the first 20, Jordi none.
        EXPECT_EQ(row[3].toInt(), e <= 20 ? 2 : 1) << e;
        elementRightCount += row[3].toInt();
    }
    // Element 31's name, with its slash and spaces, must come back as one field.
    EXPECT_EQ(elementRows[31][0], u"Plata / Argent");
    int classRightCount = 0;
    std::vector<int> permils;
    for (std::size_t i = 1; i < classRows.size(); ++i) {
        classRightCount += classRows[i][3].toInt();
        permils.push_back(classRows[i][5].toInt());
    }
    // Worked check: 20 elements with 2 right plus 21 with 1 right make 61, which is 41 + 20 + 0
    // from the class CSV.
    EXPECT_EQ(elementRightCount, classRightCount);

    // The summary: a row per session as in the class CSV and with each report page's mark,
    // then the class figures, all on the first page; the chart on the second, each pupil's
    // progress on the third.
    ASSERT_EQ(testing::pdfInfo(summary).pages, 3);
    // 842 points is the width of an A4 page laid out in landscape.
    EXPECT_NEAR(testing::pdfInfo(summary).width, 842, 1);
    const QStringList table = pageLines(summary, 1);
    EXPECT_EQ(table.front(), u"Resum de la classe");
    for (std::size_t i = 1; i < classRows.size(); ++i) {
        const QStringList& row = classRows[i];
        // Each summary row is number, name, date, right/total, percentage, "%", mark and time; for
        // Anna that is "1 Anna Vidal 14/03/2024 41/41 100 % 10 2 minuts i 5 segons". Marieta's
        // empty time leaves a trailing space, which simplified() removes.
        const QString expected = QStringLiteral("%1 %2 %3 %4/%5 %6 % %7 %8")
                                     .arg(i)
                                     .arg(row[1], row[2], row[3], row[4], row[6], row[7], row[8])
                                     .simplified();
        EXPECT_TRUE(table.contains(expected)) << expected.toStdString() << " not in\n"
                                              << table.join(u'\n').toStdString();
        // Report page i holds session i, so the summary row and that pupil's page must give the
        // same mark.
        EXPECT_TRUE(
            testing::pdfText(pdf, static_cast<int>(i)).simplified().contains("NOTA: " + row[7]))
            << i;
    }
    std::vector<int> sorted = permils;
    std::ranges::sort(sorted);
    // (2 * sum + 3) / 6 is sum / 3 + 1/2 in integers: with permils 1000, 667 and 0, sum is 1667
    // and the mean is 3337 / 6 = 556.
    const int sum = permils[0] + permils[1] + permils[2];  // the mean rounds halves up
    // With three sessions the median is the middle sorted permil, 667; the highest is the first
    // class row (Anna) and the lowest the third (Jordi).
    for (const QString& figure :
         {QStringLiteral("Sessions: 3"), "Nota mitjana: " + markOf((2 * sum + 3) / 6),
          "Nota mediana: " + markOf(sorted[1]), "Nota més alta: 10 (" + classRows[1][1] + ")",
          "Nota més baixa: 0 (" + classRows[3][1] + ")"}) {
        EXPECT_TRUE(table.contains(figure)) << figure.toStdString() << " not in\n"
                                            << table.join(u'\n').toStdString();
    }

    // The chart: one line per element, most missed first and ties in catalogue order, each
    // with its name, its symbol and errors/sessions as in the element CSV.
    std::vector<QStringList> byErrors(elementRows.begin() + 1, elementRows.end());
    // A stable sort keeps catalogue order among elements with equal errors, the order the chart
    // must use for ties.
    std::ranges::stable_sort(byErrors, [](const QStringList& a, const QStringList& b) {
        return a[4].toInt() > b[4].toInt();
    });
    QStringList expectedChart;
    for (const QStringList& row : byErrors)
        expectedChart << QStringLiteral("%1 (%2) %3/%4").arg(row[0], row[1], row[4], row[2]);
    const QStringList chart = pageLines(summary, 2);
    ASSERT_GE(chart.size(), 3);
    EXPECT_EQ(chart.front(), u"Elements més fallats");
    // The first two lines on the chart page come before the element entries; after them exactly
    // kElementCount entries must follow in the expected order.
    EXPECT_EQ(chart.mid(2, kElementCount), expectedChart);
}

// A single good file, with the output option after it: exit 0 and no tool lines at all.
TEST_F(ClassFolder, OneGoodFileSucceeds) {
    const QString csv = path(QStringLiteral("u.csv"));
    const Finished run =
        runTool({inClass(QStringLiteral("b-puig.tlx")), QStringLiteral("--csv=") + csv});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(toolLines(run.err).isEmpty()) << run.err.toStdString();
    const std::vector<QStringList> rows = readCsv(csv);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], pupils()[1].csvRow);
}

// The only input is the bad file, so nothing is read, the run exits 1 and both outputs keep their
// earlier bytes.
TEST_F(ClassFolder, FailedRunLeavesEarlierOutputsAsTheyWere) {
    const QString pdf = path(QStringLiteral("anterior.pdf"));
    const QString csv = path(QStringLiteral("anterior.csv"));
    writeFile(pdf, "informe anterior");
    writeFile(csv, "resum anterior\r\n");
    const Finished run = runTool({QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv,
                                  inClass(QStringLiteral("dolent.tlx"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(contentsOf(pdf), "informe anterior");
    EXPECT_EQ(contentsOf(csv), "resum anterior\r\n");
}

// A 100 MiB file named before a good one: the tool must refuse it by its size, within 10 seconds,
// and still write the good session's row.
TEST_F(ClassFolder, RejectsAHugeFileAtOnce) {
    QFile huge(inClass(QStringLiteral("enorme.tlx")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(100LL * 1024 * 1024));
    huge.close();
    QElapsedTimer timer;
    timer.start();
    const Finished run = runTool({QStringLiteral("--csv"), path(QStringLiteral("r.csv")),
                                  huge.fileName(), inClass(QStringLiteral("a-vidal.tlx"))});
    // 10000 ms, a bound that reading the whole file would be at risk of passing.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(toolLines(run.err),
              QStringList{"duruvu-informe: " + huge.fileName() + ": l'arxiu és massa gran"});
    // The header and Anna's row: the huge file does not stop the rest.
    EXPECT_EQ(readCsv(path(QStringLiteral("r.csv"))).size(), 2u);
}

struct SyncCase {
    const char* label;
    const char* before;  // the output's bytes before the run; nullptr when there is none
};

// Reuses the class folder, each case either with an old output in place or without one.
class FailedSync : public ClassFolder, public ::testing::WithParamInterface<SyncCase> {};

// A disk that takes the bytes but cannot make them last: the write fails before the rename,
// so what was there stays and nothing new appears.
TEST_P(FailedSync, FailsTheWriteAndKeepsWhatWasThere) {
    const QString csv = path(QStringLiteral("classe.csv"));
    if (GetParam().before != nullptr) writeFile(csv, GetParam().before);
    // Listed before the run, hidden names included, so a leftover temporary file would show up
    // below.
    const QStringList entries = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    QProcessEnvironment environment = toolEnvironment();
    // Preloads the library built from failing_fsync.cpp, so every fsync and fdatasync in the tool
    // fails with EIO.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DURUVU_FAILING_FSYNC));
    // A sanitized tool would refuse to start with another library loaded before its runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));

    const Finished run = runProgram(
        kTool, {QStringLiteral("--csv"), csv, inClass(QStringLiteral("a-vidal.tlx"))}, environment);
    // A failed write is exit 2, apart from the 1 of a bad input.
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err), QStringList{"duruvu-informe: no s'ha pogut escriure " + csv +
                                              ": error d'entrada i sortida del disc"});
    if (GetParam().before != nullptr) {
        EXPECT_EQ(contentsOf(csv), GetParam().before);
    }
    // The same listing as before: no temporary file stays, and in the NewFile case no classe.csv
    // appears.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), entries);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailedSync,
                         ::testing::Values(SyncCase{"OverAnOldFile", "resum anterior\r\n"},
                                           SyncCase{"NewFile", nullptr}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// Without an output option each report goes to the printer, as the window's own print does.
class RecordingPrinter final : public ReportPrinter {
  public:
    // works selects what every print call reports, so one class covers both a working and a
    // failing printer.
    explicit RecordingPrinter(bool works) : works_(works) {}
    bool print(const std::vector<PrintOp>& page) override {
        pages.push_back(page);
        return works_;
    }
    // Each page as handed to print, in the order printed.
    std::vector<ReportPage> pages;

  private:
    bool works_;
};

// The tool run inside the test, its reports going to printer.
Finished runInProcess(const QStringList& arguments, ReportPrinter& printer) {
    // The streams live in an inner block so they are flushed into out and err before those are
    // returned.
    Finished finished;
    {
        QTextStream out(&finished.out);
        QTextStream err(&finished.err);
        // Calls the tool's entry directly, with the recording printer in place of a real one.
        finished.status = informe::run(arguments, printer, out, err);
    }
    return finished;
}

// The parameter is both the option name and the output file's extension.
class FullDisk : public ClassFolder, public ::testing::WithParamInterface<const char*> {};

// The write fails only at its end; that output and the other one must both stay as they were,
// and the run must say so.
TEST_P(FullDisk, FailsTheRunNamesTheReasonAndKeepsBothOldOutputs) {
    // A 256 KiB disk; where one cannot be mounted the test is skipped.
    testing::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString kind = QString::fromLatin1(GetParam());
    // The other output is the PDF when this one is the CSV, and the CSV for every other kind; it
    // lives on the normal disk.
    const QString otherKind = kind == u"csv" ? QStringLiteral("pdf") : QStringLiteral("csv");
    const QString folder = disk.filePath(QStringLiteral("sortides"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString output = folder + QStringLiteral("/classe.") + kind;
    const QString other = path(QStringLiteral("anterior.") + otherKind);
    writeFile(output, "sortida anterior\r\n");
    writeFile(other, "l'altra sortida\r\n");
    // Filled only after the old output is written, so its earlier bytes are there to compare.
    ASSERT_TRUE(disk.fill());

    const Finished run = runTool({"--" + kind, output, "--" + otherKind, other, classFolder()});
    EXPECT_EQ(run.status, 2);
    // The last tool line, since an earlier one names dolent.tlx.
    EXPECT_EQ(toolLines(run.err).last(),
              "duruvu-informe: no s'ha pogut escriure " + output + ": no queda espai al disc");
    // A full disk is not a usage error, so no usage text.
    EXPECT_FALSE(run.err.contains(u"Ús: duruvu-informe")) << run.err.toStdString();
    EXPECT_EQ(contentsOf(output), "sortida anterior\r\n");
    EXPECT_EQ(contentsOf(other), "l'altra sortida\r\n");
    // Only the old file is in the small disk's folder: no temporary file is left there.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"classe." + kind});
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"anterior." + otherKind});
}

INSTANTIATE_TEST_SUITE_P(Outputs, FullDisk,
                         ::testing::Values("csv", "pdf", "elements", "resum", "progres"),
                         [](const auto& testCase) { return std::string(testCase.param); });

struct UnwritableCase {
    const char* label;
    // Where make returns false the case is skipped.
    std::function<bool(const QString& path)> make;  // false when it cannot be made here
    const char* reason;
};

class UnwritableOutput : public ClassFolder,
                         public ::testing::WithParamInterface<UnwritableCase> {};

// Found before any input is read (the class's bad file is never named), with the reason and
// without the usage text; no output changes, and a device or a pipe stays what it was.
TEST_P(UnwritableOutput, FailsBeforeReadingAndChangesNoOutput) {
    const QString pdf = path(QStringLiteral("anterior.pdf"));
    writeFile(pdf, "informe anterior");
    const QString csv = path(QStringLiteral("sortida.csv"));
    if (!GetParam().make(csv)) GTEST_SKIP() << "cannot make this node here (root is needed)";
    // The node's state before the run, compared after it so a device or pipe left as it was is
    // proven.
    const NodeState before = nodeState(csv);
    // System is included so named pipes and device nodes are listed too.
    const QStringList entries =
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    const Finished run =
        runTool({QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, classFolder()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(toolLines(run.err), QStringList{"duruvu-informe: no s'ha pogut escriure " + csv +
                                              ": " + QString::fromUtf8(GetParam().reason)});
    EXPECT_FALSE(run.err.contains(u"Ús: duruvu-informe")) << run.err.toStdString();
    EXPECT_EQ(contentsOf(pdf), "informe anterior");
    EXPECT_EQ(nodeState(csv), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              entries);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableOutput,
    ::testing::Values(UnwritableCase{"MissingFolder",
                                     [](const QString& path) {
                                         // A symbolic link whose target lies in a folder that does
                                         // not exist; the reason is about that folder.
                                         return QFile::link(
                                             QFileInfo(path).path() + "/no-hi-es/x.csv", path);
                                     },
                                     "la carpeta no existeix"},
                      UnwritableCase{"Folder", testing::makeFolder, "és una carpeta"},
                      UnwritableCase{"NamedPipe", makeFifo,
                                     "no és un arxiu normal (un dispositiu o una canonada)"},
                      UnwritableCase{"NullDevice", testing::makeNullDevice,
                                     "no és un arxiu normal (un dispositiu o una canonada)"},
                      UnwritableCase{"LinkToANamedPipe", testing::makeLinkToAFifo,
                                     "no és un arxiu normal (un dispositiu o una canonada)"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Names are bytes: a folder and a file whose names are not valid UTF-8, a name in capitals and
// a hidden name are all read; the CSV shows each stray byte as U+FFFD.
TEST_F(ClassFolder, ReadsEveryTlxNameWhateverItsBytesCaseOrDot) {
    // The folder's name holds a byte that is not valid UTF-8, built as raw bytes since a QString
    // path cannot hold it.
    const QByteArray folder = QFile::encodeName(dir_.path()) + "/alumn\xe9s";
    // POSIX mkdir takes the raw bytes directly.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray good = contentsOf(inClass(QStringLiteral("a-vidal.tlx")));
    // One name with a stray byte, one with the extension in capitals, one hidden behind a dot.
    for (const QByteArray& name :
         {QByteArray("jo\xe0n.tlx"), QByteArray("MARTA.TLX"), QByteArray(".amagat.tlx")}) {
        // fopen takes the raw bytes too; each file is a copy of Anna's session.
        FILE* handle = std::fopen((folder + '/' + name).constData(), "wb");
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(std::fwrite(good.constData(), 1, static_cast<std::size_t>(good.size()), handle),
                  static_cast<std::size_t>(good.size()));
        std::fclose(handle);
    }
    const QString csv = path(QStringLiteral("classe.csv"));
    // The folder goes through a shell: a QString cannot carry the stray byte to the tool.
    const QString script = QStringLiteral(
        "exec \"$0\" --csv \"$1\" \"$2/$(printf 'alumn\\351s/jo\\340n.tlx')\" "
        "\"$2/$(printf 'alumn\\351s')\"");
    // In the script $0 is the tool, $1 the CSV and $2 the scratch folder; printf's octal escapes
    // put back the stray bytes, naming one file and then its folder.
    const Finished run = runProgram(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), script, kTool, csv, dir_.path()},
                                    QProcessEnvironment::systemEnvironment());
    // QTemporaryDir cannot name the stray byte to remove it.
    runProgram(QStringLiteral("/bin/sh"),
               {QStringLiteral("-c"), QStringLiteral("rm -r \"$0\"/alumn*"), dir_.path()},
               QProcessEnvironment::systemEnvironment());
    // Exit 0: the file reached twice is a note, not a failure.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The file is also in its folder: read once, as the file the argument named.
    const QString shownFile = dir_.path() + "/alumn\uFFFDs/jo\uFFFDn.tlx";
    EXPECT_EQ(toolLines(run.err), QStringList{"duruvu-informe: " + shownFile +
                                              ": ja s'ha donat abans; es llegeix una sola vegada"});
    QStringList names;
    for (const QStringList& row : readCsv(csv)) names << row.front();
    // The file named on the command line comes first, then the folder's other two in sorted order,
    // ".amagat.tlx" before "MARTA.TLX"; the first row is the header.
    EXPECT_EQ(names, (QStringList{"arxiu", "jo\uFFFDn.tlx", ".amagat.tlx", "MARTA.TLX"}));
}

// Every kind of entry, hidden and system ones included, so any leftover is noticed.
QStringList entriesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The tool as user nobody, with its own environment; root passes every permission check.
Finished runToolAsNobody(const QStringList& arguments) {
    // Unlike runTool, the display variables are kept here and the offscreen platform is set.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return runProgram(
        setpriv,
        QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                    QStringLiteral("--clear-groups"), QStringLiteral("--"), kTool} +
            arguments,
        environment);
}

// Both root, to change user, and setpriv are needed.
bool canRunAsNobody() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Each case blocks the CSV's rename in its own way and gives the reason the tool must state.
struct LastStepCase {
    const char* label;
    bool asNobody;
    // Makes the rename over the CSV fail; what it returns undoes it when destroyed.
    std::function<std::shared_ptr<void>(const QString& csv)> block;
    const char* reason;
};

class LastStepFails : public ClassFolder, public ::testing::WithParamInterface<LastStepCase> {};

// Every output is complete and only the CSV's rename, the last step, fails: the PDF renamed
// before it must be put back, byte for byte, and no temporary file may stay in either folder.
TEST_P(LastStepFails, PutsBackTheOutputsAlreadyInPlace) {
    // Only the case run as nobody needs root and setpriv; the others run as the test's own user.
    if (GetParam().asNobody && !canRunAsNobody()) GTEST_SKIP() << "needs root and setpriv";
    // Opened up so the tool, whether run as nobody or not, can reach the class folder and the
    // outputs.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(classFolder()).constData(), 0755), 0);
    const QString mine = path(QStringLiteral("meva"));
    const QString shared = path(QStringLiteral("compartida"));
    for (const QString& folder : {mine, shared}) ASSERT_TRUE(QDir().mkdir(folder));
    // 01777 makes the shared folder sticky and writable by all.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString pdf = mine + QStringLiteral("/anterior.pdf");
    const QString csv = shared + QStringLiteral("/anterior.csv");
    writeFile(pdf, "informe anterior");
    writeFile(csv, "resum anterior\r\n");
    // Only for the run as nobody: the PDF's folder and file change owner and the CSV becomes
    // writable by all, so only its rename is refused.
    if (GetParam().asNobody) {
        ASSERT_EQ(::chown(QFile::encodeName(mine).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chown(QFile::encodeName(pdf).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(csv).constData(), 0666), 0);
    }
    // Kept alive across the run; when the test ends its destructor undoes the block.
    const std::shared_ptr<void> blocked = GetParam().block(csv);
    // A null result means the block cannot be made here.
    if (!blocked) GTEST_SKIP() << "cannot block the rename here (root is needed)";
    const QStringList mineBefore = entriesIn(mine);
    const QStringList sharedBefore = entriesIn(shared);

    const QStringList arguments{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv,
                                classFolder()};
    const Finished run = GetParam().asNobody ? runToolAsNobody(arguments) : runTool(arguments);
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err).last(), "duruvu-informe: no s'ha pogut escriure " + csv + ": " +
                                             QString::fromUtf8(GetParam().reason));
    // The PDF, renamed into place before the CSV's rename failed, must hold its old bytes again.
    EXPECT_EQ(contentsOf(pdf), "informe anterior");
    EXPECT_EQ(contentsOf(csv), "resum anterior\r\n");
    // Neither folder may keep a temporary file or a new entry.
    EXPECT_EQ(entriesIn(mine), mineBefore);
    EXPECT_EQ(entriesIn(shared), sharedBefore);
}

// The reason for a rename the system refuses, shared by the sticky-folder and append-only cases.
const char kNotAllowed[] =
    "el sistema no ho permet (un arxiu protegit, o d'un altre usuari en una carpeta compartida)";

// The sticky case blocks by ownership alone, so its handle has nothing to undo; the append-only
// case sets the file's flag, and the mount case binds the CSV over itself, making it a mount
// point.
INSTANTIATE_TEST_SUITE_P(
    Outputs, LastStepFails,
    ::testing::Values(
        // A sticky folder lets only a file's owner replace it, and the CSV is root's.
        LastStepCase{"AnotherUsersFileInAStickyFolder", true,
                     [](const QString&) { return std::make_shared<int>(0); }, kNotAllowed},
        LastStepCase{"AppendOnly", false,
                     [](const QString& csv) -> std::shared_ptr<void> {
                         auto flag = std::make_shared<testing::AppendOnlyFile>(csv);
                         if (!flag->set()) return nullptr;
                         return flag;
                     },
                     kNotAllowed},
        LastStepCase{"MountPoint", false,
                     [](const QString& csv) -> std::shared_ptr<void> {
                         auto mount = std::make_shared<testing::BindMount>(csv, csv);
                         if (!mount->mounted()) return nullptr;
                         return mount;
                     },
                     "l'arxiu està en ús pel sistema (per exemple, hi ha un disc muntat al seu "
                     "lloc)"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Runs the tool through a shell, for what only a shell sets up: a size limit, a redirection.
Finished runToolInShell(const QString& script, const QStringList& arguments) {
    // Sets the offscreen platform while keeping the test's environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // bash -c takes the tool as $0 and the arguments as $1 onwards, so a script can exec "$0"
    // "$@".
    return runProgram(QStringLiteral("/bin/bash"),
                      QStringList{QStringLiteral("-c"), script, kTool} + arguments, environment);
}

// The real program, which must not be killed by SIGXFSZ: the test's own process ignores
// nothing for it, and bash gives a started program the signal's default.
TEST_F(ClassFolder, FileSizeLimitIsAMessageAndKeepsTheOldOutputs) {
    const QString pdf = path(QStringLiteral("anterior.pdf"));
    const QString csv = path(QStringLiteral("anterior.csv"));
    writeFile(pdf, "informe anterior");
    writeFile(csv, "resum anterior\r\n");
    // A small file-size limit set by the shell before exec, which the PDF goes past.
    const Finished run = runToolInShell(QStringLiteral("ulimit -f 4; exec \"$0\" \"$@\""),
                                        {"--csv", csv, "--pdf", pdf, classFolder()});
    // Exit 2 with a message, not a signal.
    EXPECT_EQ(run.status, 2) << "killed by a signal when -1; " << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err).last(), "duruvu-informe: no s'ha pogut escriure " + pdf +
                                             ": l'arxiu supera la mida màxima permesa");
    EXPECT_EQ(contentsOf(pdf), "informe anterior");
    EXPECT_EQ(contentsOf(csv), "resum anterior\r\n");
    // Only the old outputs and the class folder: no temporary file is left.
    EXPECT_EQ(entriesIn(dir_.path()), (QStringList{"anterior.csv", "anterior.pdf", "classe"}));
}

// When stat fails, the zero-initialised struct gives inode 0.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_ino;
}

class StandardOutputName : public ClassFolder, public ::testing::WithParamInterface<const char*> {};

// Every name of standard output is the stream the shell opened: with >> the rows already
// there stay, and the file is never replaced.
TEST_P(StandardOutputName, IsAppendedToWhereTheShellOpenedIt) {
    const QString all = path(QStringLiteral("totes.csv"));
    writeFile(all, "fila d'abans\r\n");
    // Recorded so a replacement through rename, which gives a new inode, is caught.
    const ino_t inode = inodeOf(all);
    QString name = QString::fromLatin1(GetParam());
    // {file} becomes the path of the redirected file itself.
    name.replace(QStringLiteral("{file}"), all);
    // $1 is the output name, $2 Anna's session, $3 the file the shell appends to.
    const Finished run = runToolInShell(QStringLiteral("exec \"$0\" --csv \"$1\" \"$2\" >> \"$3\""),
                                        {name, inClass(QStringLiteral("a-vidal.tlx")), all});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<QStringList> rows = readCsv(all);
    // The old row, then the header, then Anna's row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], QStringList{"fila d'abans"});
    EXPECT_EQ(rows[2], pupils()[0].csvRow);
    // The same inode: the file was written to in place, never replaced.
    EXPECT_EQ(inodeOf(all), inode);
    EXPECT_EQ(entriesIn(dir_.path()), (QStringList{"classe", "totes.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Names, StandardOutputName,
                         ::testing::Values("-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1",
                                           "{file}"),
                         [](const auto& testCase) {
                             // Characters other than letters and digits become underscores, so
                             // "/dev/fd/1" is labelled "_dev_fd_1".
                             const std::string name = testCase.param;
                             if (name == "-") return std::string("Dash");
                             if (name == "{file}") return std::string("TheRedirectedFile");
                             std::string label;
                             for (const char c : name) label += std::isalnum(c) ? c : '_';
                             return label;
                         });

// A stream that takes nothing is a failed write like a full disk; the file outputs stay.
TEST_F(ClassFolder, StandardOutputThatFailsIsExitTwoWithTheReason) {
    const QString pdf = path(QStringLiteral("anterior.pdf"));
    writeFile(pdf, "informe anterior");
    // Writes to /dev/full fail as on a full disk.
    const Finished run =
        runToolInShell(QStringLiteral("exec \"$0\" \"$@\" > /dev/full"),
                       {"--pdf", pdf, "--csv", "-", inClass(QStringLiteral("a-vidal.tlx"))});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err),
              QStringList{"duruvu-informe: no s'ha pogut escriure -: no queda espai al disc"});
    EXPECT_EQ(contentsOf(pdf), "informe anterior");
    // No new PDF and no temporary file.
    EXPECT_EQ(entriesIn(dir_.path()), (QStringList{"anterior.pdf", "classe"}));
}

struct GivenTwiceCase {
    const char* label;
    QStringList arguments;  // {dir} stands for the scratch folder
    // The notes in order, each without the tool's prefix.
    QStringList notes;      // what standard error says, {dir} likewise
};

// A class folder of good sessions only, and second ways to reach them: a link to the folder,
// two links and a hard link to one file, and a hard link whose name holds a terminal escape
// and a right-to-left override.
class GivenTwice : public ClassFolder, public ::testing::WithParamInterface<GivenTwiceCase> {
  protected:
    // Without dolent.tlx every case can exit 0.
    void SetUp() override {
        ClassFolder::SetUp();
        ASSERT_TRUE(QFile::remove(inClass(QStringLiteral("dolent.tlx"))));
        const QString vidal = inClass(QStringLiteral("a-vidal.tlx"));
        // QFile::link makes symbolic links; the hard links below need POSIX link.
        ASSERT_TRUE(QFile::link(classFolder(), path(QStringLiteral("enllac-classe"))));
        ASSERT_TRUE(QFile::link(vidal, path(QStringLiteral("enllac-1.tlx"))));
        ASSERT_TRUE(QFile::link(vidal, path(QStringLiteral("enllac-2.tlx"))));
        for (const QString& name : {QStringLiteral("dur.tlx"), kEscapedName})
            ASSERT_EQ(::link(QFile::encodeName(vidal).constData(),
                             QFile::encodeName(path(name)).constData()),
                      0);
    }

    // Puts the scratch folder's path in place of each {dir}.
    QStringList withDir(const QStringList& texts) const {
        QStringList replaced;
        for (QString text : texts) replaced << text.replace(QStringLiteral("{dir}"), dir_.path());
        return replaced;
    }

  public:
    // The name holds an ESC sequence and U+202E.
    static inline const QString kEscapedName = QStringLiteral("a\x1b[2J\u202Egpj.tlx");
};

// Each session is counted once however often it is reached; the repeat is noted, not failed.
TEST_P(GivenTwice, ReadsEachFileOnceAndNotesTheRepeat) {
    const QString csv = path(QStringLiteral("t.csv"));
    const Finished run = runTool(QStringList{"--csv", csv} + withDir(GetParam().arguments));

    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QStringList notes;
    for (const QString& note : withDir(GetParam().notes)) notes << "duruvu-informe: " + note;
    EXPECT_EQ(toolLines(run.err), notes);
    QStringList names;
    // value(1) takes the name column of each row, the header giving "nom"; sorting makes the order
    // irrelevant.
    for (const QStringList& row : readCsv(csv)) names << row.value(1);
    names.sort();
    EXPECT_EQ(names, (QStringList{"Anna Vidal", "Jordi Roca-Àlvarez", "Puig, \"la Marieta\" Sanç",
                                  "nom"}));
}

// The note's ending when the path is the same as given before.
const char* const kOnce = ": ja s'ha donat abans; es llegeix una sola vegada";

// A link's note names the first path by which the file was read; the escaped name is shown with
// ESC and U+202E dropped and the printable rest kept.
INSTANTIATE_TEST_SUITE_P(
    Inputs, GivenTwice,
    ::testing::Values(
        GivenTwiceCase{"FolderTwiceAndAFileInIt",
                       {"{dir}/classe", "{dir}/classe", "{dir}/classe/a-vidal.tlx"},
                       {QStringLiteral("{dir}/classe") + kOnce,
                        QStringLiteral("{dir}/classe/a-vidal.tlx") + kOnce}},
        GivenTwiceCase{"FileThenItsFolder",
                       {"{dir}/classe/c-roca.tlx", "{dir}/classe"},
                       {QStringLiteral("{dir}/classe/c-roca.tlx") + kOnce}},
        GivenTwiceCase{"FolderAndALinkToIt",
                       {"{dir}/classe", "{dir}/enllac-classe/"},
                       {"{dir}/enllac-classe/: ja s'ha donat abans com a {dir}/classe; es llegeix "
                        "una sola vegada"}},
        GivenTwiceCase{"TwoLinksToOneFile",
                       {"{dir}/enllac-1.tlx", "{dir}/enllac-2.tlx", "{dir}/classe/b-puig.tlx",
                        "{dir}/classe/c-roca.tlx"},
                       {"{dir}/enllac-2.tlx: ja s'ha donat abans com a {dir}/enllac-1.tlx; es "
                        "llegeix una sola vegada"}},
        GivenTwiceCase{"HardLinkAfterItsFolder",
                       {"{dir}/classe", "{dir}/dur.tlx"},
                       {"{dir}/dur.tlx: ja s'ha donat abans com a {dir}/classe/a-vidal.tlx; es "
                        "llegeix una sola vegada"}},
        GivenTwiceCase{"NameWithAnEscapeAndAnOverride",
                       {"{dir}/classe", "{dir}/" + GivenTwice::kEscapedName},
                       {"{dir}/a[2Jgpj.tlx: ja s'ha donat abans com a "
                        "{dir}/classe/a-vidal.tlx; es llegeix una sola vegada"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct EmptyFolderCase {
    const char* label;
    QStringList files;  // what the folder holds
};

class EmptyFolder : public ::testing::TestWithParam<EmptyFolderCase> {};

// No session to read is a failure of the run, said in the folder's own words, and no output.
TEST_P(EmptyFolder, FailsWithItsOwnMessageAndWritesNothing) {
    // Its own scratch folder, outside the class fixture.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("buida"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Each file holds "x"; "a.tlx.bak" and "tlx" show that only a name ending in .tlx counts.
    for (const QString& name : GetParam().files) writeFile(folder + u'/' + name, "x");
    const QString csv = dir.filePath(QStringLiteral("classe.csv"));

    const Finished run = runTool({QStringLiteral("--csv"), csv, folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(toolLines(run.err),
              (QStringList{"duruvu-informe: " + folder + ": la carpeta no conté cap arxiu .tlx",
                           "duruvu-informe: no s'ha llegit cap sessió; no s'ha escrit cap arxiu"}));
    // Not even an empty CSV is written.
    EXPECT_FALSE(QFileInfo::exists(csv));
}

INSTANTIATE_TEST_SUITE_P(Folders, EmptyFolder,
                         ::testing::Values(EmptyFolderCase{"Empty", {}},
                                           EmptyFolderCase{"OnlyOtherFiles",
                                                           {"notes.txt", "a.tlx.bak", "tlx"}}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

struct InputCase {
    const char* label;
    std::function<QString(const QString& dir)> make;  // the path to name on the command line
    const char* reason;
};

class UnreadableInput : public ::testing::TestWithParam<InputCase> {};

// The real reason, and a name that cannot act on the terminal that shows it.
TEST_P(UnreadableInput, IsNamedWithTheRealReason) {
    QTemporaryDir dir;
    const QString input = GetParam().make(dir.path());
    // A printer that works, so only the input's error shows.
    RecordingPrinter printer(true);
    const Finished run = runInProcess({input}, printer);
    EXPECT_EQ(run.status, 1);
    QString shown = input;
    // Characters below 0x20, such as ESC and BEL, are dropped in the shown name.
    shown.removeIf([](QChar c) { return c.unicode() < 0x20; });
    EXPECT_EQ(
        toolLines(run.err).join(u'\n').toStdString(),
        ("duruvu-informe: " + shown + ": " + QString::fromUtf8(GetParam().reason)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UnreadableInput,
    ::testing::Values(
        InputCase{"Missing", [](const QString& dir) { return dir + "/cap.tlx"; }, "no existeix"},
        InputCase{"LinkLoop",
                  [](const QString& dir) {
                      return testing::makeLinkLoop(dir + "/a.tlx", dir + "/b.tlx");
                  },
                  "els enllaços simbòlics del camí fan un bucle"},
        InputCase{"NameTooLong",
                  [](const QString& dir) { return dir + u'/' + QString(300, u'n') + ".tlx"; },
                  "el camí és massa llarg"},
        InputCase{"FileAsFolder",
                  [](const QString& dir) { return testing::pathBelowAFile(dir, "a.tlx"); },
                  "una part del camí no és una carpeta"},
        InputCase{"NamedPipe",
                  [](const QString& dir) {
                      makeFifo(dir + "/canonada.tlx");
                      return dir + "/canonada.tlx";
                  },
                  "no és un arxiu normal"},
        InputCase{"TerminalEscapeInTheName",
                  [](const QString& dir) {
                      const QString name = dir + "/a\x1b]0;titol\x07" + ".tlx";
                      writeFile(name, "res\r\n");
                      return name;
                  },
                  "no és un arxiu de sessió"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Root passes every permission check, so the tool runs as user nobody here.
TEST_F(ClassFolder, FolderWithoutSearchPermissionIsNamedWithTheReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as user nobody";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv is missing";
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    // Only root may enter the class folder, while the output folder is writable by all.
    ASSERT_EQ(::chmod(QFile::encodeName(classFolder()).constData(), 0700), 0);
    const QString out = path(QStringLiteral("sortida"));
    ASSERT_TRUE(QDir().mkdir(out));
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0777), 0);
    const QString file = inClass(QStringLiteral("a-vidal.tlx"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Finished run = runProgram(
        setpriv,
        {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
         QStringLiteral("--clear-groups"), QStringLiteral("--"), kTool, QStringLiteral("--csv"),
         out + QStringLiteral("/classe.csv"), classFolder(), file},
        environment);
    // Both inputs fail, the folder and the file inside it, then the closing line; no output is
    // made.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_EQ(toolLines(run.err),
              (QStringList{"duruvu-informe: " + classFolder() +
                               ": no es pot llegir la carpeta: no hi ha permís",
                           "duruvu-informe: " + file + ": no hi ha permís",
                           "duruvu-informe: no s'ha llegit cap sessió; no s'ha escrit cap arxiu"}));
    EXPECT_TRUE(QDir(out).isEmpty());
}

struct UsageCase {
    const char* label;
    QStringList arguments;  // {good} stands for a good session file, {dir} for a scratch folder
    QString message;
};

class UsageError : public ClassFolder, public ::testing::WithParamInterface<UsageCase> {
  protected:
    // Adds a session without its extension, a dangling symbolic link to x.pdf, a link to a session
    // file, and two hard-linked names of one file.
    void SetUp() override {
        ClassFolder::SetUp();
        // A session file saved without its extension.
        ASSERT_TRUE(
            QFile::copy(inClass(QStringLiteral("a-vidal.tlx")), path(QStringLiteral("copia"))));
        // Second names: one for an output that does not exist yet, one for a session file.
        ASSERT_TRUE(QFile::link(path(QStringLiteral("x.pdf")), path(QStringLiteral("enllac.csv"))));
        ASSERT_TRUE(QFile::link(inClass(QStringLiteral("a-vidal.tlx")),
                                path(QStringLiteral("informe.csv"))));
        // Two names of one file, one a hard link of the other.
        writeFile(path(QStringLiteral("dur.csv")), "resum anterior\r\n");
        ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("dur.csv"))).constData(),
                         QFile::encodeName(path(QStringLiteral("dur2.csv"))).constData()),
                  0);
    }
};

TEST_P(UsageError, ExitsWithTwoAndTheUsageTextAndWritesNothing) {
    const QString good = inClass(QStringLiteral("a-vidal.tlx"));
    const QByteArray goodBytes = contentsOf(good);
    const QByteArray copyBytes = contentsOf(path(QStringLiteral("copia")));
    // Listed so any new entry after the run is caught.
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList arguments;
    for (QString argument : GetParam().arguments)
        arguments << argument.replace(QStringLiteral("{good}"), good)
                         .replace(QStringLiteral("{dir}"), dir_.path());

    const Finished run = runTool(arguments);

    // Exit 2, nothing on standard output, the message and the usage on standard error.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"Ús: duruvu-informe")) << run.err.toStdString();
    EXPECT_EQ(contentsOf(good), goodBytes);
    EXPECT_EQ(contentsOf(path(QStringLiteral("copia"))), copyBytes);
    // No input changes and no entry is added.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// Outputs are checked by what they name, not by text: ".." is resolved, a link or hard link is its
// target, "-" and /dev/stdout are one stream, and a .tlx ending in any case is refused even for a
// file that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    ::testing::Values(
        UsageCase{"NoFile", {}, "no s'ha indicat cap arxiu ni carpeta"},
        UsageCase{"NoFileOnlyAnOutput", {"--pdf", "{dir}/x.pdf"}, "no s'ha indicat cap arxiu"},
        UsageCase{
            "UnknownOption", {"--pdff", "{dir}/x.pdf", "{good}"}, "opció desconeguda: --pdff"},
        UsageCase{
            "OptionWithoutValue", {"{good}", "--pdf"}, "falta l'arxiu de sortida després de --pdf"},
        UsageCase{"OptionFollowedByOption",
                  {"--csv", "--pdf", "{dir}/x.pdf", "{good}"},
                  "falta l'arxiu de sortida després de --csv"},
        UsageCase{"OptionGivenTwice",
                  {"--csv", "{dir}/a.csv", "--csv={dir}/b.csv", "{good}"},
                  "només es pot donar una vegada"},
        UsageCase{"OutputLinkedToTheOtherOutput",
                  {"--pdf", "{dir}/x.pdf", "--csv", "{dir}/enllac.csv", "{good}"},
                  "--pdf i --csv han de ser arxius diferents"},
        UsageCase{"OutputLinkedToASessionFile",
                  {"--csv", "{dir}/informe.csv", "{good}"},
                  "no s'escriu mai sobre un arxiu de sessió"},
        UsageCase{"OutputNamedLikeASessionFileInCapitals",
                  {"--csv", "{dir}/classe.TLX", "{good}"},
                  "no s'escriu mai sobre un arxiu de sessió"},
        UsageCase{"OutputNamedLikeASessionFileInMixedCase",
                  {"--pdf={dir}/classe.tLx", "{good}"},
                  "no s'escriu mai sobre un arxiu de sessió"},
        UsageCase{"OutputOverASessionFile",
                  {"--csv", "{good}", "{good}"},
                  "no s'escriu mai sobre un arxiu de sessió"},
        UsageCase{"OutputOverAnInput",
                  {"--csv", "{dir}/classe/../copia", "{dir}/copia"},
                  "és un dels arxius que es llegeixen"},
        UsageCase{"ElementsOverTheClassCsv",
                  {"--csv", "{dir}/x.csv", "--elements", "{dir}/x.csv", "{good}"},
                  "--csv i --elements han de ser arxius diferents"},
        UsageCase{"SummaryOverTheReports",
                  {"--resum={dir}/x.pdf", "--pdf", "{dir}/x.pdf", "{good}"},
                  "--pdf i --resum han de ser arxius diferents"},
        UsageCase{"SummaryOverASessionFile",
                  {"--resum", "{good}", "{good}"},
                  "no s'escriu mai sobre un arxiu de sessió"},
        UsageCase{"HardLinkedOutputs",
                  {"--csv", "{dir}/dur.csv", "--elements", "{dir}/dur2.csv", "{good}"},
                  "--csv i --elements han de ser arxius diferents"},
        UsageCase{"BothOnStandardOutput",
                  {"--csv", "-", "--elements", "/dev/stdout", "{good}"},
                  "--csv i --elements han de ser arxius diferents"},
        UsageCase{"SameOutputTwice",
                  {"--pdf", "{dir}/x", "--csv", "{dir}/x", "{good}"},
                  "han de ser arxius diferents"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Both the Catalan and the English names, each to standard output with exit 0.
TEST(InformeTool, HelpAndVersionGoToStandardOutput) {
    for (const char* option : {"--ajuda", "--help"}) {
        const Finished run = runTool({QString::fromLatin1(option)});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_TRUE(run.out.startsWith(u"Ús: duruvu-informe")) << option;
    }
    for (const char* option : {"--versio", "--version"}) {
        const Finished run = runTool({QString::fromLatin1(option)});
        EXPECT_EQ(run.status, 0) << option;
        // The version comes from the build's DURUVU_VERSION.
        EXPECT_EQ(run.out, QStringLiteral("duruvu-informe " DURUVU_VERSION "\n")) << option;
    }
}

// With no output option the pages go to the printer in name order, each equal to buildReport for
// the same record with the flag from savedSessionHasTimeLine.
TEST_F(ClassFolder, PrintsEachSessionInNameOrder) {
    RecordingPrinter printer(true);
    const Finished run = runInProcess({classFolder()}, printer);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(toolLines(run.err).size(), 1) << run.err.toStdString();
    ASSERT_EQ(printer.pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SessionRecord record = recordOf(pupils()[i]);
        EXPECT_EQ(printer.pages[i], buildReport(record, savedSessionHasTimeLine(record))) << i;
    }
}

// A failing printer makes the run exit 1 with a message for the file.
TEST_F(ClassFolder, APrinterThatFailsIsReportedForEachFile) {
    RecordingPrinter printer(false);
    const QString good = inClass(QStringLiteral("a-vidal.tlx"));
    const Finished run = runInProcess({good}, printer);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(toolLines(run.err),
              QStringList{"duruvu-informe: " + good +
                          ": no s'ha pogut imprimir (no hi ha impressora o s'ha refusat la "
                          "feina)"});
}

}  // namespace
}  // namespace duruvu
