// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QTranslator;

namespace duruvu {

// Qt's own texts (dialog buttons, context menus) in Catalan whatever the system's language: the
// system's copy, or the one built into the program where there is none (Windows). The
// translator must outlive the application's use of it.
void installQtCatalanTexts(QCoreApplication& app, QTranslator& translator);

}  // namespace duruvu
