// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace duruvu {

// The name as it will be written: ".tlx" is added unless the name already ends in it, in any
// case, so that a picked "x.TLX" leads back to its own file.
QString nameWithExtension(const QString& name);
// folder + the platform's separator + name, with no doubled separator at a root.
QString joinFolderAndName(const QString& folder, const QString& name);
// Whether a mounted volume is one a pupil would save to: not a pseudo or system file system.
bool isChoosableVolume(const QString& rootPath, const QByteArray& fileSystemType,
                       const QString& homeVolumeRoot);
// Root paths of the volumes offered in the drive list, the root of the file system first: each
// system has its own (drives_linux.cpp, drives_windows.cpp).
QStringList choosableDrives();

// The program's own modal file chooser, for saving a session or picking one to print.
class FileChooserDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FileChooserDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    void setPurpose(ChooserPurpose purpose);
    ChooserPurpose purpose() const { return purpose_; }

    // Replaces the drive list; the program fills it from the mounted volumes.
    void setDrives(const QStringList& roots);
    // Shows folder, or its nearest existing parent when it is gone.
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }

    // The full path that a confirmation would hand back (the text of pathLabel).
    QString fullPath() const;
    // The confirmed path; nothing while the dialog is open or after a cancel.
    std::optional<QString> chosenPath() const { return chosenPath_; }

    // Handlers of the controls, callable directly as a click would call them.
    void selectDrive(int index);
    void openFolder(const QString& entry);
    void pickFile(int row);
    void confirmFile(int row);
    void pressSave();
    void pressCancel();
    void pressPrint();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void layOutControls();
    void connectControls();
    void fillFolderList();
    void fillFileList();
    void syncDriveToFolder();
    void pickSelectedFile();
    void unmarkRenamedFile();
    void rebuildFullPath();
    void updateActionButtons();
    void acceptWith(const QString& path);
    void confirm();

    MessageBoxes& boxes_;
    ChooserPurpose purpose_ = ChooserPurpose::Save;
    QString folder_;
    std::optional<QString> chosenPath_;

    QLabel* instructionLabel = nullptr;
    QGroupBox* driveFrame = nullptr;
    QComboBox* driveList = nullptr;
    QGroupBox* folderFrame = nullptr;
    QListWidget* folderList = nullptr;
    QGroupBox* fileFrame = nullptr;
    QListWidget* fileList = nullptr;
    QGroupBox* nameFrame = nullptr;
    QLineEdit* nameEdit = nullptr;
    QGroupBox* pathFrame = nullptr;
    QLabel* pathLabel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// The chooser as the main window holds it: one modal FileChooserDialog for each choice. It opens
// where the last confirmed file was, also in an earlier run (the user's settings keep the
// folder), or else in the user's documents folder.
class DialogFileChooser final : public FileChooser {
  public:
    explicit DialogFileChooser(MessageBoxes& boxes, QWidget* parent = nullptr,
                               QString startFolder = {});
    std::optional<QString> choose(ChooserPurpose purpose) override;
    QString startFolder() const { return startFolder_; }
    // The main window is made after its chooser, and the dialog should centre on it.
    void setParent(QWidget* parent) { parent_ = parent; }

  private:
    MessageBoxes& boxes_;
    QWidget* parent_;
    QString startFolder_;
};

}  // namespace duruvu
