// SPDX-License-Identifier: GPL-3.0-or-later
// Every Catalan text the main window and its file chooser show, in one place: captions, tooltips,
// questions and notices. The titles of the message boxes live with the boxes (ui/dialogs.h).
#pragma once

#include <QString>

namespace duruvu::texts {

// The window title, also the program's name.
inline const QString kWindowTitle = QStringLiteral("Duruvu");
// The opening prompt quotes the start button's caption, so it must change together with
// kStartCaption.
inline const QString kPresentation = QStringLiteral("Configura les opcions i prem \"Començar\"");

// --- Settings ---
inline const QString kNameCaption = QStringLiteral("Nom i Cognoms:");
// Set by setToolTipText, so it is both the name box's tooltip and its accessible description.
inline const QString kNameTip = QStringLiteral("Escriu el teu nom i cognoms");
inline const QString kDateCaption = QStringLiteral("Data:");
// The tip promises today's date by default. SettingsPanel::setDate is how the panel receives a
// date.
inline const QString kDateTip = QStringLiteral("Escriu la data (Data d'avui com a predeterminada)");
// The title of the mode group box. The four caption and tip pairs below fill its radio buttons in
// this order, which must match the Mode values.
inline const QString kModeTitle = QStringLiteral("Pregunta'm:");
inline const QString kSymbolsCaption = QStringLiteral("Símbols");
inline const QString kSymbolsTip =
    QStringLiteral("Assenyala aquesta opció si només vols exercicis de SÍMBOLS com a resposta");
inline const QString kNamesCaption = QStringLiteral("Elements");
inline const QString kNamesTip =
    QStringLiteral("Assenyala aquesta opció si només vols exercicis d'ELEMENTS com a resposta");
// The two mixed captions are the longest. They stand in the second column, which takes whatever
// width the frame leaves.
inline const QString kAlternatingCaption = QStringLiteral("Símbols i elements (alternats)");
inline const QString kAlternatingTip = QStringLiteral(
    "Assenyala aquesta opció si vols exercicis de SÍMBOLS i ELEMENTS de forma alterna");
inline const QString kRandomCaption = QStringLiteral("Símbols i elements (aleatori)");
inline const QString kRandomTip = QStringLiteral(
    "Assenyala aquesta opció si vols exercicis de SÍMBOLS i ELEMENTS de forma aleatoria");

// --- Time limit ---
inline const QString kLimitCaption = QStringLiteral("Cronòmetre");
// The tooltip of the "Cronòmetre" check box.
inline const QString kLimitTip = QStringLiteral(
    "Assenyala aquesta casella si vols tenir un límit de temps per respondre la sessió");
// The limit label's text until showSetting first puts the real limit there.
inline const QString kLimitDesignText = QStringLiteral("30");
inline const QString kRemainingTip = QStringLiteral("Temps restant");
// Each step tip belongs to one button: ">>" adds a minute, "<<" takes one away, ">" adds a second
// and "<" takes one away.
inline const QString kMinuteMoreTip =
    QStringLiteral("Augmenta el temps límit de la sessió en 1 minut");
inline const QString kMinuteLessTip =
    QStringLiteral("Disminueix el temps límit de la sessió en 1 minut");
inline const QString kSecondMoreTip =
    QStringLiteral("Augmenta el temps límit de la sessió en 1 segon");
inline const QString kSecondLessTip =
    QStringLiteral("Disminueix el temps límit de la sessió en 1 segon");

// --- Exercise grid and statistics ---
inline const QString kAnswerTip = QStringLiteral("Selecciona la resposta correcta");
// What a screen reader calls a row's answer box: its row before a session, its prompt during one.
inline QString answerBoxNameForRow(int row) {
    // Rows count from 0 in the code and from 1 aloud: row 0 reads "Resposta de la fila 1".
    return QStringLiteral("Resposta de la fila %1").arg(row + 1);
}
// The prompt is inserted as given: a prompt "Fe" reads "Resposta per a Fe".
inline QString answerBoxName(const QString& prompt) {
    return QStringLiteral("Resposta per a %1").arg(prompt);
}
// The title of the pale yellow statistics group box.
inline const QString kStatisticsTitle = QStringLiteral("Valoració estadística");

// --- Commands ---
inline const QString kStartCaption = QStringLiteral("Començar");
inline const QString kStartTip = QStringLiteral("Comença la sessió amb les opcions seleccionades");
inline const QString kCorrectCaption = QStringLiteral("Corregir");
inline const QString kCorrectTip = QStringLiteral("Corregeix els exercicis contestats");
// Unlike the other commands, this one has a name rather than a caption; its face is the picture
// that stopPicture draws.
inline const QString kStopName = QStringLiteral("Acabar la sessió");
inline const QString kStopTip = QStringLiteral(
    "Acaba la sessió i corregeix tant els exercicis contestats com els no contestats");
inline const QString kSaveCaption = QStringLiteral("Guardar");
inline const QString kSaveTip =
    QStringLiteral("Crea un arxiu de dades on hi guarda els exercicis d'aquesta sessió");
inline const QString kPrintCaption = QStringLiteral("Imprimir");
inline const QString kPrintTip = QStringLiteral(
    "Imprimeix un informe dels exercicis realitzats amb les correccions i estadística");
// Its caption says print: the command opens a saved file in order to print it, as
// kOpenChooserTitle also says.
inline const QString kOpenCaption = QStringLiteral("Imprimir Arxiu");
inline const QString kOpenTip =
    QStringLiteral("Imprimeix una sessió d'exercicis guardada en un arxiu");
inline const QString kExitCaption = QStringLiteral("Sortir");
inline const QString kExitTip = QStringLiteral("Surt del programa");
inline const QString kCreditsCaption = QStringLiteral("Crèdits");
// The caption and tip of the command that leaves the about view for the work area.
inline const QString kWorkCaption = QStringLiteral("Treballar");
inline const QString kWorkTip = QStringLiteral("Torna a l'àrea de treball");

// --- About view and credit bar ---
inline const QString kAboutTip = QStringLiteral("Sobre el programa...");
// The about panel's lines, as they stand in it, their leading blanks included.
inline const QString kAboutHeading = QStringLiteral(" Sobre el programa...");
inline const QString kAboutProgramName = QStringLiteral("             DURUVU");
// Only blanks: the indent placed before the version line of the about panel.
inline const QString kAboutVersionIndent = QStringLiteral("         ");
inline const QString kAboutReleaseDate = QStringLiteral(" (Agost de 2008)");
inline const QString kCredit = QStringLiteral("Equip de desenvolupament de Duruvu");
inline const QString kLicence =
    QStringLiteral("Programari lliure sota la llicència GPL-3.0 o posterior");
// The tooltip of the about panel's picture.
inline const QString kPictureTip = QStringLiteral(
    "Gràcies per utilitzar aquesta aplicació. Continuaré treballant per millorar-la.");

// --- Questions and notices ---
inline const QString kEmptyNameQuestion =
    QStringLiteral("No has posat el teu nom. Vols continuar?");
// These are yes/no questions, unlike the notices among them, which only inform.
inline const QString kFutureDateQuestion =
    QStringLiteral("La data introduida és superior a l'actual. Vols deixar aquesta?");
inline const QString kEndEarlyQuestion = QStringLiteral(
    "Aquesta opció finalitzarà la sessió i resoldrà tots els exercicis. Vols continuar?");
inline const QString kTimeUpNotice = QStringLiteral("S'ha acabat el temps!");
inline const QString kExitQuestion = QStringLiteral("Segur que vols sortir del programa?");
inline const QString kPrintFailedNotice =
    QStringLiteral("Hi ha hagut un problema i s'ha cancel·lat el procés d'impressió.");
inline const QString kSaveFailedNotice = QStringLiteral(
    "No s'ha pogut guardar l'arxiu. Comprova que la carpeta existeix i que s'hi pot escriure.");
inline const QString kUnreadableFileNotice = QStringLiteral(
    "No s'ha pogut obrir l'arxiu. Aquest podria estar danyat o bé el dispositiu on està gravat "
    "pot estar protegit contra escriptura");
inline const QString kFileNotOpenedNotice =
    QStringLiteral("Hi ha hagut un problema a l'obrir l'arxiu i no s'ha pogut obrir l'arxiu");

// --- File chooser ---
// The title and the instruction follow the caller's purpose.
inline const QString kSaveChooserTitle = QStringLiteral("Guardar un arxiu de la sessió");
// The open title and instruction go together with each other, and the save pair likewise.
inline const QString kOpenChooserTitle = QStringLiteral("Obrir un arxiu per imprimir-lo");
inline const QString kSaveInstruction =
    QStringLiteral("Selecciona la ruta i escriu el nom de l'arxiu que vols guardar");
inline const QString kOpenInstruction =
    QStringLiteral("Selecciona la ruta i l'arxiu que vols imprimir");
inline const QString kUnreadableDriveNotice =
    QStringLiteral("No es pot llegir la unitat seleccionada");
inline const QString kUnreadableFolderNotice =
    QStringLiteral("No es pot llegir la carpeta seleccionada");
// Asked when the chosen name matches an existing file; a matching folder gets kNameIsFolderNotice
// instead.
inline const QString kOverwriteQuestion =
    QStringLiteral("Ja existeix un arxiu amb aquest nom i ruta. Vols sobreescriure'l?");
inline const QString kNameIsFolderNotice = QStringLiteral(
    "Ja existeix una carpeta amb aquest nom i ruta. Escriu un altre nom per a l'arxiu.");

// Titles of the chooser's frames: drive, folder, file list, file name and the resulting path.
inline const QString kDriveFrameTitle = QStringLiteral("Unitat");
inline const QString kFolderFrameTitle = QStringLiteral("Ruta");
// The .tlx pattern is part of the title text.
inline const QString kFileFrameTitle = QStringLiteral("Arxius (*.tlx)");
inline const QString kNameFrameTitle = QStringLiteral("Nom de l'Arxiu");
inline const QString kPathFrameTitle = QStringLiteral("Ruta i nom de l'arxiu seleccionat");
inline const QString kCancelCaption = QStringLiteral("Cancel·lar");

}  // namespace duruvu::texts
