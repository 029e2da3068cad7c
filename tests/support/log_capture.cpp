/*
 * Puts itself in front of Qt's message handler, keeps each line and passes it on to the handler it
 * replaced. Qt takes a plain function, so the handler finds its object through g_active; captures
 * must therefore live one at a time.
 */
#include "log_capture.h"

namespace {
LogCapture* g_active = nullptr;
}

LogCapture::LogCapture()
    : m_previous(qInstallMessageHandler(&LogCapture::handler)) {
    g_active = this;
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (g_active) {
        g_active->m_lines.append({type, message});
        if (g_active->m_previous)
            g_active->m_previous(type, context, message);
    }
}

bool LogCapture::contains(QtMsgType type, const QString& text) const {
    return count(type, text) > 0;
}

// Counts lines, not occurrences; the text may stand anywhere in the line.
int LogCapture::count(QtMsgType type, const QString& text) const {
    int n = 0;
    for (const Line& line : m_lines)
        if (line.type == type && line.message.contains(text))
            ++n;
    return n;
}

int LogCapture::indexOf(const QString& text, int from) const {
    for (int i = from; i < m_lines.size(); ++i)
        if (m_lines[i].message.contains(text))
            return i;
    return -1;
}
