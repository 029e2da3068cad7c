/*
 * Keeps one window, one frame meter and one QML component for its whole life and puts a new pane
 * into the window at each open. Opening gets the chat from Chats, hands it to the pane, searches
 * the pane's item tree for the message list and then pumps frames until the newest message lies
 * inside that list. The list pointer is borrowed from the pane's tree, so closing clears it along
 * with the pane.
 */
#include "chat_pane.h"

#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

// A list's content item can parent other things than message delegates, so an item counts only if
// it has both properties.
bool isMessageItem(const QQuickItem* item) {
    return item->metaObject()->indexOfProperty("time") >= 0 &&
           item->metaObject()->indexOfProperty("desktop") >= 0;
}

} // namespace

// The message list is the ListView that knows whether the newest message is in view.
QQuickItem* findMessageList(QQuickItem* from) {
    for (QQuickItem* child : from->childItems()) {
        if (child->inherits("QQuickListView") &&
            child->metaObject()->indexOfProperty("atNewest") >= 0)
            return child;
        if (QQuickItem* found = findMessageList(child))
            return found;
    }
    return nullptr;
}

bool newestShown(const QQuickItem* list) {
    if (!list || list->property("count").toInt() == 0)
        return false;
    QQuickItem* newest = nullptr;
    // The list's C++ class is private to Qt Quick, so the call goes through the meta-object, which
    // needs a non-const object. The result stays null when index 0 has no delegate at the moment.
    QMetaObject::invokeMethod(const_cast<QQuickItem*>(list), "itemAtIndex",
                              Q_RETURN_ARG(QQuickItem*, newest), Q_ARG(int, 0));
    if (!newest || !newest->isVisible() || newest->height() <= 0)
        return false;
    // A partial overlap is enough: in a list 600 high, an item from 580 to 640 is shown, one
    // starting at 600 is not.
    const QRectF shown = newest->mapRectToItem(list, QRectF(QPointF(), newest->size()));
    return shown.bottom() > 0 && shown.top() < list->height();
}

ChatPaneHost::ChatPaneHost(QSize size)
    : m_frames(&m_view) {
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view.resize(size);
    m_view.show();
    m_component = std::make_unique<QQmlComponent>(
        m_view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/Core/ChatDest.qml")));
    if (m_component->isError())
        qFatal("%s", qPrintable(m_component->errorString()));
    m_frames.waitForFrame(); // the empty window's first frame
}

ChatPaneHost::~ChatPaneHost() {
    close();
}

bool ChatPaneHost::open(const QVariantMap& session) {
    ChatBLoC* chat = Chats::instance()->open(session);
    QObject* created = m_component->createWithInitialProperties(
        {{QStringLiteral("chat"), QVariant::fromValue(chat)}});
    m_pane.reset(qobject_cast<QQuickItem*>(created));
    if (!m_pane)
        qFatal("%s", qPrintable(m_component->errorString()));
    // Without a visual parent in the window's scene the pane would exist but never be drawn.
    m_pane->setParentItem(m_view.contentItem());
    m_pane->setSize(m_view.size());
    m_list = findMessageList(m_pane.get());
    if (!m_list)
        qFatal("the pane has no message list");
    const QDeadlineTimer deadline(5000);
    // Each wait gets only what remains of the 5 seconds, so many frames without the newest message
    // cannot extend the total.
    while (m_frames.waitForFrame(int(deadline.remainingTime())))
        if (newestInView())
            return true;
    return false;
}

void ChatPaneHost::close() {
    m_list = nullptr;
    m_pane.reset(); // the pane closes its chat as it goes
    // Objects released with deleteLater are destroyed here explicitly, before the other pending
    // events run, so they do not linger into the next measurement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool ChatPaneHost::newestInView() const {
    return newestShown(m_list);
}

int ChatPaneHost::messageItems(bool shownOnly) const {
    if (!m_list)
        return 0;
    const auto* content = m_list->property("contentItem").value<QQuickItem*>();
    int count = 0;
    for (const QQuickItem* item : content->childItems())
        if (isMessageItem(item) && (!shownOnly || item->isVisible()))
            ++count;
    return count;
}
