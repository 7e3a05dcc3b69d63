// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <functional>

#include "classe/class_outputs.h"
#include "classe/class_reading.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;

namespace duruvu::classe {

class PagesView;
class SessionsModel;
class SessionsSortFilter;

// What the window asks of the desktop, given from outside so tests can answer in its place.
struct Desktop {
    // The folder chosen, or empty when the teacher gave up.
    std::function<QString(QWidget* parent, const QString& start)> chooseFolder;
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                          const QString& filter)>
        chooseSaveFile;
    // Sets the printer up; false when the teacher gave up.
    std::function<bool(QWidget* parent, QPrinter& printer)> setUpPrinter;
    std::function<bool(const QUrl& url)> open;
};

// The system's own dialogs and opener.
Desktop systemDesktop();

// A teacher's view of a class folder: the sessions, the class figures and chart, each pupil's
// progress, and the tool's outputs saved or printed from it.
class ClassWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit ClassWindow(Desktop desktop, QWidget* parent = nullptr);

    // Reads the folder; the window shows it once every file is read.
    void openFolder(const QString& folder);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QWidget* buildSessionsTab();
    QWidget* buildClassTab();
    QWidget* buildProgressTab();
    QWidget* buildButtons();
    QPushButton* addButton(QWidget* parent, const QString& name, const QString& text);

    void chooseFolder();
    void readingProgressed(qsizetype done, qsizetype total);
    void readingFinished(bool complete);
    void showClass(ClassFolder folder);
    void save(ClassOutput output);
    void print();
    void tellResult(const QString& text, const QString& written = {});
    void refresh();

    Desktop desktop_;
    ClassReading reading_;
    ClassFolder class_;
    QString writtenPath_;

    QLabel* folderLabel_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    SessionsModel* model_ = nullptr;
    SessionsSortFilter* sorted_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* figures_ = nullptr;
    PagesView* chart_ = nullptr;
    PagesView* progressView_ = nullptr;
    QListWidget* unreadable_ = nullptr;
    QLabel* result_ = nullptr;
    QPushButton* openResult_ = nullptr;
    std::vector<QPushButton*> outputButtons_;
};

}  // namespace duruvu::classe
