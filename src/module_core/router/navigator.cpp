/*
 * Passes page changes to a QML page stack in two ways. push(), replaceAll() and pop() emit
 * signals, while the other requests call a function of the stack by name, which lets the opening
 * and replacing ones hand back its Promise. Calls that take a context climb the item tree to find
 * their target. m_stack is a plain pointer, so a stack must be detached before it is destroyed.
 */
#include "navigator.h"

#include <QJSEngine>
#include <QQuickItem>

namespace {

// Untyped QML functions take and return QVariant, hence the argument types. If the call fails,
// `promise` stays invalid and converts to undefined, the same result as for a null stack.
QJSValue callStack(QObject* stack, const char* method, const QString& name,
                   const QVariantMap& arguments) {
    if (!stack)
        return {};
    QVariant promise;
    QMetaObject::invokeMethod(stack, method, Q_RETURN_ARG(QVariant, promise), Q_ARG(QVariant, name),
                              Q_ARG(QVariant, arguments));
    return promise.value<QJSValue>();
}

// The nearest of `context` and the items it lies in whose property `marker` is true.
QObject* ancestorWith(QObject* context, const char* marker) {
    // Climbs visual parents, not QObject parents. A context that is no QQuickItem gives null at
    // once, and an item without the property counts as false.
    for (auto* item = qobject_cast<QQuickItem*>(context); item; item = item->parentItem()) {
        if (item->property(marker).toBool())
            return item;
    }
    return nullptr;
}

} // namespace

Navigator* Navigator::instance() {
    static Navigator* navigator = new Navigator(); // lives for the whole run
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Navigator::attach(QObject* stack) {
    // A different stack replaces the current one without a detach in between.
    if (m_stack == stack)
        return;
    m_stack = stack;
    emit attachedChanged();
}

void Navigator::detach(QObject* stack) {
    // When a new frame attaches before the old one detaches, the old one's late call must not
    // clear the new stack. The null test stops detach(null) from announcing a change while nothing
    // is attached.
    if (m_stack != stack || !stack)
        return;
    m_stack = nullptr;
    emit attachedChanged();
}

bool Navigator::push(const QString& name, const QVariantMap& arguments) {
    if (!isAttached())
        return false;
    emit pushRequested(name, arguments);
    return true;
}

bool Navigator::replaceAll(const QString& name) {
    if (!isAttached())
        return false;
    emit replaceAllRequested(name);
    return true;
}

QJSValue Navigator::open(const QString& name, const QVariantMap& arguments) {
    return callStack(m_stack, "pushRoute", name, arguments);
}

QObject* Navigator::nearest(QObject* context) const {
    QObject* stack = ancestorWith(context, "routeNavigator");
    // Outside any marked stack the attached one serves, which may itself be null.
    return stack ? stack : m_stack;
}

QObject* Navigator::formOf(QObject* context) const {
    // Has no fallback, unlike nearest(): a context outside a form gives null.
    return ancestorWith(context, "routeForm");
}

QJSValue Navigator::openNear(QObject* context, const QString& name, const QVariantMap& arguments) {
    return callStack(nearest(context), "pushRoute", name, arguments);
}

QJSValue Navigator::replaceNear(QObject* context, const QString& name,
                                const QVariantMap& arguments) {
    return callStack(nearest(context), "replaceRoute", name, arguments);
}

bool Navigator::popUntil(const QString& path) {
    if (!isAttached())
        return false;
    QMetaObject::invokeMethod(m_stack, "popUntil", Q_ARG(QVariant, path));
    // Says that a stack was attached, not that `path` was found on it.
    return true;
}

bool Navigator::pop(const QJSValue& result) {
    if (!isAttached())
        return false;
    emit popRequested(result); // as a script value, so bytes stay an ArrayBuffer
    return true;
}
