// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "files/session_record.h"

namespace duruvu::classe {

// The class CSV's columns as the summary shows them.
enum SessionColumn { Number, Name, Date, RightOfTotal, Percentage, Mark, Time, ColumnCount };

// One session's row of the table: its texts, and what each column sorts by (numbers, days and
// times as numbers, the name as it is).
struct SessionRow {
    std::array<QString, ColumnCount> texts;
    std::array<QVariant, ColumnCount> keys;
};

SessionRow sessionRow(int number, const SessionRecord& record);

}  // namespace duruvu::classe
