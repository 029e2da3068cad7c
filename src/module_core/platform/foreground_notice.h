#pragma once

#include <QObject>

// Tells when the application comes back to the foreground: it was in the background (or, on
// desktops, another window had the focus) and is active again.
class ForegroundNotice : public QObject {
    Q_OBJECT

public:
    static ForegroundNotice* instance();

signals:
    void cameToForeground();

private:
    ForegroundNotice();
    bool m_wasAway = false;
};
