#pragma once

#include <QObject>

// The caller's handle on a streamed request: cancelling aborts the request and ends the stream
// with a cancellation failure.
class CancelToken : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void cancel() {
        if (m_cancelled)
            return;
        m_cancelled = true;
        emit cancelled();
    }
    bool isCancelled() const { return m_cancelled; }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};
