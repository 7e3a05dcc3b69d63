// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "clock/countdown.h"
#include "clock/time_limit.h"
#include "files/session_record.h"
#include "quiz/catalogue.h"
#include "quiz/session.h"
#include "report/report.h"
#include "ui/command_buttons.h"
#include "ui/dialogs.h"
#include "ui/time_limit_box.h"

class QCloseEvent;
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
// turns the pupil's presses and the clock's ticks into steps of the session, then shows it.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    MainWindow(MessageBoxes& boxes, FileChooser& chooser, ReportPrinter& printer,
               UniformSource uniform, NowSource now, QWidget* parent = nullptr);
    ~MainWindow() override;

    // One second of the session clock; tests call it instead of waiting for the timer.
    void tick();

    const Session& session() const { return session_; }
    const Countdown& countdown() const { return clock_; }
    TimeLimit timeLimit() const { return limit_; }
    const Ordre& drawOrder() const { return order_; }
    const std::string& studentLine() const { return studentLine_; }
    bool futureDateConfirmed() const { return futureDateConfirmed_; }
    bool aboutViewShown() const { return aboutView_; }
    bool sessionStarted() const { return sessionStarted_; }
    bool clockRunning() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createParts();
    void layOut();
    void connectControls();
    void setKeyboardOrder();

    // Brings every widget in line with the session.
    void refresh();
    void showCommands();
    void showWorkArea();
    void runClockIfDue();

    void onCommand(Command command);
    void startSession();
    void correctAnswers();
    void endEarly();
    void endSession();
    void timeOut();
    void toggleAboutView();
    void swapCreditsInTabOrder();
    void setLimitTicked(bool ticked);
    void stepTimeLimit(TimeStep step);
    void dateEdited();
    void rebuildStudentLine();
    void exitIfConfirmed();
    void printSession();
    void saveSession();
    void printSavedSession();
    void printPage(const ReportPage& page);

    SessionRecord sessionRecord() const;
    bool isLaterThanToday(const QString& dateText) const;
    QString todayText() const;
    bool running() const;

    MessageBoxes& boxes_;
    FileChooser& chooser_;
    ReportPrinter& printer_;
    UniformSource uniform_;
    NowSource now_;

    Ordre order_{};
    Session session_;
    TimeLimit limit_;
    Countdown clock_;
    std::string studentLine_;
    bool limitTicked_ = false;
    bool futureDateConfirmed_ = false;
    bool sessionStarted_ = false;
    bool saved_ = false;
    bool aboutView_ = false;
    bool timeUpNoticeOpen_ = false;
    bool exitConfirmed_ = false;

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
