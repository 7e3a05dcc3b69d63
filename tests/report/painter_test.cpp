// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/painter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <ostream>

#include "pdf_tools.h"
#include "quiz/utf8.h"
#include "report_fixture.h"
#include "support/file_contents.h"
#include "support/small_disk.h"

namespace duruvu {
namespace {

using testing::contentsOf;
using testing::fixtureSession;
using testing::pdfInfo;
using testing::pdfText;
using testing::PdfWord;
using testing::pdfWords;

// Each test writes into its own temporary directory, which QTemporaryDir removes when the fixture
// is destroyed.
class ReportPdf : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes the fixture session's report as a PDF. The path is returned even on failure, so the
    // checks that follow fail on the missing file.
    QString writeFixture() {
        const QString file = path("informe.pdf");
        EXPECT_TRUE(writeReportPdf(file, {buildReport(fixtureSession(), true)}));
        return file;
    }

  private:
    QTemporaryDir dir_;
};

// Both sides are simplified, collapsing runs of blanks, so a record line's padded columns match
// the single spaces of the extracted text. A match must lie within one extracted line.
bool hasLineContaining(const QString& pageText, const std::string& printed) {
    const QString wanted = QString::fromStdString(printed).simplified();
    const QStringList lines = pageText.split('\n');
    return std::ranges::any_of(
        lines, [&](const QString& line) { return line.simplified().contains(wanted); });
}

// The page must be wider than it is high. The student line, headings, totals, mark, footer and
// every record line must each appear within a line of its text.
TEST_F(ReportPdf, HoldsTheWholeSessionOnOneLandscapePage) {
    const QString pdf = writeFixture();
    const testing::PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_GT(info.width, info.height);

    const QString text = pdfText(pdf);
    const SessionRecord record = fixtureSession();
    std::vector<std::string> expected{
        record.studentLine,
        "Núm. Exercici Resposta Correcció | Núm. Exercici Resposta Correcció",
        "Temps invertit: 3 minuts i 25 segons",
        "Encerts sobre el total: 36/41 (87'8 %)",
        "NOTA: 8'78",
        "© Equip de desenvolupament de Duruvu (programari lliure, llicència GPL-3.0 o posterior)",
    };
    // Every record line, and so every exercise number from 1 to 41.
    expected.insert(expected.end(), record.recordLines.begin(), record.recordLines.end());
    // A failure prints the missing line and the whole extracted page.
    for (const std::string& line : expected)
        EXPECT_TRUE(hasLineContaining(text, line)) << line << "\n--- page:\n" << text.toStdString();
}

// The left x of every word whose text is exactly text, in the order pdfWords gives.
std::vector<double> leftEdgesOf(const std::vector<PdfWord>& words, const QString& text) {
    std::vector<double> edges;
    for (const PdfWord& word : words)
        if (word.text == text) edges.push_back(word.box.left());
    return edges;
}

TEST_F(ReportPdf, ColumnsLineUpUnderTheHeading) {
    const std::vector<PdfWord> words = pdfWords(writeFixture());
    // Heading, the line under it and the 21 record lines.
    const std::vector<double> bars = leftEdgesOf(words, "|");
    // All 23 bars must start within 0.3 pt of the first one, so the two halves stay aligned on
    // every line.
    ASSERT_EQ(bars.size(), 23u);
    for (double x : bars) EXPECT_NEAR(x, bars.front(), 0.3);

    const std::vector<double> headings = leftEdgesOf(words, "Correcció");
    ASSERT_EQ(headings.size(), 2u);
    const std::vector<double> marks = leftEdgesOf(words, "Correcte");
    ASSERT_FALSE(marks.empty());
    // Each Correcte must start under one of the two Correcció headings, in the left half or the
    // right half.
    for (double x : marks) {
        const double nearest = std::min(std::abs(x - headings[0]), std::abs(x - headings[1]));
        EXPECT_LT(nearest, 0.3) << "a \"Correcte\" at " << x << " is under no heading";
    }
}

enum class Ink { None, Black, Red, Blue };

// Names let a failed comparison print a readable colour instead of an enum value.
const char* nameOf(Ink ink) {
    switch (ink) {
        case Ink::Black:
            return "black";
        case Ink::Red:
            return "red";
        case Ink::Blue:
            return "blue";
        case Ink::None:
            break;
    }
    return "no ink";
}

// The strongest-coloured ink inside a box of the page, with pixels per point.
Ink inkIn(const QImage& image, const QRectF& box, double scale) {
    std::map<Ink, int> counts;
    // The box is in points. Scaling by pixels per point and aligning outward covers every pixel
    // the word touches; at 144 dpi the scale is 2.
    const QRect pixels = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Boxes near the edge may reach past the image.
            if (!image.valid(x, y)) continue;
            const QColor c = image.pixelColor(x, y);
            const bool low[3] = {c.red() < 100, c.green() < 100, c.blue() < 100};
            // A pixel falls into at most one class, since black needs red below 100 and red needs
            // it above 160. Light pixels, such as antialiased edges, fall into none.
            if (low[0] && low[1] && low[2]) ++counts[Ink::Black];
            if (c.red() > 160 && low[1] && low[2]) ++counts[Ink::Red];
            if (c.blue() > 160 && low[0] && low[1]) ++counts[Ink::Blue];
        }
    }
    const auto most = std::ranges::max_element(
        counts, [](const auto& a, const auto& b) { return a.second < b.second; });
    // Fewer than three classified pixels count as no ink. On a tie, max_element keeps the first
    // largest in map order, which follows the enum: Black, then Red, then Blue.
    return most == counts.end() || most->second < 3 ? Ink::None : most->first;
}

// Takes the first match. The pointer refers into words and holds only while that vector lives
// unchanged.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    const auto it = std::ranges::find_if(words, [&](const PdfWord& w) { return w.text == text; });
    return it == words.end() ? nullptr : &*it;
}

TEST_F(ReportPdf, WrongHalvesAreRedAndTheMarkIsBlue) {
    const QString pdf = writeFixture();
    constexpr int kDpi = 144;
    // Rendered at 144 dpi, so each PDF point is two pixels.
    const QImage image = testing::pdfImage(pdf, path("pagina"), kDpi);
    ASSERT_FALSE(image.isNull());
    const std::vector<PdfWord> words = pdfWords(pdf);

    const std::vector<std::pair<QString, Ink>> cases{
        {"Núria", Ink::Black}, {"Arsènic", Ink::Red},   // line 3: left wrong
        {"Mg", Ink::Black},    {"Beril·li", Ink::Red},  // line 3 right; line 5: both wrong
        {"Mercuri", Ink::Red}, {"Cadmi", Ink::Black},   // line 8: right wrong
        {"Or", Ink::Red},      {"Hidrogen", Ink::Red},  // line 21 wrong
        {"NOTA:", Ink::Black}, {"8'78", Ink::Blue},     // the mark of 878
        {"Temps", Ink::Black}, {"(programari", Ink::Blue},
    };
    // ASSERT stops at the first word missing from the page, since its box is needed.
    for (const auto& [text, ink] : cases) {
        const PdfWord* word = findWord(words, text);
        ASSERT_NE(word, nullptr) << text.toStdString() << " is not on the page";
        EXPECT_EQ(nameOf(inkIn(image, word->box, kDpi / 72.0)), nameOf(ink)) << text.toStdString();
    }

    // Both halves of line 5 are wrong, yet its bar stays in the default colour.
    const PdfWord* wrongLeft = findWord(words, "Beril·li");
    ASSERT_NE(wrongLeft, nullptr);
    const auto bar = std::ranges::find_if(words, [&](const PdfWord& w) {
        return w.text == "|" && std::abs(w.box.center().y() - wrongLeft->box.center().y()) < 1;
    });
    ASSERT_NE(bar, words.end());
    EXPECT_EQ(nameOf(inkIn(image, bar->box, kDpi / 72.0)), nameOf(Ink::Black));
}

// Three reports that differ only in the student line must give three pages, each name on its own
// page only.
TEST_F(ReportPdf, HasOnePagePerReport) {
    const std::vector<std::string> names{"Anna Roca", "Biel Ferrer", "Carla Soler"};
    std::vector<ReportPage> pages;
    for (const std::string& name : names) {
        SessionRecord record = fixtureSession();
        record.studentLine = "Nom i cognoms: " + name;
        pages.push_back(buildReport(record, false));
    }
    const QString pdf = path("informes.pdf");
    ASSERT_TRUE(writeReportPdf(pdf, pages));
    EXPECT_EQ(pdfInfo(pdf).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        // Pages are numbered from 1.
        const QString text = pdfText(pdf, page);
        for (int other = 1; other <= 3; ++other) {
            const bool shown = text.contains(QString::fromStdString(names[other - 1]));
            EXPECT_EQ(shown, other == page) << "page " << page << ", " << names[other - 1];
        }
    }
}

// Writes beyond the limit fail as on a full disk.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the soft limit drops, so a write past the limit fails with an
    // error instead of ending the process. The hard limit is left as it was.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit first, then the handler, the reverse of the constructor's order.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Copying is deleted so the saved limit and handler are restored only once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Word heights on the line of each word that reads `text`, in page order.
std::vector<double> heightsOf(const std::vector<PdfWord>& words, const QString& text) {
    std::vector<double> heights;
    for (const PdfWord& word : words)
        if (word.text == text) heights.push_back(word.box.height());
    return heights;
}

// A name of 1,200 characters and an answer of 200: the lines that do not fit are cut at the
// page's edge, and every line keeps the type size it has on an ordinary page.
TEST_F(ReportPdf, OverlongLinesAreCutAtTheEdgeAndKeepTheirTypeSize) {
    // A 1,200-letter name, and 200 letters inserted into the first record line at the place
    // byteOffset gives for 23.
    SessionRecord longOne = fixtureSession();
    longOne.studentLine = "Nom i cognoms: " + std::string(1200, 'M') + "  Data: 14/03/2024";
    std::string& line = longOne.recordLines[0];
    line.insert(byteOffset(line, 23), std::string(200, 'R'));
    const QString ordinaryPdf = writeFixture();
    const QString longPdf = path("llarg.pdf");
    ASSERT_TRUE(writeReportPdf(longPdf, {buildReport(longOne, true)}).ok());

    const std::vector<PdfWord> ordinary = pdfWords(ordinaryPdf);
    const std::vector<PdfWord> cut = pdfWords(longPdf);
    // The table (10 pt), the student line (12 pt) and the mark (16 pt).
    for (const QString& text : {QStringLiteral("|"), QStringLiteral("Correcte"),
                                QStringLiteral("cognoms:"), QStringLiteral("NOTA:")}) {
        const std::vector<double> expected = heightsOf(ordinary, text);
        const std::vector<double> actual = heightsOf(cut, text);
        ASSERT_FALSE(expected.empty()) << text.toStdString();
        // The line with the long answer loses its "|" and its marks past the edge.
        EXPECT_GE(actual.size() + 2, expected.size()) << text.toStdString();
        // Every remaining word keeps the height it has on the ordinary page, within 0.05 pt,
        // because the page is cut, not shrunk.
        for (const double height : actual)
            EXPECT_NEAR(height, expected.front(), 0.05) << text.toStdString();
    }
    EXPECT_NEAR(heightsOf(cut, "|").front(), 10, 2) << "the table is no longer 10 pt";

    const double pageWidth = pdfInfo(longPdf).width;
    double right = 0;
    qsizetype printedLetters = 0;
    for (const PdfWord& word : cut) {
        right = std::max(right, word.box.right());
        // Counts the letters in words made only of M, which are the visible part of the long name.
        if (word.text.startsWith(u'M') && word.text.count(u'M') == word.text.size())
            printedLetters += word.text.size();
    }
    // Nothing passes the page's right edge, yet some word reaches past 90 % of its width.
    EXPECT_LE(right, pageWidth);
    EXPECT_GT(right, pageWidth * 0.9) << "the long lines reach the edge";
    // More than 60 letters of the name show, but fewer than all 1,200.
    EXPECT_GT(printedLetters, 60);
    EXPECT_LT(printedLetters, 1200);
}

// Each case starts a subfolder holding an earlier file. A failed write must report the given text,
// leave that file's bytes untouched and leave no other file, hidden ones included.
TEST_F(ReportPdf, FailedWriteLeavesWhatWasThere) {
    const std::vector<ReportPage> onePage{buildReport(fixtureSession(), true)};
    const QByteArray earlier = "informe d'abans";
    struct Case {
        const char* name;
        std::function<WriteResult(const QString& target)> write;
        const char* failure;
    };
    const std::vector<Case> cases{
        {"file size limit",
         [&](const QString& target) {
             // The limit holds only while this lambda runs, so reading and listing the folder
             // afterwards are not limited. 2048 bytes is more than the earlier file and, as the
             // case expects, too little for the PDF.
             const FileSizeLimit limit(2048);
             return writeReportPdf(target, onePage);
         },
         "l'arxiu supera la mida màxima permesa"},
        {"no pages", [&](const QString& target) { return writeReportPdf(target, {}); },
         "no hi ha cap informe per escriure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir folder(path(c.name));
        ASSERT_TRUE(folder.mkpath("."));
        const QString target = folder.filePath("informe.pdf");
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();

        // failure is compared as exact text, so these messages must match what writeReportPdf
        // returns.
        EXPECT_EQ(c.write(target).failure, c.failure);
        EXPECT_EQ(contentsOf(target), earlier);
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"informe.pdf"});
    }
}

TEST_F(ReportPdf, FullDiskLeavesWhatWasThere) {
    // A 256 KiB disk; the test is skipped, with the reason, when it cannot be mounted.
    testing::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNotMounted().toStdString();
    QDir folder(disk.filePath("informes"));
    ASSERT_TRUE(folder.mkpath("."));
    const QString target = folder.filePath("informe.pdf");
    const QByteArray earlier = "informe d'abans";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    // The earlier file is written before filling, so only the new PDF lacks room.
    ASSERT_TRUE(disk.fill());

    // Three pages, so the write needs more room than is left.
    const std::vector<ReportPage> pages(3, buildReport(fixtureSession(), true));
    EXPECT_EQ(writeReportPdf(target, pages).failure, "no queda espai al disc");
    EXPECT_EQ(contentsOf(target), earlier);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"informe.pdf"});
}

// Writing into a folder that does not exist fails and creates no part of the path.
TEST_F(ReportPdf, MissingFolderIsAFailure) {
    const QString target = path("no/existeix/informe.pdf");
    EXPECT_FALSE(writeReportPdf(target, {buildReport(fixtureSession(), true)}));
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

// widthLimits tells which side of the area the report should nearly fill after shrinking to fit.
struct FitCase {
    const char* name;
    QRect area;
    bool widthLimits;
};

// Lets gtest print a case by its name.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportFit : public ::testing::TestWithParam<FitCase> {};

// Paper narrower than the table, as letter size on some printers: shrink, never cut.
TEST_P(ReportFit, ShrinksToTheAreaWithoutCuttingAnything) {
    const QRect area = GetParam().area;
    // The image is 40 pixels larger than the area's right and bottom, so any ink drawn outside the
    // area would show.
    QImage image(area.right() + 40, area.bottom() + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends at the closing brace, which finishes the drawing before the pixels are
        // read.
        QPainter painter(&image);
        paintReport(painter, area, buildReport(fixtureSession(), true));
    }
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            // Any non-white pixel outside the area fails at once.
            ASSERT_TRUE(area.contains(x, y)) << "ink outside the area at " << x << ", " << y;
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // For Narrow, right() is 30 + 300 - 1 = 329, so ink must pass 329 - 15 = 314. For Low,
    // bottom() is 20 + 250 - 1 = 269, so ink must pass 269 - 12 = 257.
    if (GetParam().widthLimits)
        EXPECT_GT(right, area.right() - area.width() / 20);
    else
        EXPECT_GT(bottom, area.bottom() - area.height() / 20);
}

INSTANTIATE_TEST_SUITE_P(Areas, ReportFit,
                         ::testing::Values(FitCase{"Narrow", QRect(30, 20, 300, 300), true},
                                           FitCase{"Low", QRect(30, 20, 600, 250), false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace duruvu
