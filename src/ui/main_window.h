// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "drill/drill.h"
#include "report/report.h"
#include "ui/command_buttons.h"
#include "ui/dialogs.h"
#include "ui/time_limit_box.h"
#include "ui/window_layout.h"

class QCloseEvent;
class QPaintEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace duruvu {

class AboutView;
class ExerciseGrid;
class ReportPrinter;
class SettingsPanel;
class StatisticsBox;

// The current date and time; the program reads the system clock, tests fix it.
using NowSource = std::function<QDateTime()>;

// The main window: the settings, the time-limit box, the exercise grid or the about view in its
// place, the statistics box and the command buttons, with the credit bar along the bottom. It
// asks the pupil's questions, turns presses and ticks into steps of the drill, then shows the
// drill's state. Only whether the about view stands in the grid's place is its own.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    MainWindow(MessageBoxes& boxes, FileChooser& chooser, ReportPrinter& printer,
               UniformSource uniform, NowSource now, QWidget* parent = nullptr);
    ~MainWindow() override;

    // One second of the session clock; tests call it instead of waiting for the timer.
    void tick();

    const Drill& drill() const { return drill_; }
    const Session& session() const { return drill_.session(); }
    const Countdown& countdown() const { return drill_.countdown(); }
    const std::string& studentLine() const { return drill_.studentLine(); }
    bool sessionStarted() const { return drill_.phase() != Phase::Settings; }
    bool futureDateConfirmed() const { return futureDateConfirmed_; }
    bool aboutViewShown() const { return aboutView_; }
    bool clockRunning() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createParts();
    void layOut();
    WindowParts parts() const;
    void placeOnItsScreen();
    void arrangeForSession();
    void connectControls();
    void setKeyboardOrder();

    // Brings every widget in line with the drill.
    void refresh();
    void showSettings();
    void showWorkArea();
    void showCommands(const AllowedActions& allowed);
    void focusPrintWhenOffered(bool offered);
    void runClockIfDue();

    void onCommand(Command command);
    void startSession();
    void correctAnswers();
    void endEarly();
    void timeOut();
    void toggleAboutView();
    void setLimitTicked(bool ticked);
    void stepTimeLimit(TimeStep step);
    void dateEdited();
    void printSession();
    void saveSession();
    void printSavedSession();
    void printPage(const ReportPage& page);

    bool isLaterThanToday(const QString& dateText) const;
    QString todayText() const;

    MessageBoxes& boxes_;
    FileChooser& chooser_;
    ReportPrinter& printer_;
    UniformSource uniform_;
    NowSource now_;

    Drill drill_;
    bool futureDateConfirmed_ = false;
    bool aboutView_ = false;
    bool exitConfirmed_ = false;
    bool workViewArranged_ = false;
    bool rowsScheduled_ = false;
    bool placedInItsFrame_ = false;
    bool printOffered_ = false;

    QWidget* content = nullptr;           // the page every part stands on
    QLabel* presentationLabel = nullptr;  // lblPresentacio
    SettingsPanel* settings = nullptr;
    TimeLimitBox* timeLimitBox = nullptr;
    ExerciseGrid* exerciseGrid = nullptr;
    AboutView* aboutView = nullptr;
    StatisticsBox* statisticsBox = nullptr;
    CommandButtons* commands = nullptr;
    QPushButton* creditBar = nullptr;  // cmdAutor
    QTimer* sessionClock = nullptr;    // crono
};

}  // namespace duruvu
