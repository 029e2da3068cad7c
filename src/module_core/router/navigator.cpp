#include "navigator.h"

#include <QJSEngine>

Navigator* Navigator::instance() {
    static Navigator* navigator = new Navigator(); // lives for the whole run
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void Navigator::attach(QObject* stack) {
    if (m_stack == stack)
        return;
    m_stack = stack;
    emit attachedChanged();
}

void Navigator::detach(QObject* stack) {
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
    if (!isAttached())
        return {};
    QVariant promise;
    QMetaObject::invokeMethod(m_stack, "pushRoute", Q_RETURN_ARG(QVariant, promise),
                              Q_ARG(QVariant, name), Q_ARG(QVariant, arguments));
    return promise.value<QJSValue>();
}

bool Navigator::pop(const QJSValue& result) {
    if (!isAttached())
        return false;
    emit popRequested(result); // as a script value, so bytes stay an ArrayBuffer
    return true;
}
