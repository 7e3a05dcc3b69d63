// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "files/session_file_name.h"
#include "ui/drives.h"
#include "ui/named_combo_box.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

const QString kParentEntry = QStringLiteral("..");

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isReadableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable();
}

// The nearest folder at or above path that still exists; the home folder as a last resort.
QString nearestExistingFolder(const QString& path) {
    QString candidate = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate) return QDir::homePath();
        candidate = parent;
    }
    return candidate;
}

// $XDG_CONFIG_HOME/duruvu/duruvu.conf, as desktop programs keep what they remember per user.
QSettings userSettings() {
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("duruvu"),
            QStringLiteral("duruvu")};
}

const QString kLastFolderKey = QStringLiteral("ultima_carpeta");

QString defaultStartFolder() {
    const QString remembered = userSettings().value(kLastFolderKey).toString();
    if (!remembered.isEmpty()) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

}  // namespace

FileChooserDialog::FileChooserDialog(MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), boxes_(boxes) {
    setObjectName(QStringLiteral("frmArxius"));
    setModal(true);
    createControls();
    layOutControls();
    connectControls();
    setDrives(choosableDrives());
    setPurpose(ChooserPurpose::Save);
    setFolder(QDir::homePath());
    resize(500, 380);
}

void FileChooserDialog::createControls() {
    instructionLabel = named(new QLabel, "Label1");
    instructionLabel->setAlignment(Qt::AlignCenter);
    instructionLabel->setWordWrap(true);
    QFont bold = instructionLabel->font();
    bold.setBold(true);
    instructionLabel->setFont(bold);
    setTextColour(instructionLabel, kRed);

    driveFrame = named(new QGroupBox(texts::kDriveFrameTitle), "FrameUnitat");
    driveList = named(new NamedComboBox, "Drive1");
    folderFrame = named(new QGroupBox(texts::kFolderFrameTitle), "FrameRuta");
    folderList = named(new QListWidget, "Dir1");
    fileFrame = named(new QGroupBox(texts::kFileFrameTitle), "FrameArxius");
    fileList = named(new QListWidget, "File1");
    nameFrame = named(new QGroupBox(texts::kNameFrameTitle), "FrameNomArxiu");
    nameEdit = named(new QLineEdit, "Text1");
    pathFrame = named(new QGroupBox(texts::kPathFrameTitle), "FrameSelecció");
    pathLabel = named(new QLabel, "Label2");
    // Paths have no blanks; Unicode line breaking still wraps them after each separator.
    pathLabel->setWordWrap(true);
    setTextColour(pathLabel, kBlue);

    // A screen reader names each control after the frame it sits in.
    driveList->setAccessibleName(driveFrame->title());
    folderList->setAccessibleName(folderFrame->title());
    fileList->setAccessibleName(fileFrame->title());
    nameEdit->setAccessibleName(nameFrame->title());

    saveButton = named(new QPushButton(texts::kSaveCaption), "Command1");
    printButton = named(new QPushButton(texts::kPrintCaption), "Command3");
    cancelButton = named(new QPushButton(texts::kCancelCaption), "Command2");
    cancelButton->setAutoDefault(false);
}

void FileChooserDialog::layOutControls() {
    auto framed = [](QGroupBox* frame, QWidget* content) {
        auto* layout = new QVBoxLayout(frame);
        layout->addWidget(content);
        return frame;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(framed(driveFrame, driveList));
    left->addWidget(framed(folderFrame, folderList), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(framed(fileFrame, fileList), 1);
    right->addWidget(framed(nameFrame, nameEdit));
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    buttons->addWidget(cancelButton);

    auto* main = new QVBoxLayout(this);
    main->addWidget(instructionLabel);
    main->addLayout(lists, 1);
    main->addWidget(framed(pathFrame, pathLabel));
    main->addLayout(buttons);

    setTabOrder(driveList, folderList);
    setTabOrder(folderList, fileList);
    setTabOrder(fileList, nameEdit);
    setTabOrder(nameEdit, saveButton);
    setTabOrder(saveButton, printButton);
    setTabOrder(printButton, cancelButton);
}

void FileChooserDialog::connectControls() {
    connect(driveList, &QComboBox::activated, this, [this](int index) { selectDrive(index); });
    connect(folderList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openFolder(item->text()); });
    folderList->installEventFilter(this);
    // The current row alone is no pick: the list makes its first row current when it merely
    // takes the focus. A row is picked when it is selected, which takes a click, an arrow key,
    // Space or Enter on it.
    connect(fileList, &QListWidget::itemSelectionChanged, this, [this] { pickSelectedFile(); });
    fileList->installEventFilter(this);
    connect(fileList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { confirmFile(fileList->row(item)); });
    connect(nameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { changeName(text); });
    connect(saveButton, &QPushButton::clicked, this, [this] { pressSave(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { pressCancel(); });
    connect(printButton, &QPushButton::clicked, this, [this] { pressPrint(); });
}

// Enter in the folder list opens the folder instead of reaching the dialog's default button.
// Enter in the file list picks the row it is on; only on a row already picked does it go on to
// the default button, so the pupil sees the name before anything is confirmed.
bool FileChooserDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)))
        return QDialog::eventFilter(watched, event);
    if (watched == folderList) {
        if (const QListWidgetItem* item = folderList->currentItem()) openFolder(item->text());
        return true;
    }
    if (watched == fileList) {
        const int row = fileList->currentRow();
        if (row >= 0 && row != state_.pickedRow) {
            pickFile(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooserDialog::setPurpose(ChooserPurpose purpose) {
    state_.purpose = purpose;
    // Opening takes a file from the list, so there is no name to type; the picked name shows
    // in the full path.
    if (purpose == ChooserPurpose::Open) state_.name.clear();
    refresh();
    // Start where the pupil acts first: typing a name, or picking a file.
    (purpose == ChooserPurpose::Save ? static_cast<QWidget*>(nameEdit) : fileList)->setFocus();
}

void FileChooserDialog::setDrives(const QStringList& roots) {
    drives_ = roots;
    driveList->clear();
    for (const QString& root : roots) driveList->addItem(QDir::toNativeSeparators(root), root);
    refresh();
}

void FileChooserDialog::setFolder(const QString& folder) {
    state_.folder = nearestExistingFolder(folder);
    state_.pickedRow = -1;
    // In the open layout the name comes only from the file list, so it belonged to the old folder.
    if (state_.purpose == ChooserPurpose::Open) state_.name.clear();
    fillFolderList();
    fillFileList();
    refresh();
}

void FileChooserDialog::selectDrive(int index) {
    if (index < 0 || index >= drives_.size()) return;
    const QString& root = drives_[index];
    if (!isReadableFolder(root)) {
        boxes_.notify(kAppTitle, texts::kUnreadableDriveNotice, BoxIcon::None);
        refresh();
        return;
    }
    setFolder(root);
}

void FileChooserDialog::openFolder(const QString& entry) {
    const QString target = entry == kParentEntry ? QFileInfo(state_.folder).path()
                                                 : QDir(state_.folder).filePath(entry);
    if (!isReadableFolder(target)) {
        boxes_.notify(kAppTitle, texts::kUnreadableFolderNotice, BoxIcon::None);
        fillFolderList();
        return;
    }
    setFolder(target);
}

void FileChooserDialog::pickFile(int row) {
    if (row < 0 || row >= fileList->count()) return;
    state_.pickedRow = row;
    state_.name = fileList->item(row)->text();
    refresh();
}

void FileChooserDialog::pickSelectedFile() {
    const QList<QListWidgetItem*> selected = fileList->selectedItems();
    if (!selected.isEmpty()) pickFile(fileList->row(selected.first()));
}

// A picked row always names the file in the name box; once the name is edited, it no longer
// does, and Enter on that row is a fresh pick.
void FileChooserDialog::changeName(const QString& name) {
    state_.name = name;
    if (state_.pickedRow >= 0 && fileList->item(state_.pickedRow)->text() != name)
        state_.pickedRow = -1;
    refresh();
}

void FileChooserDialog::confirmFile(int row) {
    pickFile(row);
    confirm();
}

void FileChooserDialog::confirm() {
    if (state_.purpose == ChooserPurpose::Open)
        pressPrint();
    else
        pressSave();
}

void FileChooserDialog::pressSave() {
    if (!mayConfirm(state_)) return;
    const QString path = fullPath();
    const QFileInfo target(path);
    if (target.isDir()) {
        boxes_.notify(kAppTitle, texts::kNameIsFolderNotice, BoxIcon::None);
        return;
    }
    if (target.exists() &&
        boxes_.ask(kAtencioTitle, texts::kOverwriteQuestion, BoxAnswer::Yes) == BoxAnswer::No)
        return;
    acceptWith(path);
}

void FileChooserDialog::pressCancel() {
    chosenPath_.reset();
    reject();
}

void FileChooserDialog::pressPrint() {
    if (!mayConfirm(state_)) return;
    acceptWith(fullPath());
}

void FileChooserDialog::acceptWith(const QString& path) {
    chosenPath_ = path;
    accept();
}

void FileChooserDialog::fillFolderList() {
    folderList->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    const QDir folder(state_.folder);
    if (!folder.isRoot()) folderList->addItem(new QListWidgetItem(icon, kParentEntry));
    const QStringList folders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders) folderList->addItem(new QListWidgetItem(icon, name));
    if (folderList->count() > 0) folderList->setCurrentRow(0);
}

// Names that end in ".tlx" in any case are listed, as the teacher's tool takes them; a picked
// name keeps its own extension, so it always leads back to the file it came from.
void FileChooserDialog::fillFileList() {
    const QSignalBlocker blocker(fileList);
    fileList->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    const QStringList files = QDir(state_.folder)
                                  .entryList({QLatin1Char('*') + kSessionFileExtension},
                                             QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) fileList->addItem(new QListWidgetItem(icon, name));
}

void FileChooserDialog::refresh() {
    const bool saving = state_.purpose == ChooserPurpose::Save;
    setWindowTitle(saving ? texts::kSaveChooserTitle : texts::kOpenChooserTitle);
    instructionLabel->setText(saving ? texts::kSaveInstruction : texts::kOpenInstruction);
    nameFrame->setVisible(saving);
    saveButton->setVisible(saving);
    printButton->setVisible(!saving);
    saveButton->setDefault(saving);
    printButton->setDefault(!saving);
    if (nameEdit->text() != state_.name) {
        const QSignalBlocker blocker(nameEdit);
        nameEdit->setText(state_.name);
    }
    {
        const QSignalBlocker blocker(fileList);
        if (state_.pickedRow >= 0)
            fileList->setCurrentRow(state_.pickedRow);
        else
            fileList->clearSelection();
    }
    {
        const QSignalBlocker blocker(driveList);
        driveList->setCurrentIndex(driveOfFolder(state_.folder, drives_));
    }
    pathLabel->setText(fullPath());
    const bool confirmable = mayConfirm(state_);
    saveButton->setEnabled(confirmable);
    printButton->setEnabled(confirmable);
}

DialogFileChooser::DialogFileChooser(MessageBoxes& boxes, QWidget* parent, QString startFolder)
    : boxes_(boxes),
      parent_(parent),
      startFolder_(startFolder.isEmpty() ? defaultStartFolder() : std::move(startFolder)) {}

std::optional<QString> DialogFileChooser::choose(ChooserPurpose purpose) {
    FileChooserDialog dialog(boxes_, parent_);
    dialog.setPurpose(purpose);
    dialog.setFolder(startFolder_);
    dialog.exec();
    const std::optional<QString> path = dialog.chosenPath();
    if (path) {
        startFolder_ = QFileInfo(QDir::fromNativeSeparators(*path)).absolutePath();
        userSettings().setValue(kLastFolderKey, startFolder_);
    }
    return path;
}

}  // namespace duruvu
