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
            return QStringLiteral("no hi ha permís");
        case EPERM:
            return QStringLiteral(
                "el sistema no ho permet (un arxiu protegit, o d'un altre "
                "usuari en una carpeta compartida)");
        case EBUSY:
            return QStringLiteral(
                "l'arxiu està en ús pel sistema (per exemple, hi ha un disc "
                "muntat al seu lloc)");
        case EXDEV:
            return QStringLiteral("no es pot moure d'un disc a un altre");
        case ETXTBSY:
            return QStringLiteral("és un programa que s'està executant");
        case EEXIST:
            return QStringLiteral("ja existeix");
        case EBADF:
            return QStringLiteral("el descriptor no està obert per escriure-hi");
        case EPIPE:
            return QStringLiteral("ningú no llegeix la canonada");
        case EINVAL:
        case EOPNOTSUPP:
            return QStringLiteral("el sistema d'arxius no admet l'operació");
        case ENOMEM:
            return QStringLiteral("no queda memòria");
        case EAGAIN:
            return QStringLiteral("el recurs no està disponible ara mateix");
        case ESTALE:
        case ENOTCONN:
            return QStringLiteral("s'ha perdut la connexió amb el disc");
        case EMLINK:
            return QStringLiteral("l'arxiu té massa noms");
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
