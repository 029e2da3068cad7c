/*
 * Translates the row changes announced by a RowSource into the signals of a Qt list model. The
 * model holds no rows: counts and items are read from the source on demand, so the source must
 * outlive every such read.
 */
#include "list_value.h"

ObservableListModel::ObservableListModel(RowSource* source, QObject* parent)
    : QAbstractListModel(parent)
    , m_source(source) {
    // The callback captures this; m_feed cancels it when the model is destroyed.
    m_feed = m_source->listenRows([this](const RowChange& change) { apply(change); });
}

int ObservableListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : m_source->rowCount();
}

QVariant ObservableListModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes that are out of range or belong to another model before the row reaches the
    // source.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ItemRole || role == Qt::DisplayRole)
        return m_source->rowVariant(index.row());
    return {};
}

QHash<int, QByteArray> ObservableListModel::roleNames() const {
    return {{ItemRole, "item"}, {Qt::DisplayRole, "display"}};
}

// Each change arrives twice: before the list changes (begin) and after (end), as Qt's models
// require.
void ObservableListModel::apply(const RowChange& change) {
    switch (change.kind) {
    case RowChange::Kind::Reset:
        if (!change.done) {
            beginResetModel();
        } else {
            endResetModel();
        }
        break;
    case RowChange::Kind::Inserted:
        if (!change.done) {
            // Appending two items to a list of three announces rows 3 to 4, both ends included.
            beginInsertRows({}, change.first, change.last);
        } else {
            endInsertRows();
        }
        break;
    case RowChange::Kind::Removed:
        if (!change.done) {
            beginRemoveRows({}, change.first, change.last);
        } else {
            endRemoveRows();
        }
        break;
    case RowChange::Kind::Changed:
        // Qt has no begin step for changed data, so only the second announcement counts, when
        // views can already read the new item.
        if (change.done)
            emit dataChanged(index(change.first), index(change.last), {ItemRole, Qt::DisplayRole});
        break;
    }
}
