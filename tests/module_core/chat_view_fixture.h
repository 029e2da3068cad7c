#pragma once

#include "chat_fixture.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "module_core/chat/chats.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

// A chat view (ChatDest or ChatScreen) on an offscreen window, bound to a chat opened as the
// chat route opens it.
class ChatView {
public:
    ChatView(ChatBLoC* chat, const QString& form, QSize size = {900, 700}) {
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view.setInitialProperties({{QStringLiteral("chat"), QVariant::fromValue(chat)}});
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(size);
        m_view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/Core/%1.qml").arg(form)));
        m_view.show();
        ready = m_view.status() == QQuickView::Ready && QTest::qWaitForWindowExposed(&m_view);
    }

    QQuickView* window() { return &m_view; }

    // Every item named `name`, the window's popups included, in the order they are drawn.
    QList<QQuickItem*> items(const QString& name) {
        QList<QQuickItem*> found;
        collect(m_view.contentItem(), name, found);
        return found;
    }
    QQuickItem* item(const QString& name) {
        const QList<QQuickItem*> all = items(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    // Presses a button the way a click ends.
    static void click(QQuickItem* button) { QMetaObject::invokeMethod(button, "clicked"); }

    bool ready = false;

private:
    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& found) {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                found << child;
            collect(child, name, found);
        }
    }
    QQuickView m_view;
};
