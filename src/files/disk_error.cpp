// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/disk_error.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace duruvu {

namespace {

// One row for each errno the messages word themselves; a null pointer in a context means that
// context shows the number instead, as when ENOBUFS is reported for a file.
struct ErrorWords {
    int code;
    const char* file;         // nullptr: the number
    const char* runningCopy;  // nullptr: the number
};

// The search is linear and takes the first row whose code matches, so where two codes here share a
// value, the earlier row's words are the ones shown.
const ErrorWords kErrorWords[] = {
    {ENOSPC, "no queda espai al disc", nullptr},
    {EDQUOT, "s'ha exhaurit la quota de disc", nullptr},
    {EFBIG, "l'arxiu supera la mida màxima permesa", nullptr},
    {EROFS, "el disc només es pot llegir", nullptr},
    {EACCES, "no hi ha permís", "el sistema no ho permet"},
    {EPERM,
     "el sistema no ho permet (un arxiu protegit, o d'un altre usuari en una carpeta compartida)",
     "el sistema no ho permet"},
    {EBUSY, "l'arxiu està en ús pel sistema (per exemple, hi ha un disc muntat al seu lloc)",
     nullptr},
    {EXDEV, "no es pot moure d'un disc a un altre", nullptr},
    {ETXTBSY, "és un programa que s'està executant", nullptr},
    {EEXIST, "ja existeix", nullptr},
    {EBADF, "el descriptor no està obert per escriure-hi", nullptr},
    {EPIPE, "ningú no llegeix la canonada", nullptr},
    {EINVAL, "el sistema d'arxius no admet l'operació", nullptr},
    {EOPNOTSUPP, "el sistema d'arxius no admet l'operació", nullptr},
    {ENOMEM, "no queda memòria", "no queda memòria"},
    {ENOBUFS, nullptr, "no queda memòria"},
    {EAGAIN, "el recurs no està disponible ara mateix", nullptr},
    {ESTALE, "s'ha perdut la connexió amb el disc", nullptr},
    {ENOTCONN, "s'ha perdut la connexió amb el disc", nullptr},
    {EMLINK, "l'arxiu té massa noms", nullptr},
    {ENOENT, "no existeix", nullptr},
    {ENOTDIR, "una part del camí no és una carpeta", nullptr},
    {ELOOP, "els enllaços simbòlics del camí fan un bucle", nullptr},
    {ENAMETOOLONG, "el camí és massa llarg", nullptr},
    {EISDIR, "és una carpeta", nullptr},
    {EIO, "error d'entrada i sortida del disc", nullptr},
    {EMFILE, "hi ha massa arxius oberts", "hi ha massa fitxers oberts"},
    {ENFILE, "hi ha massa arxius oberts", "hi ha massa fitxers oberts"},
    {ENXIO, "el dispositiu no hi és", nullptr},
    {ENODEV, "el dispositiu no hi és", nullptr},
    {EAFNOSUPPORT, nullptr, "el sistema no admet connexions locals"},
    {EPROTONOSUPPORT, nullptr, "el sistema no admet connexions locals"},
};

}  // namespace

QString diskErrorText(int code, ErrorContext context) {
    // The projection compares each row's code member with the errno, and the search gives the end
    // of the table when no row has it.
    const auto* row = std::ranges::find(kErrorWords, code, &ErrorWords::code);
    if (row != std::end(kErrorWords)) {
        // A row whose words for this context are null falls through to the number, like a code
        // with no row: ENOMEM for the running-copy check gives "no queda memòria", while ENOBUFS
        // for a file gives its number.
        const char* words = context == ErrorContext::File ? row->file : row->runningCopy;
        if (words != nullptr) return QString::fromUtf8(words);
    }
    // Any code without words is shown by its value: 9999 becomes "error del sistema número 9999".
    return QStringLiteral("error del sistema número %1").arg(code);
}

}  // namespace duruvu
