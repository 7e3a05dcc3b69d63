// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/sessions_model.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>

#include "quiz/score.h"
#include "report/class_csv.h"
#include "report/pupil_progress.h"
#include "report/report.h"

namespace duruvu::classe {

namespace {

// Header texts in SessionColumn order; headerData answers only for sections 0 to ColumnCount - 1,
// so this array and the enum must keep the same length.
constexpr std::array<const char*, ColumnCount> kHeaders = {"Núm.",        "Nom",  "Data", "Encerts",
                                                           "Percentatge", "Nota", "Temps"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// "12 minuts i 34 segons" in seconds; -1 when no time was shown, so those sort first.
int secondsIn(const QString& timeSpent) {
    static const QRegularExpression minutes(QStringLiteral("(\\d+) minut"));
    static const QRegularExpression seconds(QStringLiteral("(\\d+) segon"));
    if (timeSpent.isEmpty()) return -1;
    const auto m = minutes.match(timeSpent);
    const auto s = seconds.match(timeSpent);
    // Each part counts only when its word is present, so "12 minuts i 34 segons" gives 12 * 60 +
    // 34 = 754, "2 minuts" gives 120 and "45 segons" gives 45.
    return (m.hasMatch() ? m.captured(1).toInt() * 60 : 0) +
           (s.hasMatch() ? s.captured(1).toInt() : 0);
}

}  // namespace

// Builds the shown texts and the sort keys in the same column order; percentage and mark both sort
// by permil, so a mark sorts by its score rather than by its text.
SessionRow sessionRow(int number, const SessionRecord& record) {
    const StudentLine student = splitStudentLine(record.studentLine);
    const QString time = text(timeSpentField(record));
    const std::optional<int> day = sessionDay(student.date);
    return {{QString::number(number), text(student.name), text(student.date),
             QStringLiteral("%1/%2").arg(record.rightCount).arg(record.correctedCount),
             text(percentText(record.permil)) + QStringLiteral(" %"), text(markText(record.permil)),
             time},
            {number, text(student.name), day.value_or(std::numeric_limits<int>::max()),
             int{record.rightCount}, int{record.permil}, int{record.permil}, secondsIn(time)}};
}

void SessionsModel::setRows(std::vector<SessionRow> rows) {
    // A full reset rather than row inserts: attached views and the proxy drop every old index,
    // then sort and filter the new rows again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SessionsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so a valid parent reports none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SessionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SessionsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const SessionRow& row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // Accessible text repeats the shown text, so a screen reader reads what is on screen.
            return row.texts[column];
        case SortRole:
            return row.keys[column];
        case Qt::TextAlignmentRole:
            // The name, date and time columns read as text and align left; the numeric columns
            // align right.
            return index.column() == Name || index.column() == Date || index.column() == Time
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant SessionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return QString::fromUtf8(kHeaders[static_cast<std::size_t>(section)]);
}

SessionsSortFilter::SessionsSortFilter(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Catalan, QLocale::Spain)) {
    // Sorting reads the keys, not the texts, so "9/10" against "10/12" and dates compare as
    // numbers.
    setSortRole(SessionsModel::SortRole);
    collator_.setNumericMode(true);
}

void SessionsSortFilter::setNameFilter(const QString& text) {
    // The filter text and each name both pass through pupilKey, so they compare under the same
    // rule; invalidateFilter runs filterAcceptsRow again for every row.
    filterKey_ = pupilKey(text.toStdString());
    invalidateFilter();
}

bool SessionsSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Columns other than the name compare their sort keys by the base class.
    if (left.column() != Name) return QSortFilterProxyModel::lessThan(left, right);
    const int order = collator_.compare(left.data(SessionsModel::SortRole).toString(),
                                        right.data(SessionsModel::SortRole).toString());
    if (order != 0) return order < 0;
    // Equal names fall back to their source row order, so a pupil's sessions keep a fixed order.
    return left.row() < right.row();
}

bool SessionsSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // An empty key accepts every row.
    if (filterKey_.empty()) return true;
    // Matches against the name's display text, as a substring of its key.
    const QString name = sourceModel()->index(sourceRow, Name, sourceParent).data().toString();
    return pupilKey(name.toStdString()).find(filterKey_) != std::string::npos;
}

}  // namespace duruvu::classe
