// SPDX-License-Identifier: GPL-3.0-or-later
// The session date as the pupil types it and as the date box shows it.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace duruvu {

// The system's short date form with the year always in four digits.
QString shortDateFormat();
QString shortDateText(const QDate& date);
// A date text the pupil has finished typing: day, month and a four-digit year, in the system's
// short form or as d/m/yyyy. Anything else is still being typed and is not a date yet.
std::optional<QDate> completeDate(const QString& text);

}  // namespace duruvu
