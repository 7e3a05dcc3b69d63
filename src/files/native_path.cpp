// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/native_path.h"

#include <optional>
#include <string>
#include <string_view>

#include "quiz/utf8.h"

namespace duruvu {

namespace {

// A stray byte b is kept as the character 0xDC00 + b, so bytes 0x80..0xFF land on U+DC80..U+DCFF,
// the only range read back as bytes.
constexpr char16_t kStrayByteBase = 0xDC00;
constexpr char16_t kStrayFirst = 0xDC80;
constexpr char16_t kStrayLast = 0xDCFF;

bool isStrayByte(QChar c) {
    return c.unicode() >= kStrayFirst && c.unicode() <= kStrayLast;
}

// A lone low surrogate in the range kept for stray bytes; a valid pair is a character.
bool isStrayAt(const QString& path, qsizetype i) {
    // A low surrogate just after a high one is the second half of a real character from a valid
    // pair, so it is written out as UTF-8, not as a byte.
    const bool afterHighSurrogate = i > 0 && path[i - 1].isHighSurrogate();
    return isStrayByte(path[i]) && !afterHighSurrogate;
}

}  // namespace

QString pathFromNative(QByteArrayView bytes) {
    const std::string_view text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    QString path;
    path.reserve(bytes.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // On a valid sequence the decoder moves pos past it; otherwise every byte between start
        // and pos becomes its own stray character.
        const std::optional<char32_t> codePoint = nextCodePoint(text, pos);
        if (codePoint) {
            // A code point above U+FFFF becomes a surrogate pair, which the stray test skips.
            path += QString::fromUcs4(&*codePoint, 1);
            continue;
        }
        for (std::size_t i = start; i < pos; ++i)
            path +=
                QChar(static_cast<char16_t>(kStrayByteBase + static_cast<unsigned char>(text[i])));
    }
    return path;
}

QByteArray nativePath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    // The loop runs once past the end so the last run of ordinary text is flushed; each stray
    // character ends a run and goes out as its byte: U+DCE9 gives 0xE9.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isStrayAt(path, i)) continue;
        bytes += path.mid(runStart, i - runStart).toUtf8();
        if (i < path.size()) bytes += static_cast<char>(path[i].unicode() - kStrayByteBase);
        runStart = i + 1;
    }
    return bytes;
}

QString shownPath(const QString& path) {
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isStrayAt(shown, i)) shown[i] = QChar::ReplacementCharacter;
    }
    // Stray characters are replaced before the UTF-8 conversion, so no lone surrogate reaches it.
    return QString::fromStdString(withoutControlCharacters(shown.toStdString()));
}

}  // namespace duruvu
