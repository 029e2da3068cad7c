#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The store's rating prompt. Phones show theirs; elsewhere there is no store to ask, so the
// request is only logged.
class InAppReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static InAppReview* create(QQmlEngine*, QJSEngine*);
    // Returns whether a prompt was asked for.
    Q_INVOKABLE bool requestReview();

private:
    InAppReview() = default;
};
