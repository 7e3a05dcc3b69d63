// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/chooser_state.h"
#include "ui/dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace duruvu {

// The program's own modal file chooser, for saving a session or picking one to print. It is
// shaped as the main window is: a ChooserState, one refresh() that shows it, and handlers that
// change it; no handler reads a widget to learn what the state is.
class FileChooserDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FileChooserDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    void setPurpose(ChooserPurpose purpose);
    ChooserPurpose purpose() const { return state_.purpose; }

    // Replaces the drive list; the program fills it from the mounted volumes.
    void setDrives(const QStringList& roots);
    // Shows folder, or its nearest existing parent when it is gone.
    void setFolder(const QString& folder);
    QString folder() const { return state_.folder; }

    // The full path that a confirmation would hand back, as pathLabel shows it.
    QString fullPath() const { return duruvu::fullPath(state_); }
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
    void changeName(const QString& name);
    void pickSelectedFile();
    void acceptWith(const QString& path);
    void confirm();
    // Shows the state: the purpose's layout, the name, the picked row, the drive and the path.
    void refresh();

    MessageBoxes& boxes_;
    ChooserState state_;
    QStringList drives_;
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
