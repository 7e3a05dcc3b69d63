// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>
#include <string>
#include <vector>

#include "classe/session_row.h"

namespace duruvu::classe {

// The sessions' table, one row per session.
class SessionsModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<SessionRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<SessionRow> rows_;
};

// Sorts names in Catalan order and keeps the rows whose name holds the filter, by the rule that
// groups a pupil's sessions: case, accents and repeated blanks do not count.
class SessionsSortFilter final : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit SessionsSortFilter(QObject* parent = nullptr);
    void setNameFilter(const QString& text);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QCollator collator_;
    std::string filterKey_;
};

}  // namespace duruvu::classe
