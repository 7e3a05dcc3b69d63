// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/reserved_names.h"

#include <QStringList>

namespace duruvu {

bool isReservedDeviceName(const QString& path) {
    // Either slash counts; with none, lastIndexOf gives -1 and the whole path is the stem.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString stem = path.mid(slash + 1);
    // Windows drops the extension and trailing spaces before it looks the name up.
    stem.truncate(stem.indexOf(u'.') < 0 ? stem.size() : stem.indexOf(u'.'));
    while (stem.endsWith(u' ')) stem.chop(1);
    static const QStringList kWholeNames = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                            QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                            QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (kWholeNames.contains(stem, Qt::CaseInsensitive)) return true;
    // Past the whole names, only COM or LPT and one digit are kept, so the stem must be four
    // characters long.
    if (stem.size() != 4) return false;
    const QString port = stem.left(3);
    const QChar digit = stem[3];
    const bool isPort = port.compare(u"COM", Qt::CaseInsensitive) == 0 ||
                        port.compare(u"LPT", Qt::CaseInsensitive) == 0;
    // Superscript one, two and three count as port digits too: "dir/lpt¹.txt" gives the stem
    // "lpt¹", a device, and "Nul .txt" loses its extension and blank to match NUL.
    const bool isPortDigit = (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' ||
                             digit == u'\u00B2' || digit == u'\u00B3';
    return isPort && isPortDigit;
}

}  // namespace duruvu
