// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/progress.h"

#include <QTextStream>

#include "files/native_path.h"

namespace duruvu::informe {

namespace {

// A class of this many files or fewer is done before a reader would look.
constexpr qsizetype kFewFiles = 3;
// Redrawing more often than this only keeps the terminal busy.
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
const QString kClearLine = QStringLiteral("\r\x1b[K");
const QString kEllipsis = QStringLiteral("…");

}  // namespace

QString progressText(qsizetype done, qsizetype total, const QString& file, int columns) {
    const QString head = QStringLiteral("Llegits %1 de %2: ").arg(done).arg(total);
    const qsizetype room = columns - 1 - head.size();
    QString name = shownPath(file);
    if (room <= kEllipsis.size()) return head.left(qMax(columns - 1, 0));
    if (name.size() > room) name = kEllipsis + name.right(room - kEllipsis.size());
    return head + name;
}

ProgressLine::ProgressLine(QTextStream& stream, Terminal terminal, qsizetype total)
    : stream_(stream),
      columns_(terminal.columns),
      total_(total),
      enabled_(terminal.present && total > kFewFiles) {}

void ProgressLine::show(qsizetype done, const QString& file) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    drawn_ = true;
    stream_ << '\r' << progressText(done, total_, file, columns_) << "\x1b[K";
    stream_.flush();
}

void ProgressLine::clear() {
    if (!drawn_) return;
    drawn_ = false;
    stream_ << kClearLine;
    stream_.flush();
}

}  // namespace duruvu::informe
