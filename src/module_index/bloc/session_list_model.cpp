/*
 * setSessions() decides how much of the views to refresh: it compares ids for the order first,
 * then the JSON of each row for its content. data() works out what a role shows from the stored
 * session at each request, so no derived text has to be kept in step with the list.
 */
#include "session_list_model.h"

#include "component_data/model/chat/message_result_do.h"
#include "framework/json_variant.h"
#include "markdown_parser.h"

#include <QRegularExpression>

namespace {

// An answer as one line of its text: no Markdown, no cursor an older version stored with it.
QString answerPreview(QString answer) {
    // The cursor goes before the Markdown is parsed; chop(1) relies on it being a single UTF-16
    // unit.
    if (answer.endsWith(MessageResultDO::cursor))
        answer.chop(1);
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // White space is joined last, so line breaks left by the conversion go too: "a\n\n b" becomes
    // "a b".
    return markdownPlainText(answer).replace(space, QStringLiteral(" "));
}

bool sameOrder(const QList<SessionDO>& a, const QList<SessionDO>& b) {
    if (a.size() != b.size())
        return false;
    // Only ids and their positions count here: 1, 2 against 2, 1 is a different order, while a
    // changed title is not.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id)
            return false;
    return true;
}

} // namespace

void SessionListModel::setSessions(QList<SessionDO> sessions) {
    if (!sameOrder(m_sessions, sessions)) {
        const bool countChanges = m_sessions.size() != sessions.size();
        beginResetModel();
        m_sessions = std::move(sessions);
        endResetModel();
        // A mere reordering resets the views but leaves the count, so it is not announced.
        if (countChanges)
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        // A difference shows only in fields that toJson() writes. Moving the selection from one
        // session to another changes two rows and sends two signals.
        if (m_sessions[i].toJson() == sessions[i].toJson())
            continue;
        m_sessions[i] = std::move(sessions[i]);
        // No roles are named, which tells views to read all of them again.
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

int SessionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_sessions.size())
        return {};
    const SessionDO& session = m_sessions[index.row()];
    switch (role) {
    case SessionIdRole:
        // A session without an id is shown with 0.
        return session.id.value_or(0);
    case SessionRole:
        return jsonToVariant(session.toJson());
    case TitleRole:
        return session.title.value_or(QString());
    case FormattedTimeRole:
        return session.formattedTime();
    case CountTextRole:
        return session.messageCountText();
    case HasMessageRole:
        return session.hasMessage();
    case LastSendRole:
        return session.lastSendMessageText();
    case LastReceiveRole:
        return answerPreview(session.lastReceiveMessageText());
    case AvatarRole:
        // Without a system prompt, a blank one supplies the placeholder picture.
        return pictureUrl(session.systemPrompt ? session.systemPrompt->avatarOrPlaceholder()
                                               : PromptDO().avatarOrPlaceholder());
    case SelectedRole:
        return session.isSelected;
    default:
        return {};
    }
}

QHash<int, QByteArray> SessionListModel::roleNames() const {
    return {
        {SessionIdRole, "sessionId"}, {SessionRole, "session"},
        {TitleRole, "title"},         {FormattedTimeRole, "formattedTime"},
        {CountTextRole, "countText"}, {HasMessageRole, "hasMessage"},
        {LastSendRole, "lastSend"},   {LastReceiveRole, "lastReceive"},
        {AvatarRole, "avatar"},       {SelectedRole, "selected"},
    };
}

QString SessionListModel::pictureUrl(const QString& address) {
    // "assets/a.png" becomes "qrc:/assets/a.png"; other addresses pass unchanged. The banner's
    // pictures use this as well.
    if (address.startsWith(QLatin1String("assets/")))
        return QStringLiteral("qrc:/") + address;
    return address;
}
