// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per user and Windows session, held as a named mutex in the session's own
// namespace (Local\): each pupil's terminal-server session has its own, and the system drops
// the mutex with the last process that has it open, however it ends. No file is involved, so
// nothing can go stale or be damaged.
#include <windows.h>
// After windows.h, whose definitions it needs.
#include <sddl.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "app/single_instance.h"

namespace duruvu {

namespace {

// How many names a user's copies walk past when another user's objects hold them.
constexpr int kChainLength = 4;

QString reasonFor(DWORD error) {
    switch (error) {
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
        case ERROR_NO_SYSTEM_RESOURCES:
            return QStringLiteral("no queda memòria");
        case ERROR_TOO_MANY_OPEN_FILES:
            return QStringLiteral("hi ha massa fitxers oberts");
        default:
            return QStringLiteral("error de Windows número %1").arg(error);
    }
}

QString cannotTell(const QString& why) {
    return QStringLiteral(
               "No s'ha pogut comprovar si l'aplicació ja s'està executant: %1.\n"
               "L'aplicació s'obrirà igualment.")
        .arg(why);
}

QByteArray linkOfChain(const QByteArray& name, int link) {
    return link == 1 ? name : name + '#' + QByteArray::number(link);
}

// The security identifier of the account the process runs as, "S-1-5-21-...".
QString currentUserSid() {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) == 0) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    QString sid;
    wchar_t* text = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != 0 &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text) !=
            0) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

enum class Answer { Held, OwnCopy, NotOurs, Failed };

struct Attempt {
    Answer answer = Answer::Failed;
    HANDLE mutex = nullptr;
    DWORD error = 0;
};

Attempt holdOrFind(const QByteArray& name) {
    const std::wstring wideName = QString::fromUtf8(name).toStdWString();
    SetLastError(ERROR_SUCCESS);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, wideName.c_str());
    const DWORD error = GetLastError();
    if (mutex == nullptr) {
        // Another account's object under this name, or an object of another kind: not a copy
        // of this user's, and not to be waited for.
        if (error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE)
            return {Answer::NotOurs, nullptr, error};
        return {Answer::Failed, nullptr, error};
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return {Answer::OwnCopy, nullptr, 0};
    }
    return {Answer::Held, mutex, 0};
}

}  // namespace

struct SingleInstance::Hold {
    explicit Hold(HANDLE held) : mutex(held) {}
    ~Hold() { CloseHandle(mutex); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    HANDLE mutex;
};

QByteArray instanceMutexName(const QString& userSid) {
    return "Local\\duruvu-" + userSid.toUtf8();
}

// Without the identifier the account's name stands for it; the session's namespace still
// keeps other sessions apart.
QByteArray currentInstanceName() {
    const QString sid = currentUserSid();
    return instanceMutexName(sid.isEmpty() ? qEnvironmentVariable("USERNAME") : sid);
}

SingleInstance::SingleInstance(const QByteArray& name) {
    for (int link = 1; link <= kChainLength; ++link) {
        const QByteArray linkName = linkOfChain(name, link);
        const Attempt attempt = holdOrFind(linkName);
        switch (attempt.answer) {
            case Answer::Held:
                state_ = InstanceState::First;
                hold_ = std::make_unique<Hold>(attempt.mutex);
                heldName_ = linkName;
                return;
            case Answer::OwnCopy:
                state_ = InstanceState::AnotherCopyRuns;
                return;
            case Answer::Failed:
                problem_ = cannotTell(reasonFor(attempt.error));
                return;
            case Answer::NotOurs:
                break;
        }
    }
    problem_ = cannotTell(QStringLiteral("processos d'altres usuaris n'ocupen el lloc"));
}

SingleInstance::~SingleInstance() = default;

}  // namespace duruvu
