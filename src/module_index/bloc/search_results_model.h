#pragma once

#include "module_index/search/chat_scan.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The results of a search over every chat as a list view shows them: a heading row per chat
// (its title), followed by one row per matching message with the line that matches, cut into
// the text before the match, the match and the text after it.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Search results come from ChatSearchBLoC")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY countChanged)

public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        SessionIdRole,
        TitleRole,
        LastQuestionRole,
        MessageKeyRole,
        FromMeRole,
        BeforeRole,
        MatchRole,
        AfterRole,
    };
    Q_ENUM(Role)
    // How much of the line is kept around the match, in characters.
    static constexpr int contextBefore = 16;
    static constexpr int contextAfter = 80;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    int groupCount() const { return m_groupCount; }
    // Empties the list; the hits appended next point into `corpus`.
    void reset(std::shared_ptr<const ChatCorpus> corpus = nullptr);
    // Adds hits found after the ones shown (the corpus order), with a heading for each new chat.
    void append(const QList<SearchHit>& hits);
    // Every role of `row` by its name; empty for no such row.
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

private:
    struct Row {
        int chat = 0;
        int message = -1; // -1 for a chat's heading
        TextQuery::Match match;
    };
    struct Line {
        QString before, match, after;
    };
    Line lineOf(const Row& row) const;
    const Json& messageOf(const Row& row) const;

    std::shared_ptr<const ChatCorpus> m_corpus;
    QList<Row> m_rows;
    int m_groupCount = 0;
};
