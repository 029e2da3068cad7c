#pragma once

#include <QList>
#include <QString>
#include <QtMessageHandler>

// Collects the log lines written while it lives (and still prints them).
class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString message;
    };

    LogCapture();
    ~LogCapture();

    const QList<Line>& lines() const { return m_lines; }
    bool contains(QtMsgType type, const QString& text) const;
    int count(QtMsgType type, const QString& text) const;
    // Index of the first line containing `text` at or after `from`, or -1.
    int indexOf(const QString& text, int from = 0) const;
    void clear() { m_lines.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QList<Line> m_lines;
    QtMessageHandler m_previous;
};
