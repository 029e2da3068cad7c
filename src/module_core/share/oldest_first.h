#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// A newest-first list (a chat's messages) turned around, for views that lay out top to bottom
// without a list view of their own.
class OldestFirst : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit OldestFirst(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return left.row() > right.row();
    }
};
