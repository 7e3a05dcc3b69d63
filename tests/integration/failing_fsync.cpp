// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program, every sync to disk fails as on a disk that cannot keep the bytes.
#include <cerrno>

extern "C" {

int fsync(int) {
    errno = EIO;
    return -1;
}

int fdatasync(int) {
    errno = EIO;
    return -1;
}
}
