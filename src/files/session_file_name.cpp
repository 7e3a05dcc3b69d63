// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file_name.h"

namespace duruvu {

bool hasSessionFileExtension(QStringView name) {
    return name.endsWith(kSessionFileExtension, Qt::CaseInsensitive);
}

bool isSessionFileName(QStringView name) {
    // At least one character must come before the extension, so ".tlx" alone is refused while
    // "a.TLX" is accepted.
    return name.size() > kSessionFileExtension.size() && hasSessionFileExtension(name);
}

}  // namespace duruvu
