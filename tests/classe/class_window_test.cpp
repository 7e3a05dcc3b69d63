// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window pressed as a teacher presses it: its real buttons, table header and
// filter box, found by object name, with the folder dialog, the save dialog, the printer and
// the desktop's opener answered by the test. What it writes is set beside what the built tool
// writes for the same folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "classe/class_window.h"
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

const std::vector<MadeSession> kClass = {
    {"n2.tlx", "nuria  puig", "14/03/2024", 25, 41}, {"n1.tlx", "Núria Puig", "02/03/2024", 20, 41},
    {"o.tlx", "Òscar Mas", "1/03/2024", 41, 41},     {"a.tlx", "Àlex Roig", "20/02/2024", 30, 41},
    {"z.tlx", "Zoe Vidal", "5/03/2024", 5, 10},      {"r.tlx", "Oriol Pla", "9/01/2024", 12, 41},
};

void writeSession(const QString& path, const MadeSession& made) {
    const Bytes bytes = made::tlxBytes(
        made::session(made.name, made.date, made.rightCount, made.total, made::TimeSpent{3, 7}));
    writeFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size())));
}

// What the scripted desktop was asked and answers.
struct ScriptedDesktop {
    QString folder;      // the folder dialog's answer
    QString startShown;  // where the folder dialog was asked to start
    QString savePath;    // the save dialog's answer
    QString printPdf;    // the printer set up to write here; empty: the print dialog cancelled
    std::vector<QUrl> opened;
    QStringList asked;  // the dialogs shown: the save dialogs by their captions

    classe::Desktop desktop() {
        return {[this](QWidget*, const QString& start) {
                    startShown = start;
                    asked << QStringLiteral("carpeta");
                    return folder;
                },
                [this](QWidget*, const QString& caption, const QString&, const QString&) {
                    asked << caption;
                    return savePath;
                },
                [this](QWidget*, QPrinter& printer) {
                    asked << QStringLiteral("impressora");
                    if (printPdf.isEmpty()) return false;
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(printPdf);
                    return true;
                },
                [this](const QUrl& url) {
                    opened.push_back(url);
                    return true;
                }};
    }
};

template <typename Widget>
Widget* child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class ClassWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("classe")));
        for (const MadeSession& made : kClass) writeSession(inClass(made.file), made);
        writeFile(inClass(QStringLiteral("dolent.tlx")), "Aixo no es una sessio\r\n");
        window_.resize(1000, 700);
        window_.show();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString classFolder() const { return path(QStringLiteral("classe")); }
    QString inClass(const QString& name) const { return classFolder() + u'/' + name; }

    void press(const char* name) {
        auto* button = child<QPushButton>(window_, name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Presses the open button on the folder and waits until the reading has finished.
    void openThroughTheDialog(const QString& folder) {
        desktop_.folder = folder;
        press("obreCarpeta");
        auto* cancel = child<QPushButton>(window_, "cancella");
        ASSERT_TRUE(QTest::qWaitFor([cancel] { return !cancel->isVisible(); }, 60000));
    }

    QTableView* table() { return child<QTableView>(window_, "taulaSessions"); }

    QStringList column(int number) {
        QStringList texts;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, number).data().toString();
        return texts;
    }

    void clickHeader(int section) {
        QHeaderView* header = table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir dir_;
    ScriptedDesktop desktop_;
    classe::ClassWindow window_{desktop_.desktop()};
};

TEST_F(ClassWindowTest, ReadsTheFolderSortsAndFiltersTheSessions) {
    openThroughTheDialog(classFolder());
    EXPECT_EQ(column(1), (QStringList{"Àlex Roig", "Núria Puig", "nuria  puig", "Òscar Mas",
                                      "Oriol Pla", "Zoe Vidal"}));
    const auto* unreadable = child<QListWidget>(window_, "noLlegits");
    ASSERT_EQ(unreadable->count(), 1);
    EXPECT_EQ(unreadable->item(0)->text(),
              inClass(QStringLiteral("dolent.tlx")) + ": no és un arxiu de sessió");

    clickHeader(1);  // already by number; names now, in Catalan order
    // Accents weigh less than letters, and an unaccented letter comes first.
    EXPECT_EQ(column(1), (QStringList{"Àlex Roig", "nuria  puig", "Núria Puig", "Oriol Pla",
                                      "Òscar Mas", "Zoe Vidal"}));
    clickHeader(5);  // marks as numbers: as texts 10 would come first
    EXPECT_EQ(column(5), (QStringList{"2'93", "4'88", "5", "6'1", "7'32", "10"}));
    clickHeader(2);  // dates as days, not as texts
    EXPECT_EQ(column(2), (QStringList{"9/01/2024", "20/02/2024", "1/03/2024", "02/03/2024",
                                      "5/03/2024", "14/03/2024"}));

    QTest::keyClicks(child<QLineEdit>(window_, "filtreNom"), QStringLiteral("NURIA  pu"));
    EXPECT_EQ(column(1), (QStringList{"Núria Puig", "nuria  puig"}));
}

// The tool's output for the same folder, written by the built program.
QByteArray toolOutput(const QString& option, const QString& path, const QString& folder) {
    const testing::ToolResult run = testing::runTool(kTool, {option, path, folder});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();  // dolent.tlx
    return contentsOf(path);
}

// Every page's words, blank runs made single.
QString documentText(const QString& pdf) {
    return testing::runTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .out.simplified();
}

struct SaveCase {
    const char* button;
    const char* option;
    const char* file;
    bool pdf;
};

class SaveButton : public ClassWindowTest, public ::testing::WithParamInterface<SaveCase> {};

// Byte for byte the tool's CSV; the PDF's text the tool's. Then the offer to open it hands the
// file to the desktop.
TEST_P(SaveButton, WritesWhatTheToolWritesAndOffersToOpenIt) {
    openThroughTheDialog(classFolder());
    const QString written = path(QStringLiteral("finestra-") + GetParam().file);
    const QString byTool = path(QStringLiteral("eina-") + GetParam().file);
    desktop_.savePath = written;
    press(GetParam().button);
    const QByteArray expected = toolOutput(GetParam().option, byTool, classFolder());
    ASSERT_FALSE(expected.isEmpty());
    if (GetParam().pdf) {
        EXPECT_EQ(documentText(written), documentText(byTool));
        EXPECT_EQ(testing::pdfInfo(written).pages, testing::pdfInfo(byTool).pages);
    } else {
        EXPECT_EQ(contentsOf(written), expected);
    }
    EXPECT_EQ(child<QLabel>(window_, "resultat")->text(), "S'ha desat " + written + ".");
    press("obreResultat");
    ASSERT_EQ(desktop_.opened.size(), 1u);
    EXPECT_EQ(desktop_.opened.front(), QUrl::fromLocalFile(written));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SaveButton,
    ::testing::Values(SaveCase{"desaResum", "--resum", "resum.pdf", true},
                      SaveCase{"desaTaula", "--csv", "classe.csv", false},
                      SaveCase{"desaElements", "--elements", "elements.csv", false},
                      SaveCase{"desaProgres", "--progres", "progres.csv", false}),
    [](const auto& testCase) { return std::string(testCase.param.button); });

TEST_F(ClassWindowTest, PrintsEveryReportAsTheToolWritesThem) {
    openThroughTheDialog(classFolder());
    desktop_.printPdf = path(QStringLiteral("impres.pdf"));
    press("imprimeixInformes");
    const QString byTool = path(QStringLiteral("eina.pdf"));
    toolOutput(QStringLiteral("--pdf"), byTool, classFolder());
    EXPECT_EQ(testing::pdfInfo(desktop_.printPdf).pages, static_cast<int>(kClass.size()));
    EXPECT_EQ(documentText(desktop_.printPdf), documentText(byTool));
}

// A refusal of the tool's comes back in the tool's words, and the old file stays.
TEST_F(ClassWindowTest, RefusesToWriteOverASessionFile) {
    openThroughTheDialog(classFolder());
    desktop_.savePath = inClass(QStringLiteral("n1.tlx"));
    const QByteArray before = contentsOf(desktop_.savePath);
    press("desaTaula");
    EXPECT_EQ(child<QLabel>(window_, "resultat")->text(),
              "No s'ha desat: no es pot escriure " + desktop_.savePath +
                  ": no s'escriu mai sobre un arxiu de sessió");
    EXPECT_EQ(contentsOf(desktop_.savePath), before);
    EXPECT_FALSE(child<QPushButton>(window_, "obreResultat")->isVisible());
}

// Every action from the keyboard: Alt and the underlined letter.
TEST_F(ClassWindowTest, EveryActionAnswersItsMnemonic) {
    openThroughTheDialog(classFolder());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // With no window manager to give it, the window takes the keyboard itself.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    desktop_.asked.clear();
    desktop_.folder.clear();
    // A button's mnemonic presses it the way a click looks: the click comes a moment later.
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_T, Qt::Key_E, Qt::Key_G, Qt::Key_I, Qt::Key_O}) {
        const qsizetype before = desktop_.asked.size();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop_.asked.size() > before; }, 2000)) << key;
    }
    EXPECT_EQ(desktop_.asked,
              (QStringList{"Desa el resum de la classe", "Desa la taula de sessions",
                           "Desa els encerts i errors de cada element",
                           "Desa el progrés de cada alumne", "impressora", "carpeta"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(child<QLineEdit>(window_, "filtreNom")->hasFocus());
}

TEST_F(ClassWindowTest, OffersTheLastFolderNextTime) {
    openThroughTheDialog(classFolder());
    ScriptedDesktop second;
    classe::ClassWindow again(second.desktop());
    QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("obreCarpeta")), Qt::LeftButton);
    EXPECT_EQ(second.startShown, classFolder());
}

// The fixtures of the tool's tests and nodes a class folder should never hold: each is listed
// with the reason the tool gives, and the good sessions are shown.
TEST_F(ClassWindowTest, HostileFolderListsEachBadFileWithTheToolsReason) {
    const QString hostile = path(QStringLiteral("hostil"));
    ASSERT_TRUE(QDir().mkdir(hostile));
    for (const char* fixture : {"puntuacio_impossible.tlx", "sessio_tallada.tlx",
                                "sessio_sense_corregir.tlx", "sessio_acabada.tlx"}) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(DURUVU_FIXTURES "/") + fixture, hostile + u'/' + fixture));
    }
    ASSERT_TRUE(QDir().mkdir(hostile + "/carpeta.tlx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostile + "/canonada.tlx").constData(), 0600), 0);
    writeFile(hostile + "/buit.tlx", "");
    writeSession(hostile + "/bo.tlx", kClass.front());

    openThroughTheDialog(hostile);
    const testing::ToolResult run =
        testing::runTool(kTool, {"--csv", path(QStringLiteral("h.csv")), hostile});
    QStringList toolReasons;
    for (const QString& line : run.err.split(u'\n')) {
        if (line.startsWith(u"duruvu-informe: ")) toolReasons << line.mid(16);
    }
    QStringList windowReasons;
    const auto* unreadable = child<QListWidget>(window_, "noLlegits");
    for (int i = 0; i < unreadable->count(); ++i) windowReasons << unreadable->item(i)->text();
    EXPECT_GE(windowReasons.size(), 4);
    EXPECT_EQ(windowReasons, toolReasons);
    // The tool's CSV has its header and a row for each session the window shows.
    EXPECT_EQ(QString::fromUtf8(contentsOf(path(QStringLiteral("h.csv")))).count(u'\n') - 1,
              table()->model()->rowCount());
    EXPECT_GE(table()->model()->rowCount(), 1);
}

// Cancel halfway through a large folder: the reading stops, the class shown before stays, and
// the window reads the next folder as if nothing had happened.
TEST_F(ClassWindowTest, CancelInTheMiddleLeavesTheWindowUsable) {
    openThroughTheDialog(classFolder());
    const QString large = path(QStringLiteral("gran"));
    ASSERT_TRUE(QDir().mkdir(large));
    const QByteArray bytes = contentsOf(inClass(QStringLiteral("n1.tlx")));
    for (int i = 0; i < 4000; ++i)
        writeFile(large + QStringLiteral("/s%1.tlx").arg(i, 5, 10, QChar(u'0')), bytes);

    desktop_.folder = large;
    press("obreCarpeta");
    auto* progress = child<QProgressBar>(window_, "lectura");
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->value() > 0; }, 30000));
    ASSERT_LT(progress->value(), progress->maximum());
    press("cancella");
    EXPECT_FALSE(child<QPushButton>(window_, "cancella")->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(table()->model()->rowCount(), static_cast<int>(kClass.size()));
    EXPECT_TRUE(child<QPushButton>(window_, "desaTaula")->isEnabled());

    openThroughTheDialog(classFolder());
    EXPECT_EQ(table()->model()->rowCount(), static_cast<int>(kClass.size()));
    EXPECT_EQ(child<QListWidget>(window_, "noLlegits")->count(), 1);
}

}  // namespace
}  // namespace duruvu
