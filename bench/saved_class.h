// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace duruvu::bench {

// A class of saved sessions, the files the teacher's tool and window read.
inline constexpr int kClassSize = 10000;

// Made once, on first use, and removed when the program ends.
class SavedClass {
  public:
    static const SavedClass& instance();
    QString sessions() const { return root_.filePath(QStringLiteral("sessions")); }
    QString output(const QString& name) const { return root_.filePath(name); }

  private:
    SavedClass();
    QTemporaryDir root_;
};

}  // namespace duruvu::bench
