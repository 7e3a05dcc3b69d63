// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdint>

#include "files/record_lines.h"
#include "files/session_file_disk.h"
#include "report/printer.h"
#include "ui/about_view.h"
#include "ui/dates.h"
#include "ui/exercise_grid.h"
#include "ui/settings_panel.h"
#include "ui/statistics_box.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

constexpr int kWindowWidth = 792;
constexpr int kWindowHeight = 537;
constexpr int kClockInterval = 1000;

}  // namespace

MainWindow::MainWindow(MessageBoxes& boxes, FileChooser& chooser, ReportPrinter& printer,
                       UniformSource uniform, NowSource now, QWidget* parent)
    : QWidget(parent),
      boxes_(boxes),
      chooser_(chooser),
      printer_(printer),
      uniform_(std::move(uniform)),
      now_(std::move(now)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::kWindowTitle);
    setPointSize(this, 8);
    createParts();
    layOut();
    connectControls();
    setKeyboardOrder();
    settings->setDate(todayText());
    order_ = drawOrdre(uniform_);
    refresh();
}

MainWindow::~MainWindow() = default;

bool MainWindow::clockRunning() const {
    return sessionClock->isActive();
}

void MainWindow::createParts() {
    presentationLabel = newLabel(this, QStringLiteral("lblPresentacio"), texts::kPresentation);
    presentationLabel->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    presentationLabel->setAlignment(Qt::AlignCenter);
    setTextColour(presentationLabel, kRed);
    settings = new SettingsPanel(this);
    timeLimitBox = new TimeLimitBox(this);
    exerciseGrid = new ExerciseGrid(this);
    aboutView = new AboutView(this);
    statisticsBox = new StatisticsBox(this);
    commands = new CommandButtons(statisticsBox, this);
    creditBar = newCreditBar(this);
    sessionClock = new QTimer(this);
    sessionClock->setObjectName(QStringLiteral("crono"));
    sessionClock->setInterval(kClockInterval);
}

void MainWindow::layOut() {
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(settings);
    header->addWidget(timeLimitBox);
    header->addStretch();

    // The about view stands in the grid's place; only one of the two is ever shown.
    auto* workArea = new QGridLayout;
    workArea->setContentsMargins(0, 0, 0, 0);
    workArea->addWidget(exerciseGrid, 0, 0, Qt::AlignTop);
    workArea->addWidget(aboutView, 0, 0, Qt::AlignHCenter | Qt::AlignTop);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    body->addLayout(workArea, 1);
    body->addWidget(commands);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 4, 8, 4);
    content->setSpacing(4);
    content->addWidget(presentationLabel);
    content->addLayout(header);
    content->addLayout(body, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addLayout(content, 1);
    window->addWidget(creditBar);

    resize(kWindowWidth, kWindowHeight);
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void MainWindow::connectControls() {
    connect(commands, &CommandButtons::pressed, this, &MainWindow::onCommand);
    connect(creditBar, &QPushButton::clicked, this, &MainWindow::toggleAboutView);
    connect(timeLimitBox, &TimeLimitBox::limitToggled, this, &MainWindow::setLimitTicked);
    connect(timeLimitBox, &TimeLimitBox::stepped, this, &MainWindow::stepTimeLimit);
    connect(settings, &SettingsPanel::nameEdited, this, &MainWindow::rebuildStudentLine);
    connect(settings, &SettingsPanel::dateEdited, this, &MainWindow::dateEdited);
    connect(exerciseGrid, &ExerciseGrid::answerEdited, this,
            [this](int row, const QString& text) { session_.setAnswer(row, toCore(text)); });
    connect(sessionClock, &QTimer::timeout, this, &MainWindow::tick);
}

// Settings first, then the rows in reading order, then the commands.
void MainWindow::setKeyboardOrder() {
    std::vector<QWidget*> order = settings->focusOrder();
    for (QWidget* widget : timeLimitBox->focusOrder()) order.push_back(widget);
    order.push_back(commands->button(Command::Start));
    for (QWidget* widget : exerciseGrid->focusOrder()) order.push_back(widget);
    for (QWidget* widget : commands->focusOrder()) order.push_back(widget);
    order.push_back(creditBar);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

bool MainWindow::running() const {
    return sessionStarted_ && !session_.Tot_Corregit();
}

void MainWindow::refresh() {
    showWorkArea();
    showCommands();
    runClockIfDue();
}

void MainWindow::showWorkArea() {
    presentationLabel->setVisible(!sessionStarted_);
    if (sessionStarted_) {
        settings->lock();
        timeLimitBox->lockForSession(limitTicked_);
        if (limitTicked_) timeLimitBox->showCountdown(clock_);
    } else {
        timeLimitBox->showSetting(limit_);
        timeLimitBox->showSettingControls(limitTicked_);
    }
    const bool gridShown = sessionStarted_ && !aboutView_;
    exerciseGrid->setVisible(gridShown);
    statisticsBox->setVisible(gridShown);
    aboutView->setVisible(!gridShown);
    if (!gridShown) aboutView->fillText();
    if (!sessionStarted_) return;
    exerciseGrid->showRows(session_.rows());
    statisticsBox->showScore(session_);
    statisticsBox->showTimeSpent(clock_.timeSpentCaption);
    statisticsBox->setTimeSpentVisible(limitTicked_);
}

void MainWindow::showCommands() {
    const bool ended = sessionStarted_ && session_.Tot_Corregit();
    // Under the time-up notice the correction buttons still stand, greyed, and nothing is
    // offered yet.
    const ButtonState correction{running() || timeUpNoticeOpen_, running(), running()};
    const ButtonState offer{ended && !timeUpNoticeOpen_, true, true};
    commands->show(Command::Start, {!sessionStarted_, !sessionStarted_, false});
    commands->show(Command::Correct, correction);
    commands->show(Command::Stop, correction);
    commands->show(Command::Print, {offer.shown, offer.shown, offer.shown});
    commands->show(Command::Save, {offer.shown, !saved_, false});
    commands->show(Command::Open, {!sessionStarted_, true, false});
    commands->show(Command::Credits, {sessionStarted_ && !aboutView_, true, false});
    commands->show(Command::Work, {sessionStarted_ && aboutView_, true, false});
    commands->show(Command::Exit, {true, true, false});
}

void MainWindow::runClockIfDue() {
    const bool due = running() && limitTicked_;
    if (due && !sessionClock->isActive()) sessionClock->start();
    if (!due) sessionClock->stop();
}

void MainWindow::onCommand(Command command) {
    switch (command) {
        case Command::Start:
            return startSession();
        case Command::Correct:
            return correctAnswers();
        case Command::Stop:
            return endEarly();
        case Command::Save:
            return saveSession();
        case Command::Print:
            return printSession();
        case Command::Open:
            return printSavedSession();
        case Command::Credits:
        case Command::Work:
            toggleAboutView();
            return swapCreditsInTabOrder();
        case Command::Exit:
            return exitIfConfirmed();
    }
}

void MainWindow::startSession() {
    if (sessionStarted_) return;
    if (settings->name().isEmpty() &&
        boxes_.ask(kAtencioTitle, texts::kEmptyNameQuestion, BoxAnswer::No) != BoxAnswer::Yes) {
        return;
    }
    if (!futureDateConfirmed_ && isLaterThanToday(settings->date()) &&
        boxes_.ask(kAtencioTitle, texts::kFutureDateQuestion, BoxAnswer::No) != BoxAnswer::Yes) {
        settings->setDate(todayText());
        return;
    }
    session_ = Session::start(order_, settings->mode(), uniform_);
    exerciseGrid->showChoices(session_.rows());
    rebuildStudentLine();
    if (limitTicked_) clock_ = startCountdown(limit_);
    aboutView_ = false;
    sessionStarted_ = true;
    refresh();
}

void MainWindow::correctAnswers() {
    if (!running()) return;
    aboutView_ = false;
    session_.Corregir();
    refresh();
}

void MainWindow::endEarly() {
    if (!running()) return;
    const BoxAnswer answer = boxes_.ask(kAtencioTitle, texts::kEndEarlyQuestion, BoxAnswer::No);
    // The clock keeps running under the question; if it ran out meanwhile, the time-out has
    // already ended the session.
    if (answer != BoxAnswer::Yes || !running()) return;
    endSession();
    refresh();
}

// Every row unanswered gets its placeholder, so the correction resolves all of them.
void MainWindow::endSession() {
    aboutView_ = false;
    session_.fillPlaceholders();
    session_.Corregir();
}

void MainWindow::tick() {
    if (!running() || !limitTicked_) return;
    if (duruvu::tick(clock_) == TickOutcome::TimedOut) return timeOut();
    refresh();
}

// The session ends at once; printing and saving are offered once the pupil has read the notice.
void MainWindow::timeOut() {
    endSession();
    timeUpNoticeOpen_ = true;
    refresh();
    boxes_.notify(kAtencioTitle, texts::kTimeUpNotice, BoxIcon::Information);
    timeUpNoticeOpen_ = false;
    refresh();
}

void MainWindow::toggleAboutView() {
    if (!sessionStarted_) return;
    aboutView_ = !aboutView_;
    refresh();
}

// The visible one of the pair keeps the place in the tab order.
void MainWindow::swapCreditsInTabOrder() {
    QPushButton* credits = commands->button(Command::Credits);
    QPushButton* work = commands->button(Command::Work);
    if (aboutView_) {
        setTabOrder(work, credits);
    } else {
        setTabOrder(credits, work);
    }
}

void MainWindow::setLimitTicked(bool ticked) {
    limitTicked_ = ticked;
    refresh();
}

void MainWindow::stepTimeLimit(TimeStep step) {
    switch (step) {
        case TimeStep::MinuteMore:
            limit_ = oneMinuteMore(limit_);
            break;
        case TimeStep::MinuteLess:
            limit_ = oneMinuteLess(limit_);
            break;
        case TimeStep::SecondMore:
            limit_ = oneSecondMore(limit_);
            break;
        case TimeStep::SecondLess:
            limit_ = oneSecondLess(limit_);
            break;
    }
    refresh();
}

void MainWindow::dateEdited() {
    rebuildStudentLine();
    // Only a finished date is compared, so typing asks once a date, however often it is typed.
    if (!isLaterThanToday(settings->date())) return;
    if (boxes_.ask(kAtencioTitle, texts::kFutureDateQuestion, BoxAnswer::No) == BoxAnswer::Yes) {
        futureDateConfirmed_ = true;
    } else {
        settings->setDate(todayText());
    }
}

void MainWindow::rebuildStudentLine() {
    studentLine_ = Linia_Nom_Data(toCore(settings->name()), toCore(settings->date()));
}

bool MainWindow::isLaterThanToday(const QString& dateText) const {
    const std::optional<QDate> date = completeDate(dateText);
    return date && *date > now_().date();
}

QString MainWindow::todayText() const {
    return shortDateText(now_().date());
}

void MainWindow::exitIfConfirmed() {
    if (boxes_.ask(kAtencioTitle, texts::kExitQuestion, BoxAnswer::No) != BoxAnswer::Yes) return;
    exitConfirmed_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exitConfirmed_ &&
        boxes_.ask(kAtencioTitle, texts::kExitQuestion, BoxAnswer::No) == BoxAnswer::Yes) {
        exitConfirmed_ = true;
    }
    if (exitConfirmed_) {
        event->accept();
    } else {
        event->ignore();
    }
}

SessionRecord MainWindow::sessionRecord() const {
    SessionRecord record;
    record.Linia_Nom_Data = studentLine_;
    record.registres = Generar_registres(session_.rows());
    record.Text_Temps_Invertit = clock_.Text_Temps_Invertit;
    record.Encerts = static_cast<std::int16_t>(session_.score().Encerts);
    record.Total_Corregits = static_cast<std::int16_t>(session_.score().Total_Corregits);
    record.Permil = static_cast<std::int16_t>(session_.score().Permil);
    return record;
}

void MainWindow::printPage(const ReportPage& page) {
    if (!printer_.print(page)) {
        boxes_.notify(kAtencioTitle, texts::kPrintFailedNotice, BoxIcon::Information);
    }
}

void MainWindow::printSession() {
    printPage(buildReport(sessionRecord(), limitTicked_));
}

void MainWindow::saveSession() {
    const SessionRecord record = sessionRecord();
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Save);
    if (!path) return;
    if (writeSessionFileToDisk(*path, record).ok()) {
        saved_ = true;
        refresh();
    } else {
        boxes_.notify(kAppTitle, texts::kSaveFailedNotice, BoxIcon::None);
    }
}

// The file is only read, into memory; the running session is never touched.
void MainWindow::printSavedSession() {
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Open);
    if (!path) return;
    const DiskSession saved = readSessionFileFromDisk(*path);
    if (saved.outcome == DiskSession::Outcome::Unreadable) {
        boxes_.notify(kAppTitle, texts::kUnreadableFileNotice, BoxIcon::None);
    }
    if (saved.outcome != DiskSession::Outcome::Read) {
        boxes_.notify(kAppTitle, texts::kFileNotOpenedNotice, BoxIcon::None);
        return;
    }
    printPage(buildReport(saved.record, savedSessionHasTimeLine(saved.record)));
}

}  // namespace duruvu
