// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace duruvu {

inline const QString kSessionFileExtension = QStringLiteral(".tlx");

// Whether a name or path ends in ".tlx", in any case: what the teacher's tool never writes over.
bool hasSessionFileExtension(QStringView name);
// A name a session file can have: something, then ".tlx" in any case. The chooser lists these
// and saves under them; the tool takes these from a folder.
bool isSessionFileName(QStringView name);

}  // namespace duruvu
