#pragma once

#include <QString>
#include <functional>

// The crash reporter around the running application. It starts only after the user accepted
// the agreement, with the reporter address and the trace sample rate, then runs the app inside
// its guarded zone.
class Monitor {
public:
    static Monitor& instance();

    void runApp(const std::function<void()>& app);

    bool isStarted() const { return m_started; }
    double traceSampleRate() const { return m_traceSampleRate; }

private:
    Monitor() = default;
    bool m_started = false;
    double m_traceSampleRate = 0;
};
