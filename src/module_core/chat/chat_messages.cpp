/*
 * Presents a chat's message list to item views as rows, row 0 being the newest message. Inserts,
 * removals and resets are passed on at once as Qt's begin/end pairs, while changed rows are merged
 * into one range that m_changes tells later. That range holds row numbers, so it is flushed before
 * rows move and before another chat is set. data() reads the chat at each call and keeps no copy,
 * so a role that depends on the chat's state, such as whether it is receiving, needs a dataChanged
 * of its own when that state changes.
 */
#include "chat_messages.h"

#include "component_data/data_source/local/prefs/prefs.h"
#include "framework/observable/value_traits.h"
#include "module_core/bloc/local/chat_bloc.h"

namespace {

// A streamed answer is drawn anew at most 20 times a second: more often, a processor that draws
// without a GPU spends on redrawing what the reader cannot follow anyway.
constexpr int streamedRowGapMs = 50;

// What a row shows differently while it is the live answer.
const QList<int> liveRoles = {ChatMessages::TextRole, ChatMessages::EndingRole,
                              ChatMessages::EndReasonRole};

// An unfinished answer without any early-end mark compares unequal to `stopped` and so reads as
// interrupted. The live row gets an empty name, because its end is still open.
QString endingName(const MessageResultDO& message, bool live) {
    if (message.isFromMe() || message.isFinished() || live)
        return {};
    const auto end = message.earlyEnd();
    return end == MessageResultDO::EarlyEnd::stopped ? QStringLiteral("stopped")
                                                     : QStringLiteral("interrupted");
}

} // namespace

ChatMessages::ChatMessages(QObject* parent)
    : QAbstractListModel(parent)
    , m_changes([this] { tellChangedRows(); }) {
    m_changes.setMinimumGap(streamedRowGapMs);
}

void ChatMessages::setWindow(QQuickWindow* window) {
    if (window == m_changes.window())
        return;
    m_changes.setWindow(window);
    emit windowChanged();
}

// Widens the waiting range to cover the new rows: row 0 and then row 3 give 0 to 3, so rows 1 and
// 2 are told as well. The first row needs the test for -1, which std::min would otherwise keep;
// std::max gets past it by itself.
void ChatMessages::rowsChanged(int first, int last) {
    m_changedFirst = m_changedFirst < 0 ? first : std::min(m_changedFirst, first);
    m_changedLast = std::max(m_changedLast, last);
    m_changes.request();
}

void ChatMessages::tellChangedRows() {
    // The list may have become shorter since the rows were noted, so the end is cut to the last
    // row there is; with no rows left it becomes -1 and nothing is told.
    const int first = m_changedFirst, last = std::min(m_changedLast, rowCount() - 1);
    // Emptied before the signal goes out: a change noted while views handle dataChanged starts a
    // new range instead of being wiped.
    m_changedFirst = m_changedLast = -1;
    if (first >= 0 && first <= last)
        emit dataChanged(index(first), index(last));
}

void ChatMessages::setChat(ChatBLoC* chat) {
    if (chat == m_chat)
        return;
    // Told while m_chat is still the former chat, whose rows the waiting numbers mean.
    m_changes.flush();
    // The chat is exchanged between beginResetModel and endResetModel, so views never meet the new
    // row count outside a reset.
    beginResetModel();
    m_feed.cancel();
    m_chat = chat;
    if (chat) {
        // Each change arrives before (begin) and after (end) the list changes.
        m_feed = chat->messageList().listenRows([this](const RowChange& change) {
            // Rows about to move: what waits is told first, by the rows it names now.
            if (change.kind != RowChange::Kind::Changed && !change.done)
                m_changes.flush();
            switch (change.kind) {
            case RowChange::Kind::Reset:
                change.done ? endResetModel() : beginResetModel();
                break;
            case RowChange::Kind::Inserted:
                if (!change.done) {
                    beginInsertRows({}, change.first, change.last);
                    break;
                }
                // For one message put on top, first and last are 0 and the former newest row is
                // now row 1. In a list that was empty before, row 1 does not exist and nothing
                // more is told.
                endInsertRows();
                // A question put on top moves the newest answer down; what it shows depends on
                // whether it is the newest (live) row, so it is read again.
                if (change.first == 0 && change.last + 1 < rowCount())
                    emit dataChanged(index(change.last + 1), index(change.last + 1), liveRoles);
                break;
            case RowChange::Kind::Removed:
                change.done ? endRemoveRows() : beginRemoveRows({}, change.first, change.last);
                break;
            case RowChange::Kind::Changed:
                // A change of content has no begin call in Qt's model, so only the report made
                // after it counts.
                if (change.done)
                    rowsChanged(change.first, change.last);
                break;
            }
        });
        // Only the newest answer can be live, and only while the chat is receiving.
        connect(chat, &ChatBLoC::sendingStatusChanged, this, [this] {
            m_changes.flush();
            if (rowCount() > 0)
                emit dataChanged(index(0), index(0), liveRoles);
        });
        // A disposed holder closes its list; the view then shows nothing.
        connect(chat, &QObject::destroyed, this, [this] {
            m_changedFirst = m_changedLast = -1;
            beginResetModel();
            m_feed.cancel();
            endResetModel();
        });
    }
    followFavorites();
    endResetModel();
    emit chatChanged();
}

// Runs with each change of chat: while Prefs is not initialised it leaves without connecting and
// the next chat tries again. Once connected, the first test prevents a second connection.
void ChatMessages::followFavorites() {
    if (m_favoritesFeed || !Prefs::instance().isInitialised())
        return;
    // A favourite added or removed anywhere (this chat's star, the favourites view) redraws the
    // star of its row here.
    m_favoritesFeed = Prefs::instance().watchFavorites(this, [this](const QString& id) {
        if (const int row = rowOf(id); row >= 0)
            emit dataChanged(index(row), index(row), {FavoriteRole});
    });
}

// Reads m_chat without a check, so callers must have passed hasRows() first, as data() does.
bool ChatMessages::isLiveAnswer(int row) const {
    return row == 0 && m_chat->isProcessing();
}

bool ChatMessages::hasRows() const {
    return m_chat && !m_chat->isDisposed() && m_chat->messageList().value();
}

// The list is flat: a valid parent is itself a row and has no children.
int ChatMessages::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !hasRows() ? 0 : m_chat->messageList().size();
}

QVariant ChatMessages::data(const QModelIndex& index, int role) const {
    if (!hasRows() ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.row() >= m_chat->messageList().size())
        return {};
    const MessageResultDO& message = m_chat->messageList().at(index.row());
    switch (role) {
    case KeyRole:
        // Messages without an id all share this one key, so rowOf() finds the newest of them.
        return message.id.value_or(MessageResultDO::selfIdPrefix.toString());
    case FromMeRole:
        return message.isFromMe();
    // Once an answer is no longer live, this role changes from displayText() to the bare text even
    // if the message stays the same. That is why TextRole is among liveRoles.
    case TextRole:
        return message.isFromMe() || isLiveAnswer(index.row()) ? message.displayText()
                                                               : message.text.value_or(QString());
    case SourceRole:
        return message.text.value_or(QString());
    case EndingRole:
        return endingName(message, isLiveAnswer(index.row()));
    case EndReasonRole:
        return message.endReason().value_or(QString());
    case FavoriteRole:
        return !message.isFromMe() && Prefs::instance().isInitialised() &&
               Prefs::instance().isFavorite(message.id.value_or(QString()));
    case TimeRole:
        return message.time();
    case CodeRole: {
        const auto code = message.attachment().code;
        return code ? code->code : QString();
    }
    case CodeLanguageRole: {
        const auto code = message.attachment().code;
        // -1 covers both a message without code and code with no language set; Chats::fencedCode
        // also takes a negative position as no language.
        return code && code->language ? int(*code->language) : -1;
    }
    case FileNameRole: {
        const auto file = message.attachment().file;
        return file ? file->fileName() : QString();
    }
    case BranchIndexRole:
        return m_chat->branchPlace(index.row()).index;
    case BranchCountRole:
        return m_chat->branchPlace(index.row()).count;
    default:
        return {};
    }
}

// Delegates use these names, so a changed string breaks them without a compile error. A new role
// needs an entry here and a case in data().
QHash<int, QByteArray> ChatMessages::roleNames() const {
    return {{KeyRole, "key"},
            {FromMeRole, "fromMe"},
            {TextRole, "text"},
            {TimeRole, "time"},
            {CodeRole, "code"},
            {CodeLanguageRole, "codeLanguage"},
            {FileNameRole, "fileName"},
            {SourceRole, "source"},
            {EndingRole, "ending"},
            {EndReasonRole, "endReason"},
            {BranchIndexRole, "branchIndex"},
            {BranchCountRole, "branchCount"},
            {FavoriteRole, "favorite"}};
}

QVariant ChatMessages::codeBlockAt(int row) const {
    if (!hasRows() || row < 0 || row >= m_chat->messageList().size())
        return {};
    return toVariant(m_chat->messageList().at(row).attachment().code);
}

QVariantMap ChatMessages::get(int row) const {
    if (!hasRows() || row < 0 || row >= m_chat->messageList().size())
        return {};
    // Going through data() makes the key the same string that rowOf() compares with.
    const QModelIndex at = index(row);
    return {{QStringLiteral("key"), data(at, KeyRole)},
            {QStringLiteral("fromMe"), data(at, FromMeRole)},
            {QStringLiteral("source"), data(at, SourceRole)}};
}

int ChatMessages::rowOf(const QString& key) const {
    // Searches from the newest row down and stops at the first match; without a chat rowCount() is
    // 0 and the result is -1.
    for (int row = 0; row < rowCount(); ++row)
        if (data(index(row), KeyRole).toString() == key)
            return row;
    return -1;
}
