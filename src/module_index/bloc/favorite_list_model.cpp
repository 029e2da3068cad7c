/*
 * Keeps the favourite rows in memory and serves their fields to views by role. Both reset and take
 * change the rows between the model's begin and end calls, which keeps attached views in step.
 */
#include "favorite_list_model.h"

void FavoriteListModel::reset(QList<FavoriteRow> rows) {
    // Read before the rows are replaced: swapping 3 rows for 3 others resets the views without
    // countChanged.
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

// `row` must exist: rowOf gives -1 for an unknown key, so check its result first.
FavoriteRow FavoriteListModel::take(int row) {
    beginRemoveRows({}, row, row);
    FavoriteRow taken = m_rows.takeAt(row);
    endRemoveRows();
    emit countChanged();
    return taken;
}

int FavoriteListModel::rowOf(const QString& key) const {
    for (int row = 0; row < count(); ++row)
        if (m_rows.at(row).key == key)
            return row;
    return -1;
}

int FavoriteListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant FavoriteListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FavoriteRow& row = m_rows.at(index.row());
    switch (role) {
    case KeyRole:
        return row.key;
    case ExcerptRole:
        return row.excerpt;
    case TitleRole:
        return row.title;
    case TimeRole:
        return row.time;
    case ChatGoneRole:
        return !row.sessionId.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoriteListModel::roleNames() const {
    return {{KeyRole, "key"},
            {ExcerptRole, "excerpt"},
            {TitleRole, "title"},
            {TimeRole, "time"},
            {ChatGoneRole, "chatGone"}};
}
