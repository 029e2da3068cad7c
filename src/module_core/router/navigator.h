#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The global navigator: lets code without a screen (launch operations, the expired-login
// reaction, links) change the frame's page stack. The frame attaches its stack when it is built
// and detaches when it goes; requests made while nothing is attached do nothing. Page stacks
// (the frame's, and the inner one of a dialog route) mark themselves with the property
// `routeNavigator` and offer `pushRoute(name, arguments)` and `replaceRoute(name, arguments)`,
// each giving a Promise of the route's result, and `popUntil(path)`.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool attached READ isAttached NOTIFY attachedChanged)

public:
    static Navigator* instance();
    static Navigator* create(QQmlEngine*, QJSEngine*);

    bool isAttached() const { return m_stack != nullptr; }
    Q_INVOKABLE void attach(QObject* stack);
    Q_INVOKABLE void detach(QObject* stack);

    // Returns whether a frame was there to take the request.
    Q_INVOKABLE bool push(const QString& name, const QVariantMap& arguments = {});
    Q_INVOKABLE bool replaceAll(const QString& name);
    // Shows the route and gives a Promise of its result (undefined when it closes without
    // one); undefined when no frame is attached.
    Q_INVOKABLE QJSValue open(const QString& name, const QVariantMap& arguments = {});
    // Closes the topmost route, handing `result` to whoever opened it.
    Q_INVOKABLE bool pop(const QJSValue& result = {});
    // Closes routes from the top until the route `path` is on top of the frame's stack.
    Q_INVOKABLE bool popUntil(const QString& path);

    // The page stack `context` lies in: a dialog route's own stack inside that dialog, else the
    // frame's (null when nothing is attached).
    Q_INVOKABLE QObject* nearest(QObject* context) const;
    // The form a form route's page wraps its screen in (with `validate()`), or null.
    Q_INVOKABLE QObject* formOf(QObject* context) const;
    // Shows the route on the stack nearest to `context`; a Promise of its result.
    Q_INVOKABLE QJSValue openNear(QObject* context, const QString& name,
                                  const QVariantMap& arguments = {});
    // Replaces the top page of the stack nearest to `context` by the route; a Promise of the new
    // route's result.
    Q_INVOKABLE QJSValue replaceNear(QObject* context, const QString& name,
                                     const QVariantMap& arguments = {});

signals:
    void attachedChanged();
    void pushRequested(const QString& name, const QVariantMap& arguments);
    void replaceAllRequested(const QString& name);
    void popRequested(const QJSValue& result);

private:
    Navigator() = default;
    QObject* m_stack = nullptr;
};
