// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/class_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "classe/pages_view.h"
#include "classe/sessions_model.h"
#include "files/native_path.h"
#include "report/summary_pages.h"

namespace duruvu::classe {

namespace {

// The QSettings key that keeps the last folder opened; chooseFolder starts its dialog there.
const QString kFolderKey = QStringLiteral("carpeta");

// The widest text each column can hold, so the widths are known without measuring the rows.
constexpr std::array<const char*, ColumnCount> kWidestTexts = {
    "00000", "", "00/00/0000", "41/41", "100 %", "9'76", "59 minuts i 59 segons"};

// Each column gets the wider of two widths: its widest text in the table's font, or its title plus
// the sort mark in the header's font. Four header margins are then added.
void setColumnWidths(QTableView& table) {
    QHeaderView* header = table.horizontalHeader();
    const QStyle* style = table.style();
    const int margins = 4 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int sortMark = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (int column = 0; column < ColumnCount; ++column) {
        const QString title = table.model()->headerData(column, Qt::Horizontal).toString();
        const QString widest = QString::fromUtf8(kWidestTexts[static_cast<std::size_t>(column)]);
        const int wanted = std::max(table.fontMetrics().horizontalAdvance(widest),
                                    header->fontMetrics().horizontalAdvance(title) + sortMark);
        header->resizeSection(column, wanted + margins);
    }
    // The Name column, whose widest text is empty, stretches over the space the other columns
    // leave.
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
}

// One save button per entry: its object name, its text with a mnemonic, then the save dialog's
// caption, suggested file name and filter.
struct OutputChoice {
    ClassOutput output;
    const char* objectName;
    const char* text;
    const char* caption;
    const char* suggested;
    const char* filter;
};

// The entries' order is the order of the buttons; save() finds its entry again by output.
constexpr OutputChoice kOutputChoices[] = {
    {ClassOutput::Summary, "desaResum", "Desa el &resum (PDF)", "Desa el resum de la classe",
     "resum.pdf", "PDF (*.pdf)"},
    {ClassOutput::Table, "desaTaula", "Desa la &taula (CSV)", "Desa la taula de sessions",
     "classe.csv", "CSV (*.csv)"},
    {ClassOutput::Elements, "desaElements", "Desa els &elements (CSV)",
     "Desa els encerts i errors de cada element", "elements.csv", "CSV (*.csv)"},
    {ClassOutput::Progress, "desaProgres", "Desa el pro&grés (CSV)",
     "Desa el progrés de cada alumne", "progres.csv", "CSV (*.csv)"},
};

// The Catalan texts in the choice table hold non-ASCII letters, so they are read as UTF-8; the
// object names, plain ASCII, are read as Latin-1.
QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// One line per figure, with the label and the value joined by a space.
QString figuresText(const ClassTally& tally) {
    QStringList lines;
    for (const FigureLine& line : figureLines(tally.figures()))
        lines << QString::fromStdString(line.label + " " + line.value);
    return lines.join(u'\n');
}

// A folder among dropped things, or empty.
QString droppedFolder(const QMimeData* data) {
    if (data == nullptr) return {};
    // The first local URL that is a folder wins; remote URLs and plain files are passed over.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

// The dialogs and URL opening the window uses, gathered in Desktop so the window reaches them only
// through desktop_.
Desktop systemDesktop() {
    return {
        [](QWidget* parent, const QString& start) {
            return QFileDialog::getExistingDirectory(
                parent, QStringLiteral("Tria la carpeta de la classe"), start);
        },
        [](QWidget* parent, const QString& caption, const QString& suggested,
           const QString& filter) {
            return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
        },
        [](QWidget* parent, QPrinter& printer) {
            QPrintDialog dialog(&printer, parent);
            dialog.setWindowTitle(QStringLiteral("Imprimeix els informes"));
            // True only when the dialog is accepted; on a cancel, print() stops before painting
            // anything.
            return dialog.exec() == QDialog::Accepted;
        },
        [](const QUrl& url) { return QDesktopServices::openUrl(url); },
    };
}

ClassWindow::ClassWindow(Desktop desktop, QWidget* parent)
    : QMainWindow(parent), desktop_(std::move(desktop)) {
    setObjectName(QStringLiteral("finestraClasse"));
    setWindowTitle(QStringLiteral("Duruvu – Informes de la classe"));
    // Drops are accepted only for folders: dragEnterEvent takes a drag only when droppedFolder
    // finds one.
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    QPushButton* open =
        addButton(central, QStringLiteral("obreCarpeta"), QStringLiteral("&Obre una carpeta…"));
    // A shortcut of its own: setShortcut() would take the place of the button's mnemonic.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, open,
            &QPushButton::click);
    connect(open, &QPushButton::clicked, this, &ClassWindow::chooseFolder);
    folderLabel_ = new QLabel(QStringLiteral("Cap carpeta oberta"), central);
    folderLabel_->setObjectName(QStringLiteral("carpeta"));
    folderLabel_->setAccessibleName(QStringLiteral("Carpeta de la classe"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(open);
    top->addWidget(folderLabel_, 1);
    layout->addLayout(top);

    auto* reading = new QHBoxLayout;
    progressBar_ = new QProgressBar(central);
    progressBar_->setObjectName(QStringLiteral("lectura"));
    progressBar_->setAccessibleName(QStringLiteral("Arxius llegits"));
    cancel_ = addButton(central, QStringLiteral("cancella"), QStringLiteral("&Cancel·la"));
    // Cancel goes straight to the reader; the window learns of it through finished(false), which
    // readingFinished handles.
    connect(cancel_, &QPushButton::clicked, &reading_, &ClassReading::cancel);
    status_ = new QLabel(central);
    status_->setObjectName(QStringLiteral("estat"));
    status_->setAccessibleName(QStringLiteral("Estat"));
    status_->setWordWrap(true);
    reading->addWidget(progressBar_, 1);
    reading->addWidget(cancel_);
    layout->addLayout(reading);
    layout->addWidget(status_);

    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("pestanyes"));
    tabs_->setAccessibleName(QStringLiteral("Vistes de la classe"));
    // The tab order matters: showClass retitles the unreadable-files tab by index 3, so it must
    // stay fourth.
    tabs_->addTab(buildSessionsTab(), QStringLiteral("&Sessions"));
    tabs_->addTab(buildClassTab(), QStringLiteral("C&lasse"));
    tabs_->addTab(buildProgressTab(), QStringLiteral("&Progrés"));
    unreadable_ = new QListWidget(tabs_);
    unreadable_->setObjectName(QStringLiteral("noLlegits"));
    unreadable_->setAccessibleName(QStringLiteral("Arxius que no s'han pogut llegir"));
    tabs_->addTab(unreadable_, QStringLiteral("Arxius &no llegits"));
    layout->addWidget(tabs_, 1);
    layout->addWidget(buildButtons());
    setCentralWidget(central);

    // The reader's signals drive the progress bar and the switch to a new class; both are
    // connected before any reading can start.
    connect(&reading_, &ClassReading::progressed, this, &ClassWindow::readingProgressed);
    connect(&reading_, &ClassReading::finished, this, &ClassWindow::readingFinished);
    auto* quit = new QShortcut(QKeySequence::Quit, this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
    // With nothing read yet, this hides the progress bar and Cancel and disables every output
    // button.
    refresh();
}

QPushButton* ClassWindow::addButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The accessible name drops the mnemonic and the ellipsis: "&Obre una carpeta…" becomes "Obre
    // una carpeta".
    button->setAccessibleName(QString(text).remove(u'&').remove(u'…'));
    return button;
}

QWidget* ClassWindow::buildSessionsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Filtra per nom:"), page);
    filter_ = new QLineEdit(page);
    filter_->setObjectName(QStringLiteral("filtreNom"));
    filter_->setAccessibleName(QStringLiteral("Filtra per nom"));
    filter_->setClearButtonEnabled(true);
    label->setBuddy(filter_);
    row->addWidget(label);
    row->addWidget(filter_, 1);
    layout->addLayout(row);

    model_ = new SessionsModel(page);
    sorted_ = new SessionsSortFilter(page);
    // The table shows the sort-filter proxy over the model, so sorting and the name filter never
    // change the model's own row order.
    sorted_->setSourceModel(model_);
    table_ = new QTableView(page);
    table_->setObjectName(QStringLiteral("taulaSessions"));
    table_->setAccessibleName(QStringLiteral("Sessions de la classe"));
    table_->setModel(sorted_);
    table_->setSortingEnabled(true);
    // Ascending by Number is the order the rows arrive in; showClass relies on this to skip a
    // sort.
    table_->sortByColumn(Number, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Called after setModel, because the widths read each column's title from the model.
    setColumnWidths(*table_);
    // Tab leaves the table instead of stepping through its cells, so the keyboard can reach the
    // buttons below.
    table_->setTabKeyNavigation(false);
    layout->addWidget(table_, 1);
    // Every change of the filter text goes straight to the proxy, which narrows the rows by name.
    connect(filter_, &QLineEdit::textChanged, sorted_, &SessionsSortFilter::setNameFilter);
    return page;
}

QWidget* ClassWindow::buildClassTab() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplacamentClasse"));
    scroll->setAccessibleName(QStringLiteral("Xifres i gràfic de la classe"));
    scroll->setWidgetResizable(true);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    figures_ = new QLabel(page);
    figures_->setObjectName(QStringLiteral("xifres"));
    figures_->setAccessibleName(QStringLiteral("Xifres de la classe"));
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chart_ = new PagesView(page);
    chart_->setObjectName(QStringLiteral("grafic"));
    // The chart's accessible name is the chart page's own title, read with its explicit size.
    chart_->setAccessibleName(
        QString::fromUtf8(kChartPageTitle.data(), static_cast<qsizetype>(kChartPageTitle.size())));
    layout->addWidget(figures_);
    layout->addWidget(chart_);
    layout->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* ClassWindow::buildProgressTab() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplacamentProgres"));
    scroll->setAccessibleName(QStringLiteral("Progrés de cada alumne"));
    scroll->setWidgetResizable(true);
    // Created without a parent; setWidget makes the scroll area its owner.
    progressView_ = new PagesView;
    progressView_->setObjectName(QStringLiteral("progresAlumnes"));
    progressView_->setAccessibleName(QStringLiteral("Progrés de cada alumne"));
    scroll->setWidget(progressView_);
    return scroll;
}

QWidget* ClassWindow::buildButtons() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* outputs = new QHBoxLayout;
    for (const OutputChoice& choice : kOutputChoices) {
        QPushButton* button =
            addButton(box, QString::fromLatin1(choice.objectName), fromUtf8(choice.text));
        connect(button, &QPushButton::clicked, this,
                [this, output = choice.output] { save(output); });
        outputs->addWidget(button);
        // The print button joins the list too, so refresh enables and disables all five buttons
        // together.
        outputButtons_.push_back(button);
    }
    QPushButton* printButton = addButton(box, QStringLiteral("imprimeixInformes"),
                                         QStringLiteral("&Imprimeix els informes…"));
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, printButton,
            &QPushButton::click);
    connect(printButton, &QPushButton::clicked, this, &ClassWindow::print);
    outputs->addWidget(printButton);
    outputButtons_.push_back(printButton);
    layout->addLayout(outputs);

    auto* resultRow = new QHBoxLayout;
    result_ = new QLabel(box);
    result_->setObjectName(QStringLiteral("resultat"));
    result_->setAccessibleName(QStringLiteral("Resultat"));
    result_->setWordWrap(true);
    openResult_ = addButton(box, QStringLiteral("obreResultat"), QStringLiteral("Obre-&ho"));
    connect(openResult_, &QPushButton::clicked, this,
            [this] { desktop_.open(QUrl::fromLocalFile(writtenPath_)); });
    resultRow->addWidget(result_, 1);
    resultRow->addWidget(openResult_);
    layout->addLayout(resultRow);
    return box;
}

void ClassWindow::chooseFolder() {
    QSettings settings;
    // Starts from the last folder stored, or from the home folder when none has been stored.
    const QString start = settings.value(kFolderKey, QDir::homePath()).toString();
    const QString folder = desktop_.chooseFolder(this, start);
    // An empty answer means the dialog was cancelled, and the current class stays as it is.
    if (!folder.isEmpty()) openFolder(folder);
}

void ClassWindow::openFolder(const QString& folder) {
    // The cancel comes first: its finished(false) is delivered directly on this thread and writes
    // its own status, which the next lines then replace.
    if (reading_.running()) reading_.cancel();
    // Stored before reading starts, so a folder whose reading is cancelled is still the dialog's
    // next starting place.
    QSettings().setValue(kFolderKey, folder);
    status_->setText(QStringLiteral("S'està llegint %1…").arg(shownPath(folder)));
    reading_.start(folder);
    refresh();
}

void ClassWindow::readingProgressed(qsizetype done, qsizetype total) {
    // The maximum is kept at least 1: an empty folder reports a total of 0, and a 0..0 bar would
    // show a busy indicator instead of "0 of 0".
    progressBar_->setMaximum(static_cast<int>(std::max<qsizetype>(total, 1)));
    progressBar_->setValue(static_cast<int>(done));
    // The bar shows the counts rather than a percentage: 3 of 40 reads "Llegits 3 de 40".
    progressBar_->setFormat(QStringLiteral("Llegits %1 de %2").arg(done).arg(total));
}

void ClassWindow::readingFinished(bool complete) {
    // A cancelled reading leaves class_ untouched, so the tabs and buttons keep showing the
    // previous class.
    if (!complete) {
        status_->setText(
            QStringLiteral("S'ha cancel·lat la lectura; la finestra mostra el que "
                           "mostrava abans."));
        refresh();
        return;
    }
    // takeResult moves the folder out of the reader, which keeps nothing of it.
    showClass(reading_.takeResult());
}

void ClassWindow::showClass(ClassFolder folder) {
    class_ = std::move(folder);
    folderLabel_->setText(shownPath(class_.folder));
    // The rows come in file order, the table's first order: sorting 10,000 rows into the order
    // they have would hold the window up.
    const QHeaderView* header = table_->horizontalHeader();
    if (header->sortIndicatorSection() == Number &&
        header->sortIndicatorOrder() == Qt::AscendingOrder)
        sorted_->sort(-1);
    // The rows are moved into the model, leaving class_.rows empty; only the model holds them from
    // here on.
    model_->setRows(std::move(class_.rows));
    figures_->setText(figuresText(class_.tally));
    // The lambda captures this, not a copy, and reads class_ each time the view lays out, so it
    // always uses the class shown.
    chart_->setLayOut([this](ClassSummaryPages& pages) { pages.layOutChart(class_.tally); });
    progressView_->setLayOut([this](ClassSummaryPages& pages) {
        // With no progress the pages are left unfilled rather than laid out from an empty
        // progress.
        if (!class_.progress.empty()) pages.layOutProgress(class_.progress);
    });
    unreadable_->clear();
    for (const UnreadableFile& file : class_.unreadable)
        unreadable_->addItem(shownPath(file.path) + QStringLiteral(": ") + file.reason);
    // The count in the title lets the teacher see failures without opening the tab: two failures
    // read "Arxius no llegits (2)".
    tabs_->setTabText(3, QStringLiteral("Arxius &no llegits (%1)").arg(class_.unreadable.size()));
    status_->setText(QStringLiteral("S'han llegit %1 sessions; %2 arxius no s'han pogut llegir.")
                         .arg(class_.sessions.size())
                         .arg(class_.unreadable.size()));
    refresh();
}

void ClassWindow::save(ClassOutput output) {
    // Every ClassOutput has an entry in kOutputChoices, so the search always finds one and choice
    // is never the end pointer.
    const auto* choice =
        std::find_if(std::begin(kOutputChoices), std::end(kOutputChoices),
                     [output](const OutputChoice& c) { return c.output == output; });
    // The suggestion sits in the class folder: a folder /classe/3A and the table give
    // /classe/3A/classe.csv.
    const QString suggested = QDir(class_.folder).filePath(fromUtf8(choice->suggested));
    const QString path = desktop_.chooseSaveFile(this, fromUtf8(choice->caption), suggested,
                                                 fromUtf8(choice->filter));
    if (path.isEmpty()) return;
    // The whole class is written in one call; any failure comes back as the tool's sentence and
    // nothing is kept.
    const QString failure = writeClassOutput(output, path, class_.sessions);
    if (!failure.isEmpty()) {
        tellResult(QStringLiteral("No s'ha desat: %1").arg(failure));
        return;
    }
    // Passing the path makes tellResult store it, which shows the open button and moves the focus
    // to it.
    tellResult(QStringLiteral("S'ha desat %1.").arg(shownPath(path)), path);
}

void ClassWindow::print() {
    // High resolution gives the report painter a fine device grid, so printReports lays out each
    // page at the printer's full resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Informes de la classe"));
    // A cancelled dialog prints nothing and leaves the last result line as it was.
    if (!desktop_.setUpPrinter(this, printer)) return;
    if (!printReports(printer, class_.sessions)) {
        tellResult(
            QStringLiteral("No s'ha pogut imprimir (no hi ha impressora o s'ha refusat "
                           "la feina)."));
        return;
    }
    // The count is every session, one report page each, as printReports sends them.
    tellResult(
        QStringLiteral("S'han enviat %1 informes a la impressora.").arg(class_.sessions.size()));
}

void ClassWindow::tellResult(const QString& text, const QString& written) {
    // Failures pass no path, so writtenPath_ becomes empty and refresh hides the open button left
    // from an earlier save.
    writtenPath_ = written;
    result_->setText(text);
    refresh();
    // Focus moves only after refresh has made the button visible; a hidden button would not take
    // it.
    if (!written.isEmpty()) openResult_->setFocus();
}

void ClassWindow::refresh() {
    const bool reading = reading_.running();
    progressBar_->setVisible(reading);
    cancel_->setVisible(reading);
    for (QPushButton* button : outputButtons_)
        button->setEnabled(!reading && !class_.sessions.empty());
    openResult_->setVisible(!writtenPath_.isEmpty());
}

void ClassWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag with no folder is left unaccepted, so no drop follows it.
    if (!droppedFolder(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ClassWindow::dropEvent(QDropEvent* event) {
    const QString folder = droppedFolder(event->mimeData());
    if (folder.isEmpty()) return;
    event->acceptProposedAction();
    // A dropped folder takes the same path as one chosen in the dialog, including cancelling any
    // reading under way.
    openFolder(folder);
}

}  // namespace duruvu::classe
