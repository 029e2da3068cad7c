/*
 * Measures how long the chat side takes to replace one chat with another in a window that stays
 * open. The constructor loads the QML item and waits for a frame; select() then sets the item's
 * session property and counts frames until the new pane's newest message is drawn. select(),
 * selectNone() and the destructor end by running deferred deletions, which keeps leftovers out of
 * the next measurement.
 */
#include "selected_pane.h"

#include "chat_pane.h"
#include "cpu_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

// Drawn in the frame: visible itself and through every parent up to the window.
bool drawn(const QQuickItem* item) {
    // opacity() is an item's own value, so the parents are asked too. A null item counts as drawn,
    // hence the null test on `old` in select().
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() <= 0)
            return false;
    return true;
}

void deleteDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

SelectedPaneHost::SelectedPaneHost(QSize size)
    : m_frames(&m_view) {
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view.resize(size);
    m_view.show();
    QQmlComponent component(m_view.engine(),
                            QUrl(QStringLiteral("qrc:/qt/qml/Mirelo/Index/SelectedChatPane.qml")));
    m_side.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!m_side)
        qFatal("%s", qPrintable(component.errorString()));
    // Sets the visual parent only; m_side still owns the item.
    m_side->setParentItem(m_view.contentItem());
    m_side->setSize(size);
    m_frames.waitForFrame(); // the placeholder's first frame
}

SelectedPaneHost::~SelectedPaneHost() {
    // The item goes first, while the view's engine still exists.
    m_side.reset();
    deleteDeferred();
}

QQuickItem* SelectedPaneHost::shownPane() const {
    return m_side->property("shownPane").value<QQuickItem*>();
}

SelectedPaneHost::Change SelectedPaneHost::select(const QVariantMap& session) {
    // Turns null if the old pane is deleted during the wait.
    const QPointer<QQuickItem> old = shownPane();
    Change change;
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadCpuSeconds();
    m_side->setProperty("session", session);
    QQuickItem* pane = shownPane();
    QQuickItem* list = pane && pane != old ? findMessageList(pane) : nullptr;
    if (!list)
        qFatal("selecting a session made no chat pane");
    const QDeadlineTimer deadline(5000);
    // If the third frame is the first to show the message, framesBefore ends at 2. If the wait
    // ends without it, `shown` stays false and both times stay 0.
    while (m_frames.waitForFrame(int(deadline.remainingTime()))) {
        if (old && drawn(old) && drawn(pane))
            ++change.framesOfBoth;
        if (newestShown(list) && drawn(pane)) {
            change.shown = true;
            change.ms = double(wall.nsecsElapsed()) / 1e6;
            change.cpuMs = (threadCpuSeconds() - cpu) * 1e3;
            break;
        }
        ++change.framesBefore;
    }
    deleteDeferred();
    return change;
}

void SelectedPaneHost::selectNone() {
    m_side->setProperty("session", QVariant());
    m_frames.waitForFrame();
    deleteDeferred();
}
