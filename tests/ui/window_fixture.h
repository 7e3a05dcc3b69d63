// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under test with scripted boxes, chooser and printer, and the helpers the
// window's test programs share.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/session_file.h"
#include "quiz/catalogue.h"
#include "report/painter.h"
#include "report/printer.h"
#include "support/file_contents.h"
#include "support/scripted_boxes.h"
#include "ui/about_view.h"
#include "ui/main_window.h"
#include "ui/texts.h"

namespace duruvu::testing {

inline const QDateTime kNow(QDate(2026, 3, 7), QTime(10, 15));

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps every page it is given; a failing printer prints nothing. Given a PDF path, it also
// paints each page there through the report's painter, so a page that cannot be painted fails.
class RecordingPrinter final : public ReportPrinter {
  public:
    std::vector<ReportPage> pages;
    bool works = true;
    QString pdfPath;
    bool print(const std::vector<PrintOp>& page) override {
        if (!works) return false;
        if (!pdfPath.isEmpty() && !writeReportPdf(pdfPath, {page})) return false;
        pages.push_back(page);
        return true;
    }
};

// Where a pupil clicks a control: a check box or an option on its indicator, a button in its
// middle.
inline QPoint clickPoint(QAbstractButton* control) {
    const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
    if (!check && !qobject_cast<QRadioButton*>(control)) return control->rect().center();
    QStyleOptionButton option;
    option.initFrom(control);
    return control->style()
        ->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                         &option, control)
        .center();
}

// Clicks the button, check box or option named `name` with the mouse, as a pupil would: only
// when it is there, shown and enabled.
inline ::testing::AssertionResult press(const QWidget& window, const QString& name) {
    auto* control = window.findChild<QAbstractButton*>(name);
    if (!control) return ::testing::AssertionFailure() << "no control " << name.toStdString();
    if (!control->isVisibleTo(&window)) {
        return ::testing::AssertionFailure() << name.toStdString() << " is hidden";
    }
    if (!control->isEnabled()) {
        return ::testing::AssertionFailure() << name.toStdString() << " is greyed";
    }
    QTest::mouseClick(control, Qt::LeftButton, {}, clickPoint(control));
    return ::testing::AssertionSuccess();
}

// Draws 1, 2, ..., 41 for the order, so that row i asks catalogue entry i + 1, then cycles:
// the first twenty kind draws give symbols, the next ones names.
inline UniformSource catalogueOrder() {
    return [k = 0]() mutable { return ((k++ % kElementCount) + 0.5) / kElementCount; };
}

// A control a test needs and cannot find fails that test there and then, instead of crashing
// the program later on a null pointer.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Public, so that tables of cases can drive the window through it.
class MainWindowTest : public ::testing::Test {
  public:
    ScriptedBoxes boxes;
    ScriptedChooser chooser;
    RecordingPrinter printer;
    std::unique_ptr<MainWindow> window = newWindow();

    std::unique_ptr<MainWindow> newWindow() {
        return std::make_unique<MainWindow>(boxes, chooser, printer, catalogueOrder(),
                                            [] { return kNow; });
    }

    template <typename T = QWidget>
    T* child(const QString& name) const {
        T* widget = window->findChild<T*>(name);
        if (!widget) throw MissingControl("no control " + name.toStdString());
        return widget;
    }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QLabel* lblP(int i) const { return label(QStringLiteral("lblP(%1)").arg(i)); }
    QLabel* lblC(int i) const { return label(QStringLiteral("lblC(%1)").arg(i)); }
    QComboBox* ComboR(int i) const { return child<QComboBox>(QStringLiteral("ComboR(%1)").arg(i)); }
    bool shown(const QString& name) const { return child(name)->isVisibleTo(window.get()); }
    bool activeLook(const QString& name) const {
        return button(name)->property("look").toString() == QStringLiteral("active");
    }
    QString expected(int row) const { return qs(window->session().rows()[row].expected); }

    void click(const QString& name) { EXPECT_TRUE(press(*window, name)); }
    // The window on screen as a pupil first sees it, with the rows it makes after its first paint.
    void showUntilTheRowsAreMade() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return window->findChild<QComboBox*>(QStringLiteral("ComboR(40)")); }, 5000));
    }
    void tickLimit() {
        ASSERT_FALSE(child<QCheckBox>(QStringLiteral("Check11"))->isChecked());
        click(QStringLiteral("Check11"));
    }
    void start(const QString& option = QStringLiteral("Option1")) {
        child<QLineEdit>(QStringLiteral("txtNom"))->setText(QStringLiteral("Anna Puig"));
        if (!child<QRadioButton>(option)->isChecked()) click(option);
        click(QStringLiteral("cmdComençar"));
        ASSERT_TRUE(window->sessionStarted());
    }
    void answer(int row, const QString& text) { ComboR(row)->setEditText(text); }
    // Answers rows 0 .. count - 1, the first `right` of them with the expected answer.
    void answerRows(int count, int right) {
        for (int i = 0; i < count; ++i) answer(i, i < right ? expected(i) : QStringLiteral("Zn?"));
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) window->tick();
    }
};

inline QString pageText(const ReportPage& page) {
    QString text;
    for (const PrintOp& op : page) {
        if (op.kind == PrintOp::Kind::Print) text += qs(op.text);
    }
    return text;
}

inline QByteArray asQBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

class SessionFilesTest : public MainWindowTest {
  public:
    QTemporaryDir dir;

    QString inDir(const QString& name) const { return dir.filePath(name); }
    // Ten rows answered, seven of them right, then the session ended early.
    void playAndEnd() {
        start();
        answerRows(10, 7);
        boxes.answers = {BoxAnswer::Yes};
        click(QStringLiteral("cmdStop"));
        boxes.boxes.clear();
    }
    void saveAs(const QString& path) {
        chooser.answers.push_back(path);
        click(QStringLiteral("cmdSave"));
    }
    void open(const QString& path) {
        chooser.answers.push_back(path);
        click(QStringLiteral("cmdOpen"));
    }
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files); }
};

inline SessionRecord sampleRecord() {
    SessionRecord record;
    record.studentLine = "Nom i cognoms: Anna" + std::string(63, ' ') + "  Data: 7/3/2026";
    for (std::string& line : record.recordLines) line = "linia\r\n";
    record.timeSpentText = "  Temps invertit:  30 segons            ";
    record.rightCount = 3;
    record.correctedCount = 4;
    record.permil = 750;
    return record;
}

}  // namespace duruvu::testing
