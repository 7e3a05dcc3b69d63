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
#include <algorithm>
#include <utility>

#include "ui/named_combo_box.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace duruvu {

namespace {

const QString kExtension = QStringLiteral(".tlx");
const QString kParentEntry = QStringLiteral("..");

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isUsableName(const QString& name) {
    return !name.isEmpty() && name.compare(kExtension, Qt::CaseInsensitive) != 0;
}

bool isReadableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable();
}

// Removable media and extra disks are mounted under these on the usual desktops.
bool isUnderMediaFolder(const QString& rootPath) {
    static const QStringList prefixes = {QStringLiteral("/media/"), QStringLiteral("/mnt/"),
                                         QStringLiteral("/run/media/"),
                                         QStringLiteral("/Volumes/")};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return rootPath.startsWith(prefix); });
}

bool isPseudoFileSystem(const QByteArray& type) {
    static const QList<QByteArray> pseudo = {
        "proc",        "sysfs",          "tmpfs",    "devtmpfs", "devpts",  "cgroup",
        "cgroup2",     "overlay",        "squashfs", "autofs",   "debugfs", "tracefs",
        "securityfs",  "configfs",       "pstore",   "bpf",      "mqueue",  "hugetlbfs",
        "fusectl",     "binfmt_misc",    "efivarfs", "nsfs",     "ramfs",   "rpc_pipefs",
        "fuse.portal", "fuse.gvfsd-fuse"};
    return pseudo.contains(type);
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

bool isInside(const QString& folder, const QString& root) {
    if (folder == root) return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix);
}

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

}  // namespace

QString nameWithExtension(const QString& name) {
    return name.endsWith(kExtension, Qt::CaseInsensitive) ? name : name + kExtension;
}

QString joinFolderAndName(const QString& folder, const QString& name) {
    QString path = QDir::toNativeSeparators(folder);
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    return path + name;
}

bool isChoosableVolume(const QString& rootPath, const QByteArray& fileSystemType,
                       const QString& homeVolumeRoot) {
    // The root and the home volume are where a pupil saves, whatever they are mounted as
    // (in a container the root itself is an overlay).
    if (rootPath == QDir::rootPath() || rootPath == homeVolumeRoot) return true;
    if (isPseudoFileSystem(fileSystemType)) return false;
    return isUnderMediaFolder(rootPath);
}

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
    connect(nameEdit, &QLineEdit::textChanged, this, [this] {
        unmarkRenamedFile();
        rebuildFullPath();
        updateActionButtons();
    });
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
        QListWidgetItem* item = fileList->currentItem();
        if (item != nullptr && !item->isSelected()) {
            pickFile(fileList->row(item));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooserDialog::setPurpose(ChooserPurpose purpose) {
    purpose_ = purpose;
    const bool saving = purpose == ChooserPurpose::Save;
    setWindowTitle(saving ? texts::kSaveChooserTitle : texts::kOpenChooserTitle);
    instructionLabel->setText(saving ? texts::kSaveInstruction : texts::kOpenInstruction);
    // Opening takes a file from the list, so there is no name to type; the picked name shows
    // in the full path.
    nameFrame->setVisible(saving);
    if (!saving) nameEdit->clear();
    saveButton->setVisible(saving);
    printButton->setVisible(!saving);
    saveButton->setDefault(saving);
    printButton->setDefault(!saving);
    // Start where the pupil acts first: typing a name, or picking a file.
    (saving ? static_cast<QWidget*>(nameEdit) : fileList)->setFocus();
    updateActionButtons();
}

void FileChooserDialog::setDrives(const QStringList& roots) {
    driveList->clear();
    for (const QString& root : roots) driveList->addItem(QDir::toNativeSeparators(root), root);
    syncDriveToFolder();
}

void FileChooserDialog::setFolder(const QString& folder) {
    folder_ = nearestExistingFolder(folder);
    fillFolderList();
    fillFileList();
    syncDriveToFolder();
    rebuildFullPath();
}

QString FileChooserDialog::fullPath() const {
    return pathLabel->text();
}

void FileChooserDialog::selectDrive(int index) {
    if (index < 0 || index >= driveList->count()) return;
    driveList->setCurrentIndex(index);
    const QString root = driveList->itemData(index).toString();
    if (!isReadableFolder(root)) {
        boxes_.notify(kAppTitle, texts::kUnreadableDriveNotice, BoxIcon::None);
        syncDriveToFolder();
        return;
    }
    setFolder(root);
}

void FileChooserDialog::openFolder(const QString& entry) {
    const QString target =
        entry == kParentEntry ? QFileInfo(folder_).path() : QDir(folder_).filePath(entry);
    if (!isReadableFolder(target)) {
        boxes_.notify(kAppTitle, texts::kUnreadableFolderNotice, BoxIcon::None);
        fillFolderList();
        return;
    }
    setFolder(target);
}

void FileChooserDialog::pickFile(int row) {
    if (row < 0 || row >= fileList->count()) return;
    {
        const QSignalBlocker blocker(fileList);
        fileList->setCurrentRow(row);
    }
    nameEdit->setText(fileList->item(row)->text());
}

void FileChooserDialog::pickSelectedFile() {
    const QList<QListWidgetItem*> selected = fileList->selectedItems();
    if (!selected.isEmpty()) pickFile(fileList->row(selected.first()));
}

// A marked row always names the file in the name box; once the name is edited, it no longer
// does, and Enter on that row is a fresh pick.
void FileChooserDialog::unmarkRenamedFile() {
    const QList<QListWidgetItem*> selected = fileList->selectedItems();
    if (selected.isEmpty() || selected.first()->text() == nameEdit->text()) return;
    const QSignalBlocker blocker(fileList);
    fileList->clearSelection();
}

void FileChooserDialog::confirmFile(int row) {
    pickFile(row);
    confirm();
}

void FileChooserDialog::confirm() {
    if (purpose_ == ChooserPurpose::Open)
        pressPrint();
    else
        pressSave();
}

void FileChooserDialog::pressSave() {
    rebuildFullPath();
    if (!isUsableName(nameEdit->text())) return;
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
    rebuildFullPath();
    if (!isUsableName(nameEdit->text())) return;
    acceptWith(fullPath());
}

void FileChooserDialog::acceptWith(const QString& path) {
    chosenPath_ = path;
    accept();
}

void FileChooserDialog::fillFolderList() {
    folderList->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    if (!QDir(folder_).isRoot()) folderList->addItem(new QListWidgetItem(icon, kParentEntry));
    const QStringList folders =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders) folderList->addItem(new QListWidgetItem(icon, name));
    if (folderList->count() > 0) folderList->setCurrentRow(0);
}

// Names that end in ".tlx" in any case are listed, as the teacher's tool takes them; a picked
// name keeps its own extension, so it always leads back to the file it came from.
void FileChooserDialog::fillFileList() {
    const QSignalBlocker blocker(fileList);
    fileList->clear();
    // In the open layout the name comes only from this list, so it belonged to the old folder.
    if (purpose_ == ChooserPurpose::Open) nameEdit->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    const QStringList files = QDir(folder_).entryList({QLatin1Char('*') + kExtension}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) fileList->addItem(new QListWidgetItem(icon, name));
}

void FileChooserDialog::syncDriveToFolder() {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < driveList->count(); ++i) {
        const QString root = driveList->itemData(i).toString();
        if (isInside(folder_, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(driveList);
    driveList->setCurrentIndex(best);
}

void FileChooserDialog::rebuildFullPath() {
    pathLabel->setText(joinFolderAndName(folder_, nameWithExtension(nameEdit->text())));
}

void FileChooserDialog::updateActionButtons() {
    const bool usable = isUsableName(nameEdit->text());
    saveButton->setEnabled(usable);
    printButton->setEnabled(usable);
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
