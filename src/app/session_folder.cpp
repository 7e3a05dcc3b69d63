// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/native_path.h"
#include "files/session_file_name.h"

namespace duruvu::informe {

FolderScan scanSessionFolder(const QString& folder) {
    DIR* dir = ::opendir(nativePath(folder).constData());
    // When the folder cannot be opened, the result has no names and carries opendir's error
    // number.
    if (dir == nullptr) return {{}, errno};
    FolderScan scan;
    // errno is cleared before each call: only readdir's own failure may count.
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) break;
        const QString name = pathFromNative(entry->d_name);
        if (isSessionFileName(name)) scan.names << name;
    }
    // readdir returns null both at the end and on failure, so only a nonzero errno left by the
    // last call marks a failed read.
    scan.error = errno;
    ::closedir(dir);
    // A read that fails partway drops the names already found, so a caller never gets a partial
    // list.
    if (scan.error != 0) return {{}, scan.error};
    scan.names.sort();
    return scan;
}

bool isFolder(const QString& path) {
    struct stat status {};
    // A failed stat, such as a missing path or a refused search, counts as not a folder; stat
    // follows links, so a link to a folder counts as one.
    return ::stat(nativePath(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace duruvu::informe
