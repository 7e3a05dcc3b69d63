// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/disk_error.h"

#include <cerrno>

namespace duruvu {

QString diskErrorText(int code) {
    switch (code) {
        case ENOSPC:
            return QStringLiteral("no queda espai al disc");
        case EDQUOT:
            return QStringLiteral("s'ha exhaurit la quota de disc");
        case EFBIG:
            return QStringLiteral("l'arxiu supera la mida màxima permesa");
        case EROFS:
            return QStringLiteral("el disc només es pot llegir");
        case EACCES:
        case EPERM:
            return QStringLiteral("no hi ha permís");
        case ENOENT:
            return QStringLiteral("no existeix");
        case ENOTDIR:
            return QStringLiteral("una part del camí no és una carpeta");
        case ELOOP:
            return QStringLiteral("els enllaços simbòlics del camí fan un bucle");
        case ENAMETOOLONG:
            return QStringLiteral("el camí és massa llarg");
        case EISDIR:
            return QStringLiteral("és una carpeta");
        case EIO:
            return QStringLiteral("error d'entrada i sortida del disc");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("hi ha massa arxius oberts");
        case ENXIO:
        case ENODEV:
            return QStringLiteral("el dispositiu no hi és");
        default:
            return QStringLiteral("error del sistema número %1").arg(code);
    }
}

}  // namespace duruvu
