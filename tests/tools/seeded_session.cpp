/*
 * Writes one chat session with its messages into the local store under a given data directory,
 * through the program's own storage classes, and closes the store again.
 */
#include "seeded_session.h"

#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/chat/session_do.h"

void seedSession(const QString& dataDir, qint64 sessionId, const QString& systemPrompt,
                 const Json& messagesNewestFirst) {
    AppPaths::overrideDataDirectoryForTest(dataDir);
    LocalBoxes::openPersistedValues();
    SessionDO session;
    session.id = sessionId;
    session.title = QStringLiteral("seeded");
    session.prompt().content = systemPrompt;
    LocalBoxes::store().open(QStringLiteral("session")).put(sessionId, session.toJson());
    // The messages are kept apart from the session record, for session 7 under
    // ChatBLoC/messageList/7.
    ValueStore::current()->write(QStringLiteral("ChatBLoC/messageList/%1").arg(sessionId),
                                 messagesNewestFirst);
    LocalBoxes::closeAll(); // on disk, and the lock released for the client
}
