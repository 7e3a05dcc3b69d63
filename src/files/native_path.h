// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace duruvu {

// A file name is bytes, and need not be valid UTF-8. Each byte that is not part of a valid
// UTF-8 sequence is kept as a lone surrogate U+DC80..U+DCFF, so that the name can be opened
// again byte for byte; Qt's own conversion would turn it into U+FFFD and lose it.
QString pathFromNative(QByteArrayView bytes);
QByteArray nativePath(const QString& path);

// The path for a person to read on a terminal or in a cell: each stray byte as U+FFFD, control
// characters removed.
QString shownPath(const QString& path);

}  // namespace duruvu
