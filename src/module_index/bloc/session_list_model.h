#pragma once

#include "component_data/model/chat/session_do.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// Sessions as list rows with what the index's items show. A new list with the same sessions in
// the same order (a selection, a new summary) changes only the rows that differ, so views keep
// their scroll position; any other new list resets the views.
class SessionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the index state holder")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        SessionIdRole = Qt::UserRole + 1,
        SessionRole,
        TitleRole,
        FormattedTimeRole,
        CountTextRole,
        HasMessageRole,
        LastSendRole,
        LastReceiveRole,
        AvatarRole,
        SelectedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setSessions(QList<SessionDO> sessions);
    const QList<SessionDO>& sessions() const { return m_sessions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A picture address as QML loads it: the program's own pictures live in the resources.
    static QString pictureUrl(const QString& address);

signals:
    void countChanged();

private:
    QList<SessionDO> m_sessions;
};
