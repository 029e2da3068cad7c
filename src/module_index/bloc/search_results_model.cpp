/*
 * Hits are only positions in the corpus, so rows stay small and text is cut out when a view asks
 * for it. reset() hands over the corpus that append() and data() index into, and sharing its
 * ownership keeps it alive as long as the rows. A row is either a chat's heading or one matching
 * message; data() answers the chat roles for both and the message roles for the latter.
 */
#include "search_results_model.h"

#include "component_data/model/chat/message_result_do.h"

namespace {

QString fromBytes(std::string_view bytes) {
    // Match offsets count UTF-8 bytes, so text is cut as bytes first and converted afterwards;
    // QString positions would differ for non-ASCII text.
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString titleOrDefault(const QString& title) {
    return title.trimmed().isEmpty() ? QStringLiteral("聊天") : title;
}

} // namespace

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

void SearchResultsModel::reset(std::shared_ptr<const ChatCorpus> corpus) {
    beginResetModel();
    // Rows index into the corpus, so both are replaced within one reset. With a null corpus,
    // append() ignores its hits.
    m_corpus = std::move(corpus);
    m_rows.clear();
    m_groupCount = 0;
    endResetModel();
    emit countChanged();
}

void SearchResultsModel::append(const QList<SearchHit>& hits) {
    if (hits.isEmpty() || !m_corpus)
        return;
    QList<Row> added;
    // Continues the last shown chat, so a chat split over two batches gets one heading. Hits in
    // chats 0, 0, 2 give five rows and two groups; a next batch with chats 2, 3 adds three rows,
    // with a heading for 3 only.
    int lastChat = m_rows.isEmpty() ? -1 : m_rows.last().chat;
    for (const SearchHit& hit : hits) {
        if (hit.chat != lastChat) {
            added.append({hit.chat, -1, {}});
            lastChat = hit.chat;
            ++m_groupCount;
        }
        added.append({hit.chat, hit.message, hit.match});
    }
    // The last index is inclusive: three rows added to five are rows 5 to 7.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
    m_rows.append(added);
    endInsertRows();
    emit countChanged();
}

const Json& SearchResultsModel::messageOf(const Row& row) const {
    // Only for message rows: a heading's -1 would become a huge index.
    return (*(*m_corpus)[row.chat].messages)[std::size_t(row.message)];
}

// The line of the message that holds the match, with a little of the text around it.
SearchResultsModel::Line SearchResultsModel::lineOf(const Row& row) const {
    const std::string_view text = storedText(messageOf(row));
    const std::size_t matchEnd = row.match.offset + row.match.length;
    // At offset 0 the subtraction would wrap round and the search would start from the end of the
    // text, finding a break after the match. For "ab\ncd ef\ngh" with the match "ef" at 6, the
    // break at 2 gives "cd " before and nothing after.
    const std::size_t newline =
        row.match.offset == 0 ? std::string_view::npos : text.rfind('\n', row.match.offset - 1);
    const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    // Searching from the end of the match keeps a match that spans lines whole; without a further
    // break the line ends with the text.
    const std::size_t lineEnd = std::min(text.find('\n', matchEnd), text.size());
    Line line{fromBytes(text.substr(lineStart, row.match.offset - lineStart)),
              fromBytes(text.substr(row.match.offset, row.match.length)),
              fromBytes(text.substr(matchEnd, lineEnd - matchEnd))};
    // The end nearest the match is kept: 20 characters before it become an ellipsis and the last
    // 16.
    if (line.before.size() > contextBefore)
        line.before = QStringLiteral("…") + line.before.right(contextBefore);
    if (line.after.size() > contextAfter)
        line.after = line.after.left(contextAfter) + QStringLiteral("…");
    return line;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const SearchedChat& chat = (*m_corpus)[row.chat];
    switch (role) {
    case IsGroupRole:
        return row.message < 0;
    case SessionIdRole:
        return chat.sessionId;
    case TitleRole:
        return titleOrDefault(chat.title);
    case LastQuestionRole:
        return chat.lastQuestion;
    default:
        break;
    }
    // Headings stop here, before messageOf() is reached.
    if (row.message < 0)
        return {};
    const Json& message = messageOf(row);
    const auto id = message.is_object() ? message.find("id") : message.end();
    // A missing or non-string id leaves the key empty; such a message counts as the user's own and
    // gets the bare prefix as its key.
    const QString key = id != message.end() && id->is_string()
                            ? QString::fromStdString(id->get<std::string>())
                            : QString();
    switch (role) {
    case MessageKeyRole:
        return key.isEmpty() ? MessageResultDO::selfIdPrefix.toString() : key;
    case FromMeRole:
        return key.isEmpty() || key.startsWith(MessageResultDO::selfIdPrefix);
    case BeforeRole:
        return lineOf(row).before;
    case MatchRole:
        return lineOf(row).match;
    case AfterRole:
        return lineOf(row).after;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const {
    return {{IsGroupRole, "isGroup"},
            {SessionIdRole, "sessionId"},
            {TitleRole, "title"},
            {LastQuestionRole, "lastQuestion"},
            {MessageKeyRole, "messageKey"},
            {FromMeRole, "fromMe"},
            {BeforeRole, "before"},
            {MatchRole, "match"},
            {AfterRole, "after"}};
}

QVariantMap SearchResultsModel::get(int row) const {
    QVariantMap values;
    if (row < 0 || row >= m_rows.size())
        return values;
    const QHash<int, QByteArray> names = roleNames();
    // Driven by roleNames(), so a new role appears here once it is named there. For a heading the
    // message roles are present but hold invalid values.
    for (auto name = names.begin(); name != names.end(); ++name)
        values.insert(QString::fromUtf8(name.value()), data(index(row), name.key()));
    return values;
}
