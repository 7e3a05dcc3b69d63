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
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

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

QString defaultStartFolder() {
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

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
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

QStringList choosableDrives() {
    const QString homeRoot = QStorageInfo(QDir::homePath()).rootPath();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
#ifdef Q_OS_WIN
        roots << volume.rootPath();
#else
        if (isChoosableVolume(volume.rootPath(), volume.fileSystemType(), homeRoot))
            roots << volume.rootPath();
#endif
    }
    roots.removeDuplicates();
    roots.sort(Qt::CaseInsensitive);
    if (roots.isEmpty()) roots << QDir::rootPath();
    return roots;
}

frmArxius::frmArxius(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), boxes_(boxes) {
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

void frmArxius::createControls() {
    Label1 = named(new QLabel, "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    setTextColour(Label1, QColor(255, 0, 0));

    FrameUnitat = named(new QGroupBox(QStringLiteral("Unitat")), "FrameUnitat");
    Drive1 = named(new QComboBox, "Drive1");
    FrameRuta = named(new QGroupBox(QStringLiteral("Ruta")), "FrameRuta");
    Dir1 = named(new QListWidget, "Dir1");
    FrameArxius = named(new QGroupBox(QStringLiteral("Arxius (*.tlx)")), "FrameArxius");
    File1 = named(new QListWidget, "File1");
    FrameNomArxiu = named(new QGroupBox(QStringLiteral("Nom de l'Arxiu")), "FrameNomArxiu");
    Text1 = named(new QLineEdit, "Text1");
    FrameSelecció =
        named(new QGroupBox(QStringLiteral("Ruta i nom de l'arxiu seleccionat")), "FrameSelecció");
    Label2 = named(new QLabel, "Label2");
    // Paths have no blanks; Unicode line breaking still wraps them after each separator.
    Label2->setWordWrap(true);
    setTextColour(Label2, QColor(0, 0, 255));

    // A screen reader names each control after the frame it sits in.
    Drive1->setAccessibleName(FrameUnitat->title());
    Dir1->setAccessibleName(FrameRuta->title());
    File1->setAccessibleName(FrameArxius->title());
    Text1->setAccessibleName(FrameNomArxiu->title());

    Command1 = named(new QPushButton(QStringLiteral("Guardar")), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Imprimir")), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Cancel·lar")), "Command2");
    Command2->setAutoDefault(false);
}

void frmArxius::layOutControls() {
    auto framed = [](QGroupBox* frame, QWidget* content) {
        auto* layout = new QVBoxLayout(frame);
        layout->addWidget(content);
        return frame;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(framed(FrameUnitat, Drive1));
    left->addWidget(framed(FrameRuta, Dir1), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(framed(FrameArxius, File1), 1);
    right->addWidget(framed(FrameNomArxiu, Text1));
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(lists, 1);
    main->addWidget(framed(FrameSelecció, Label2));
    main->addLayout(buttons);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Command2);
}

void frmArxius::connectControls() {
    connect(Drive1, &QComboBox::activated, this, [this](int index) { selectDrive(index); });
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openFolder(item->text()); });
    Dir1->installEventFilter(this);
    // The current row alone is no pick: the list makes its first row current when it merely
    // takes the focus. A row is picked when it is selected, which takes a click, an arrow key,
    // Space or Enter on it.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] { pickSelectedFile(); });
    File1->installEventFilter(this);
    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { confirmFile(File1->row(item)); });
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        unmarkRenamedFile();
        rebuildFullPath();
        updateActionButtons();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { pressCommand1(); });
    connect(Command2, &QPushButton::clicked, this, [this] { pressCommand2(); });
    connect(Command3, &QPushButton::clicked, this, [this] { pressCommand3(); });
}

// Enter in the folder list opens the folder instead of reaching the dialog's default button.
// Enter in the file list picks the row it is on; only on a row already picked does it go on to
// the default button, so the pupil sees the name before anything is confirmed.
bool frmArxius::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)))
        return QDialog::eventFilter(watched, event);
    if (watched == Dir1) {
        if (const QListWidgetItem* item = Dir1->currentItem()) openFolder(item->text());
        return true;
    }
    if (watched == File1) {
        QListWidgetItem* item = File1->currentItem();
        if (item != nullptr && !item->isSelected()) {
            pickFile(File1->row(item));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmArxius::setPurpose(ChooserPurpose purpose) {
    purpose_ = purpose;
    const bool saving = purpose == ChooserPurpose::Save;
    setWindowTitle(saving ? kCaptionGuardar : kCaptionObrir);
    Label1->setText(saving ? kInstruccioGuardar : kInstruccioObrir);
    // Opening takes a file from the list, so there is no name to type; the picked name shows
    // in the full path.
    FrameNomArxiu->setVisible(saving);
    if (!saving) Text1->clear();
    Command1->setVisible(saving);
    Command3->setVisible(!saving);
    Command1->setDefault(saving);
    Command3->setDefault(!saving);
    // Start where the pupil acts first: typing a name, or picking a file.
    (saving ? static_cast<QWidget*>(Text1) : File1)->setFocus();
    updateActionButtons();
}

void frmArxius::setDrives(const QStringList& roots) {
    Drive1->clear();
    for (const QString& root : roots) Drive1->addItem(QDir::toNativeSeparators(root), root);
    syncDriveToFolder();
}

void frmArxius::setFolder(const QString& folder) {
    folder_ = nearestExistingFolder(folder);
    fillFolderList();
    fillFileList();
    syncDriveToFolder();
    rebuildFullPath();
}

QString frmArxius::fullPath() const {
    return Label2->text();
}

void frmArxius::selectDrive(int index) {
    if (index < 0 || index >= Drive1->count()) return;
    Drive1->setCurrentIndex(index);
    const QString root = Drive1->itemData(index).toString();
    if (!isReadableFolder(root)) {
        boxes_.notify(kAppTitle, kUnitatIllegible, BoxIcon::None);
        syncDriveToFolder();
        return;
    }
    setFolder(root);
}

void frmArxius::openFolder(const QString& entry) {
    const QString target =
        entry == kParentEntry ? QFileInfo(folder_).path() : QDir(folder_).filePath(entry);
    if (!isReadableFolder(target)) {
        boxes_.notify(kAppTitle, kCarpetaIllegible, BoxIcon::None);
        fillFolderList();
        return;
    }
    setFolder(target);
}

void frmArxius::pickFile(int row) {
    if (row < 0 || row >= File1->count()) return;
    {
        const QSignalBlocker blocker(File1);
        File1->setCurrentRow(row);
    }
    Text1->setText(File1->item(row)->text());
}

void frmArxius::pickSelectedFile() {
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    if (!selected.isEmpty()) pickFile(File1->row(selected.first()));
}

// A marked row always names the file in the name box; once the name is edited, it no longer
// does, and Enter on that row is a fresh pick.
void frmArxius::unmarkRenamedFile() {
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    if (selected.isEmpty() || selected.first()->text() == Text1->text()) return;
    const QSignalBlocker blocker(File1);
    File1->clearSelection();
}

void frmArxius::confirmFile(int row) {
    pickFile(row);
    confirm();
}

void frmArxius::confirm() {
    if (purpose_ == ChooserPurpose::Open)
        pressCommand3();
    else
        pressCommand1();
}

void frmArxius::pressCommand1() {
    rebuildFullPath();
    if (!isUsableName(Text1->text())) return;
    const QString path = fullPath();
    const QFileInfo target(path);
    if (target.isDir()) {
        boxes_.notify(kAppTitle, kNomEsCarpeta, BoxIcon::None);
        return;
    }
    if (target.exists() &&
        boxes_.ask(kAtencioTitle, kPreguntaSobreescriure, BoxAnswer::Yes) == BoxAnswer::No)
        return;
    acceptWith(path);
}

void frmArxius::pressCommand2() {
    chosenPath_.reset();
    reject();
}

void frmArxius::pressCommand3() {
    rebuildFullPath();
    if (!isUsableName(Text1->text())) return;
    acceptWith(fullPath());
}

void frmArxius::acceptWith(const QString& path) {
    chosenPath_ = path;
    accept();
}

void frmArxius::fillFolderList() {
    Dir1->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    if (!QDir(folder_).isRoot()) Dir1->addItem(new QListWidgetItem(icon, kParentEntry));
    const QStringList folders =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders) Dir1->addItem(new QListWidgetItem(icon, name));
    if (Dir1->count() > 0) Dir1->setCurrentRow(0);
}

// Names that end in ".tlx" in any case are listed, as the teacher's tool takes them; a picked
// name keeps its own extension, so it always leads back to the file it came from.
void frmArxius::fillFileList() {
    const QSignalBlocker blocker(File1);
    File1->clear();
    // In the open layout the name comes only from this list, so it belonged to the old folder.
    if (purpose_ == ChooserPurpose::Open) Text1->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.tlx")}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) File1->addItem(new QListWidgetItem(icon, name));
}

void frmArxius::syncDriveToFolder() {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        if (isInside(folder_, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(Drive1);
    Drive1->setCurrentIndex(best);
}

void frmArxius::rebuildFullPath() {
    Label2->setText(joinFolderAndName(folder_, nameWithExtension(Text1->text())));
}

void frmArxius::updateActionButtons() {
    const bool usable = isUsableName(Text1->text());
    Command1->setEnabled(usable);
    Command3->setEnabled(usable);
}

DialogFileChooser::DialogFileChooser(MessageBoxes& boxes, QWidget* parent, QString startFolder)
    : boxes_(boxes),
      parent_(parent),
      startFolder_(startFolder.isEmpty() ? defaultStartFolder() : std::move(startFolder)) {}

std::optional<QString> DialogFileChooser::choose(ChooserPurpose purpose) {
    frmArxius dialog(boxes_, parent_);
    dialog.setPurpose(purpose);
    dialog.setFolder(startFolder_);
    dialog.exec();
    const std::optional<QString> path = dialog.chosenPath();
    if (path) startFolder_ = QFileInfo(QDir::fromNativeSeparators(*path)).absolutePath();
    return path;
}

}  // namespace duruvu
