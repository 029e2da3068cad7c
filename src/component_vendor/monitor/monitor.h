#pragma once

#include <QString>
#include <functional>
#include <memory>

class CrashReporter;

// The crash reporter around the running application. It starts only after the user accepted
// the agreement, with the reporter address and the trace sample rate, then runs the app inside
// its guarded zone. Reports of earlier runs are sent once the app is attached.
class Monitor {
public:
    static Monitor& instance();

    void runApp(const std::function<void()>& app);
    // Ends this run's reporting; called when the application object goes.
    void stop();

    bool isStarted() const { return m_started; }
    double traceSampleRate() const { return m_traceSampleRate; }
    // The reporter of this run; null until runApp started it.
    CrashReporter* reporter() const { return m_reporter.get(); }

    // Where reports wait: the "crash_reports" folder of the data directory.
    static QString reportDirectory();
    // The release reports are made under: "mirelo@<version>+<build number>".
    static QString release();

private:
    Monitor();
    ~Monitor();
    bool m_started = false;
    double m_traceSampleRate = 0;
    std::unique_ptr<CrashReporter> m_reporter;
};
