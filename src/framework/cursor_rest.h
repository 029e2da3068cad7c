#pragma once

#include <QObject>
#include <QTimer>

// Text cursors blink while the user works and rest, shown steadily, once the user has left the
// keyboard and pointer alone for a while (as desktops do): a blinking cursor redraws the
// window twice a second, which is most of what an idle program costs.
class CursorRest : public QObject {
    Q_OBJECT

public:
    // Watches the application's input from now on; `idle` is how long before cursors rest.
    explicit CursorRest(std::chrono::milliseconds idle = std::chrono::seconds(10),
                        QObject* parent = nullptr);
    ~CursorRest() override;

    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rest();
    void wake();

    QTimer m_idle;
    int m_flashTime;
    bool m_resting = false;
};
