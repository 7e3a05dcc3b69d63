// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe_inputs.h"

#include <map>
#include <optional>

#include "app/session_folder.h"
#include "files/disk_error.h"
#include "files/native_path.h"
#include "files/system_file.h"

namespace duruvu::informe {

namespace {

// Each file and folder is taken once however it is reached: the same name twice, a file inside
// a folder also given, or a link or a second name of one already taken. One session counted
// twice would skew the class's figures.
class SeenFiles {
  public:
    // True the first time a file or folder is met. After that, false, and path goes into files
    // with the name it was first taken under, to be noted instead of read.
    bool take(const QString& path, QList<SessionFile>& files) {
        const std::optional<FileIdentity> identity = identityOf(path);
        if (identity) {
            const auto [earlier, isNew] = firstNames_.try_emplace(*identity, path);
            if (!isNew) {
                files.append({path, {}, earlier->second});
                return false;
            }
        }
        return true;
    }

  private:
    std::map<FileIdentity, QString> firstNames_;
};

void addFile(const QString& path, SeenFiles& seen, QList<SessionFile>& files) {
    if (seen.take(path, files)) files.append({path, {}, {}});
}

// Whatever is not a session file is named with its reason.
void addFolder(const QString& folder, SeenFiles& seen, QList<SessionFile>& files) {
    if (!seen.take(folder, files)) return;
    const FolderScan scan = scanSessionFolder(folder);
    if (scan.error != 0) {
        files.append(
            {folder,
             QStringLiteral("no es pot llegir la carpeta: %1").arg(diskErrorText(scan.error)),
             {}});
        return;
    }
    if (scan.names.isEmpty())
        files.append({folder, QStringLiteral("la carpeta no conté cap arxiu .tlx"), {}});
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QString& name : scan.names) addFile(prefix + name, seen, files);
}

}  // namespace

QList<SessionFile> collectSessionFiles(const QStringList& inputs) {
    QList<SessionFile> files;
    SeenFiles seen;
    for (const QString& input : inputs) {
        if (isFolder(input)) {
            addFolder(input, seen, files);
        } else {
            addFile(input, seen, files);
        }
    }
    return files;
}

// A session file that happens to have another name must not be overwritten either; links and
// second names of one file are caught by asking the file system which file each one is.
QString outputAmongInputs(const Options& options, const QList<SessionFile>& inputs) {
    for (const OutputOption& option : outputOptions()) {
        const QString& path = options.*(option.path);
        if (path.isEmpty()) continue;
        const std::optional<FileIdentity> target = identityOf(path);
        if (!target) continue;
        for (const SessionFile& input : inputs) {
            if (identityOf(input.path) == target)
                return QStringLiteral("no es pot escriure %1: és un dels arxius que es llegeixen")
                    .arg(shownPath(path));
        }
    }
    return {};
}

}  // namespace duruvu::informe
