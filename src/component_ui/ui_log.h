#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The process logger for the kit's QML views.
class UiLog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit UiLog(QObject* parent = nullptr);

    Q_INVOKABLE void d(const QString& message) const;
    Q_INVOKABLE void i(const QString& message) const;
    Q_INVOKABLE void w(const QString& message) const;
};
