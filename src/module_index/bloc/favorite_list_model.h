#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One favourite answer as its view shows it.
struct FavoriteRow {
    QString key;                     // the answer's id, its key among the favourites
    QString excerpt;                 // the answer's beginning, as plain text
    QString title;                   // of the chat it belongs to ("" when the chat is gone)
    QString time;                    // of the answer
    std::optional<qint64> sessionId; // none when its chat is gone
};

// The rows of the favourites view, newest favourite first.
class FavoriteListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The favourites come from FavoritesBLoC")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, ExcerptRole, TitleRole, TimeRole, ChatGoneRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    void reset(QList<FavoriteRow> rows);
    // Takes the row out at once (the store follows later).
    FavoriteRow take(int row);
    const QList<FavoriteRow>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The row of the favourite keyed `key`, or -1.
    Q_INVOKABLE int rowOf(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<FavoriteRow> m_rows;
};
