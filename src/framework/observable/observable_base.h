#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>

// What every observable value shows to QML, whatever its type: the latest value, whether there is
// one, whether it is empty, whether the latest publication was an error and the error's message
// (the text the error placeholder shows). A generic state view binds to these alone.
class ObservableBase : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Observable)
    QML_UNCREATABLE("Observable values belong to their state holder")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QVariant value READ variantValue NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    explicit ObservableBase(QString label, QObject* parent = nullptr);

    const QString& label() const { return m_label; }
    virtual QVariant variantValue() const = 0;
    // A value is present (it may be empty).
    virtual bool hasValue() const = 0;
    // The value is present and empty (absent, empty text, list or map).
    virtual bool isEmpty() const = 0;
    // Nothing published yet, neither a value nor an error.
    bool isLoading() const { return !hasValue() && !hasError(); }
    bool hasError() const { return bool(m_error); }
    std::exception_ptr error() const { return m_error; }
    QString errorMessage() const;
    bool isClosed() const { return m_closed; }

signals:
    void changed();

protected:
    void warnRefused(const char* why) const;
    std::exception_ptr m_error;
    bool m_closed = false;

private:
    QString m_label;
};
