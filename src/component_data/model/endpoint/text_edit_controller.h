#pragma once

#include <QObject>
#include <QString>

// The text of one form entry, kept with its template field so that leaving and reopening the
// form keeps what was typed. A text input binds to `text`.
class TextEditController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString& text) {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged();
    }

signals:
    void textChanged();

private:
    QString m_text;
};
