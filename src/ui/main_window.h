// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "clock/countdown.h"
#include "clock/time_limit.h"
#include "files/session_record.h"
#include "quiz/catalogue.h"
#include "quiz/session.h"
#include "report/report.h"
#include "ui/dialogs.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace duruvu {

class ReportPrinter;

// The current date and time; the program reads the system clock, tests fix it.
using NowSource = std::function<QDateTime()>;

inline const QString kNomBuitPregunta = QStringLiteral("No has posat el teu nom. Vols continuar?");
inline const QString kDataFuturaPregunta =
    QStringLiteral("La data introduida és superior a l'actual. Vols deixar aquesta?");
inline const QString kAcabarPregunta = QStringLiteral(
    "Aquesta opció finalitzarà la sessió i resoldrà tots els exercicis. Vols continuar?");
inline const QString kTempsAcabatAvis = QStringLiteral("S'ha acabat el temps!");
inline const QString kSortirPregunta = QStringLiteral("Segur que vols sortir del programa?");
inline const QString kImpressioFallida =
    QStringLiteral("Hi ha hagut un problema i s'ha cancel·lat el procés d'impressió.");
inline const QString kGuardarFallit = QStringLiteral(
    "No s'ha pogut guardar l'arxiu. Comprova que la carpeta existeix i que s'hi pot escriure.");
inline const QString kArxiuIllegible = QStringLiteral(
    "No s'ha pogut obrir l'arxiu. Aquest podria estar danyat o bé el dispositiu on està gravat "
    "pot estar protegit contra escriptura");
inline const QString kArxiuNoObert =
    QStringLiteral("Hi ha hagut un problema a l'obrir l'arxiu i no s'ha pogut obrir l'arxiu");

// The caption of the credit bar along the bottom of the window.
QString cmdAutorCaption();
// The about text of Label1, one line a row.
QString autorText();

// The system's short date form with the year always in four digits.
QString shortDateFormat();
QString shortDateText(const QDate& date);
// A date text the pupil has finished typing: day, month and a four-digit year, in the system's
// short form or as d/m/yyyy. Anything else is still being typed and is not a date yet.
std::optional<QDate> completeDate(const QString& text);

// The main window: it owns the session and its clock and shows them. Each handler is public and
// named after its control, so that pressing a button in code is a plain call.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    Form1(MessageBoxes& boxes, FileChooser& chooser, ReportPrinter& printer, UniformSource uniform,
          NowSource now, QWidget* parent = nullptr);
    ~Form1() override;

    void cmdComençar_Click();
    void cmdCorregir_Click();
    void cmdStop_Click();
    void crono_Timer();
    void cmdCredits_Click();
    void cmdTreballar_Click();
    void cmdAutor_Click();
    void Check11_Click();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void txtNom_Change();
    void txtData_Change();
    void ComboR_Change(int row);
    void cmdSortir_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdOpen_Click();

    void Amagar_Àrea_Treball();
    void Mostrar_Àrea_Treball();
    void Autor();

    const Session& session() const { return session_; }
    const Countdown& countdown() const { return clock_; }
    TimeLimit timeLimit() const { return limit_; }
    const Ordre& ordre() const { return ordre_; }
    const std::string& studentLine() const { return studentLine_; }
    bool Data_Confirmada() const { return dataConfirmada_; }
    bool aboutViewShown() const { return aboutView_; }
    bool sessionStarted() const { return sessionStarted_; }
    bool cronoRunning() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class Look { Active, Inactive };

    void createHeader();
    void createGrid();
    void createAboutView();
    void createStatistics();
    void createCommands();
    void layOutWindow();
    void connectControls();
    void setKeyboardOrder();
    void load();

    void toggleAboutView();
    void showTimeLimit();
    void showRowChoices();
    void showRows();
    void showScore();
    void showClock();
    void switchToWorkLayout();
    void startClock();
    void lockSettings();
    void timeOut();
    void offerPrintAndSave();
    void withdrawPrintAndSave();
    void retireCorrectionButtons();
    void setLook(QPushButton* button, Look look);
    void rebuildStudentLine();
    SessionRecord sessionRecord() const;
    void printPage(const ReportPage& page);
    bool isLaterThanToday(const QString& dateText) const;
    Mode chosenMode() const;
    QString todayText() const;

    MessageBoxes& boxes_;
    FileChooser& chooser_;
    ReportPrinter& printer_;
    UniformSource uniform_;
    NowSource now_;

    Ordre ordre_{};
    Session session_;
    TimeLimit limit_;
    Countdown clock_;
    std::string studentLine_;
    bool dataConfirmada_ = false;
    bool aboutView_ = false;
    bool sessionStarted_ = false;
    bool exitConfirmed_ = false;
    bool showingRows_ = false;  // the window, not the pupil, is writing into the answer boxes
    QString lastAskedDate_;

    QLabel* lblPresentacio = nullptr;
    QLabel* Label85 = nullptr;
    QLineEdit* txtNom = nullptr;
    QLabel* Label86 = nullptr;
    QLineEdit* txtData = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QCheckBox* Check11 = nullptr;
    QLabel* Label89 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Label87 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QFrame*, 4> timeBoxLines{};  // Line5, Line6, Line7, Line9
    QTimer* crono = nullptr;

    QWidget* gridArea = nullptr;
    std::array<QLabel*, kElementCount> lblP{};
    std::array<QComboBox*, kElementCount> ComboR{};
    std::array<QLabel*, kElementCount> lblC{};
    std::array<QFrame*, 6> gridLines{};  // Line1, Line2, Line3, Line4, Line8, Line10
    QLabel* Label1 = nullptr;
    QLabel* Picture1 = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLabel* lbl_Temps_invertit = nullptr;
    QLabel* Label90 = nullptr;
    QLabel* Label92 = nullptr;

    QPushButton* cmdComençar = nullptr;
    QPushButton* cmdCorregir = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCredits = nullptr;
    QPushButton* cmdTreballar = nullptr;
    QPushButton* cmdSortir = nullptr;
    QPushButton* cmdAutor = nullptr;
};

}  // namespace duruvu
