// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "files/session_file_disk.h"
#include "report/printer.h"
#include "ui/about_view.h"
#include "ui/dates.h"
#include "ui/exercise_grid.h"
#include "ui/settings_panel.h"
#include "ui/statistics_box.h"
#include "ui/texts.h"
#include "ui/widgets.h"
#include "ui/window_layout.h"

namespace duruvu {

namespace {

constexpr int kClockInterval = 1000;

}  // namespace

// The steps run in this order because each needs the one before: the parts must exist before
// layOut places them and connectControls wires them, the tab order reads their focus lists, and
// the date is set before the first refresh so that the opening view shows today.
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
    setFont(windowFont(8));
    createParts();
    layOut();
    connectControls();
    setKeyboardOrder();
    settings->setDate(todayText());
    refresh();
}

MainWindow::~MainWindow() = default;

bool MainWindow::clockRunning() const {
    return sessionClock->isActive();
}

// Every part but the credit bar and the clock is a child of content, so it scrolls with the page;
// the credit bar is a child of the window and stays below the scroll area.
void MainWindow::createParts() {
    content = new QWidget;
    presentationLabel = newLabel(content, QStringLiteral("lblPresentacio"), texts::kPresentation);
    presentationLabel->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    presentationLabel->setAlignment(Qt::AlignCenter);
    setTextColour(presentationLabel, kRed);
    settings = new SettingsPanel(content);
    timeLimitBox = new TimeLimitBox(content);
    exerciseGrid = new ExerciseGrid(content);
    aboutView = new AboutView(content);
    statisticsBox = new StatisticsBox(content);
    commands = new CommandButtons(content);
    creditBar = newCreditBar(this);
    sessionClock = new QTimer(this);
    sessionClock->setObjectName(QStringLiteral("crono"));
    sessionClock->setInterval(kClockInterval);
}

// The parts stand where the views put them, on a page of the window's default size; where the
// screen is smaller, the page scrolls instead of being cut.
void MainWindow::layOut() {
    // The page is as tall as the default window less the credit bar's preferred height, so page
    // and bar together fill the default size exactly: for an 800 by 600 default and a bar 24 high,
    // content is 800 by 576.
    content->setFixedSize(kDefaultWindowSize.width(),
                          kDefaultWindowSize.height() - creditBar->sizeHint().height());
    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    // Tab never stops on the scroll area itself, only on the parts inside it.
    page->setFocusPolicy(Qt::NoFocus);
    page->setAlignment(Qt::AlignCenter);
    page->setWidget(content);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    // The stretch gives every extra pixel of height to the page; the credit bar keeps its
    // preferred height.
    window->addWidget(page, 1);
    window->addWidget(creditBar);
    arrangeStartView(parts());
    placeOnItsScreen();
    // The settings panel's focus list must not be empty, as front() is taken unchecked.
    settings->focusOrder().front()->setFocus();
}

void MainWindow::placeOnItsScreen() {
    placeOnScreen(*this, kDefaultWindowSize, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// The window was placed before its frame was known; once the frame is there, the window is placed
// again within it.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placedInItsFrame_) return;
    // The zero-delay call runs once control is back in the event loop, when the window system may
    // have added the frame. While the frame still equals the bare geometry, the call returns
    // without setting the flag, so a later show tries again. The flag is tested again inside
    // because several shows may each queue a call before the first one runs.
    QTimer::singleShot(0, this, [this] {
        if (placedInItsFrame_ || frameGeometry() == geometry()) return;
        placedInItsFrame_ = true;
        placeOnItsScreen();
    });
}

WindowParts MainWindow::parts() const {
    // The braces fill WindowParts in the order it takes its members, so this list must keep that
    // order.
    return {presentationLabel, settings,      timeLimitBox, exerciseGrid,
            aboutView,         statisticsBox, commands};
}

// The settings move into the header once, when the session starts.
void MainWindow::arrangeForSession() {
    // Refresh calls this on every tick; the flag keeps the work view from being arranged more than
    // once.
    if (!sessionStarted() || workViewArranged_) return;
    workViewArranged_ = true;
    arrangeWorkView(parts(), drill_.timeLimitOn());
}

void MainWindow::connectControls() {
    connect(commands, &CommandButtons::pressed, this, &MainWindow::onCommand);
    connect(creditBar, &QPushButton::clicked, this, &MainWindow::toggleAboutView);
    connect(timeLimitBox, &TimeLimitBox::limitToggled, this, &MainWindow::setLimitTicked);
    connect(timeLimitBox, &TimeLimitBox::stepped, this, &MainWindow::stepTimeLimit);
    connect(settings, &SettingsPanel::dateEdited, this, &MainWindow::dateEdited);
    // Rows built later, in idle time, were not in the first tab order, so it is made again once
    // they exist.
    connect(exerciseGrid, &ExerciseGrid::rowsBuilt, this, &MainWindow::setKeyboardOrder);
    // An edited answer goes straight into the drill with no refresh.
    connect(exerciseGrid, &ExerciseGrid::answerEdited, this,
            [this](int row, const QString& text) { drill_.setAnswer(row, toCore(text)); });
    connect(sessionClock, &QTimer::timeout, this, &MainWindow::tick);
}

// Settings first, then the rows in reading order, then the commands.
void MainWindow::setKeyboardOrder() {
    std::vector<QWidget*> order = settings->focusOrder();
    for (QWidget* widget : timeLimitBox->focusOrder()) order.push_back(widget);
    // Start comes right after the time-limit controls, ahead of the rows and the other commands.
    order.push_back(commands->button(Command::Start));
    for (QWidget* widget : exerciseGrid->focusOrder()) order.push_back(widget);
    for (QWidget* widget : commands->focusOrder()) order.push_back(widget);
    order.push_back(creditBar);
    // Each widget is chained to the next one: for [a, b, c] the calls are a then b, and b then c,
    // so n widgets take n - 1 calls.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::refresh() {
    // Focusing Print comes after showCommands, because the button has to be shown and enabled
    // before it can take the focus. The clock is set last, from the state all the other steps have
    // shown.
    showSettings();
    showWorkArea();
    arrangeForSession();
    showCommands(drill_.allowed());
    focusPrintWhenOffered(drill_.allowed().print);
    runClockIfDue();
}

void MainWindow::showSettings() {
    // Until the session starts, only the time-limit box follows the drill and the settings stay
    // editable; from then on they are locked, and the countdown is shown when a limit is on.
    if (drill_.phase() == Phase::Settings) {
        timeLimitBox->showSetting(drill_.timeLimit());
        timeLimitBox->showSettingControls(drill_.timeLimitOn());
        return;
    }
    settings->lock();
    timeLimitBox->lockForSession(drill_.timeLimitOn());
    if (drill_.timeLimitOn()) timeLimitBox->showCountdown(drill_.countdown());
}

void MainWindow::showWorkArea() {
    const bool started = sessionStarted();
    setShown(presentationLabel, !started);
    // Before the start the presentation and the about view both stand; afterwards the grid and the
    // statistics stand unless the about view was chosen, and in that case only the about view
    // stands.
    const bool gridShown = started && !aboutView_;
    setShown(exerciseGrid, gridShown);
    setShown(statisticsBox, gridShown);
    setShown(aboutView, !gridShown);
    // The rows and the score exist only once a session has started.
    if (!started) return;
    exerciseGrid->showRows(drill_.session().rows());
    statisticsBox->showScore(drill_.session());
    statisticsBox->showTimeSpent(drill_.countdown().timeSpentCaption);
    statisticsBox->setTimeSpentVisible(drill_.timeLimitOn());
}

void MainWindow::showCommands(const AllowedActions& allowed) {
    // Under the time-out's notice the correction buttons still stand, greyed.
    const bool correctionShown = allowed.correct || drill_.timeOutNoticePending();
    // In each ButtonState the first flag is whether the button stands and the second whether it is
    // enabled.
    const ButtonState correction{correctionShown, allowed.correct, allowed.correct};
    commands->show(Command::Start, {drill_.phase() == Phase::Settings, allowed.start, false});
    commands->show(Command::Correct, correction);
    commands->show(Command::Stop, {correctionShown, allowed.endEarly, allowed.endEarly});
    commands->show(Command::Print, {allowed.print, allowed.print, allowed.print});
    // Save stands wherever Print does, but it greys out once the drill no longer allows saving.
    commands->show(Command::Save, {allowed.print, allowed.save, false});
    commands->show(Command::Open, {allowed.openSaved, true, false});
    // When views can be switched, exactly one of Credits and Work stands, depending on which view
    // is shown.
    commands->show(Command::Credits, {allowed.switchViews && !aboutView_, true, false});
    commands->show(Command::Work, {allowed.switchViews && aboutView_, true, false});
    commands->show(Command::Exit, {true, true, false});
}

// When a session ends, the buttons and boxes that had the focus go or grey; the focus goes to
// Imprimir, the button then offered, so that it alone looks active.
void MainWindow::focusPrintWhenOffered(bool offered) {
    // Only the change from not offered to offered moves the focus, so later refreshes leave it
    // wherever the user has put it.
    if (offered && !printOffered_) commands->button(Command::Print)->setFocus(Qt::OtherFocusReason);
    printOffered_ = offered;
}

void MainWindow::runClockIfDue() {
    const bool due = drill_.clockRunning();
    // QTimer::start restarts a running timer; restarting on every refresh would push the next tick
    // back each time, so the clock is started only when it is stopped.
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
            return toggleAboutView();
        case Command::Exit:
            // Closing asks whether to leave, as closing the window any other way does.
            close();
            return;
    }
}

void MainWindow::startSession() {
    // Each handler checks the drill's permissions itself, because tests call them directly as well
    // as through the buttons.
    if (!drill_.allowed().start) return;
    if (settings->name().isEmpty() &&
        boxes_.ask(kAtencioTitle, texts::kEmptyNameQuestion, BoxAnswer::No) != BoxAnswer::Yes) {
        return;
    }
    if (!futureDateConfirmed_ && isLaterThanToday(settings->date()) &&
        boxes_.ask(kAtencioTitle, texts::kFutureDateQuestion, BoxAnswer::No) != BoxAnswer::Yes) {
        // Refusing a future date puts today back in its place and does not start the session;
        // Start has to be pressed again.
        settings->setDate(todayText());
        return;
    }
    drill_.start(settings->mode(), toCore(settings->name()), toCore(settings->date()), uniform_);
    // The answer choices are set once for each session, before refresh shows the rows.
    exerciseGrid->showChoices(drill_.session().rows());
    refresh();
}

void MainWindow::correctAnswers() {
    // When the drill refuses the correction, nothing changes; otherwise the grid is brought back
    // so that the corrections are seen.
    if (!drill_.correct()) return;
    aboutView_ = false;
    refresh();
}

void MainWindow::endEarly() {
    if (!drill_.allowed().endEarly) return;
    const BoxAnswer answer = boxes_.ask(kAtencioTitle, texts::kEndEarlyQuestion, BoxAnswer::No);
    // The clock keeps running under the question; if it ran out meanwhile, the time-out has
    // already ended the session and this changes nothing.
    if (answer != BoxAnswer::Yes || !drill_.endEarly()) return;
    aboutView_ = false;
    refresh();
}

void MainWindow::tick() {
    switch (drill_.tick()) {
        // An ignored tick changes nothing on the screen, so there is no refresh.
        case TickResult::Ignored:
            return;
        case TickResult::Counted:
            return refresh();
        case TickResult::TimedOut:
            return timeOut();
    }
}

// The session has ended; printing and saving are offered once the pupil has read the notice.
void MainWindow::timeOut() {
    aboutView_ = false;
    // The first refresh runs while the notice is still pending, so the correction and stop buttons
    // stand greyed behind it; the second runs after the acknowledgement and shows the state that
    // follows.
    refresh();
    boxes_.notify(kAtencioTitle, texts::kTimeUpNotice, BoxIcon::Information);
    drill_.acknowledgeTimeOut();
    refresh();
}

void MainWindow::toggleAboutView() {
    if (!drill_.allowed().switchViews) return;
    aboutView_ = !aboutView_;
    refresh();
}

void MainWindow::setLimitTicked(bool ticked) {
    drill_.setTimeLimitOn(ticked);
    refresh();
}

void MainWindow::stepTimeLimit(TimeStep step) {
    drill_.stepTimeLimit(step);
    refresh();
}

void MainWindow::dateEdited() {
    // Only a finished date is compared, so typing asks once a date, however often it is typed.
    if (!isLaterThanToday(settings->date())) return;
    if (boxes_.ask(kAtencioTitle, texts::kFutureDateQuestion, BoxAnswer::No) == BoxAnswer::Yes) {
        // The flag is never reset here, so once one future date is accepted, Start no longer asks
        // about any date.
        futureDateConfirmed_ = true;
    } else {
        settings->setDate(todayText());
    }
}

bool MainWindow::isLaterThanToday(const QString& dateText) const {
    // Incomplete text gives no date and so counts as not later; only the date is compared, not the
    // time, so today itself is never later than today.
    const std::optional<QDate> date = completeDate(dateText);
    return date && *date > now_().date();
}

QString MainWindow::todayText() const {
    return shortDateText(now_().date());
}

// Once the first view is on the screen, the rows it does not show are made in the idle time.
void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The flag makes this happen for the first paint only. The grid is the call's context object,
    // so the call is dropped if the grid is gone before it runs.
    if (rowsScheduled_) return;
    rowsScheduled_ = true;
    QTimer::singleShot(0, exerciseGrid, &ExerciseGrid::buildRows);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once Yes has been answered, no later close event asks again; any other answer ignores the
    // event and the window stays open.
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

void MainWindow::printPage(const ReportPage& page) {
    // A failed print brings only a notice; the page is not printed again.
    if (!printer_.print(page)) {
        boxes_.notify(kAtencioTitle, texts::kPrintFailedNotice, BoxIcon::Information);
    }
}

void MainWindow::printSession() {
    if (!drill_.allowed().print) return;
    printPage(drill_.report());
}

void MainWindow::saveSession() {
    if (!drill_.allowed().save) return;
    const SessionRecord record = drill_.record();
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Save);
    if (!path) return;
    // The drill is marked as saved only after a write that succeeds; after a failed write it is
    // left as it was.
    if (writeSessionFileToDisk(*path, record).ok()) {
        drill_.markSaved();
        refresh();
    } else {
        boxes_.notify(kAppTitle, texts::kSaveFailedNotice, BoxIcon::None);
    }
}

// The file is only read, into memory; the running session is never touched.
void MainWindow::printSavedSession() {
    if (!drill_.allowed().openSaved) return;
    const std::optional<QString> path = chooser_.choose(ChooserPurpose::Open);
    if (!path) return;
    const DiskSession saved = readSessionFileFromDisk(*path);
    // An unreadable file brings two notices, this one and then the one for a file that could not
    // be opened; any other outcome except Read brings only the second.
    if (saved.outcome == DiskSession::Outcome::Unreadable) {
        boxes_.notify(kAppTitle, texts::kUnreadableFileNotice, BoxIcon::None);
    }
    if (saved.outcome != DiskSession::Outcome::Read) {
        boxes_.notify(kAppTitle, texts::kFileNotOpenedNotice, BoxIcon::None);
        return;
    }
    // Whether the saved record has a time line decides whether the report is built with one.
    printPage(buildReport(saved.record, savedSessionHasTimeLine(saved.record)));
}

}  // namespace duruvu
