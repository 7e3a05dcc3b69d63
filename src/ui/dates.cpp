// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace duruvu {

QString shortDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A form with month names (the C locale's) is no short date for a pupil to type.
    if (format.contains(QStringLiteral("MMM"))) return QStringLiteral("d/M/yyyy");
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), "yyyy");
    return format;
}

QString shortDateText(const QDate& date) {
    return QLocale::system().toString(date, shortDateFormat());
}

std::optional<QDate> completeDate(const QString& text) {
    static const QRegularExpression fourDigitYear(QStringLiteral("(?<!\\d)\\d{4}(?!\\d)"));
    if (!fourDigitYear.match(text).hasMatch()) return std::nullopt;
    QDate date = QLocale::system().toDate(text, shortDateFormat());
    if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace duruvu
