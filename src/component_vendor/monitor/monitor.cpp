#include "monitor.h"

#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/app_paths.h"
#include "crash_reporter.h"
#include "framework/actions.h"
#include "framework/logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

Monitor& Monitor::instance() {
    static Monitor monitor;
    return monitor;
}

Monitor::Monitor() = default;
Monitor::~Monitor() = default;

QString Monitor::reportDirectory() {
    return AppPaths::dataDirectory() + QStringLiteral("/crash_reports");
}

QString Monitor::release() {
    return QStringLiteral(MIRELO_RELEASE);
}

void Monitor::stop() {
    m_reporter.reset(); // disarms the signal handler; an empty dump file is removed
}

void Monitor::runApp(const std::function<void()>& app) {
    // The address holds a key: never log it.
    const QString dsn = AppSettings::crashReportDsn();
    const std::optional<CrashAddress> address = CrashAddress::parse(dsn);
    if (!address || m_started) {
        if (!m_started) {
            L::i(dsn.isEmpty() ? QStringLiteral("崩溃上报地址未配置, 仅记录到日志")
                               : QStringLiteral("崩溃上报地址无效, 仅记录到日志"));
        }
        app();
        return;
    }
    m_started = true;
    m_traceSampleRate = 1.0; // every start-up is traced
    m_reporter = std::make_unique<CrashReporter>(*address, CrashOutbox(reportDirectory()),
                                                 release(), m_traceSampleRate);
    m_reporter->start();
    // Stops while the application object still exists: its network access goes with it.
    qAddPostRoutine([] { Monitor::instance().stop(); });
    L::i(QStringLiteral("崩溃上报已启动"));

    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    app();
    m_reporter->traceRootView(startMs, QDateTime::currentMSecsSinceEpoch());
    // Sent from the event loop, once the root view is up.
    QTimer::singleShot(0, m_reporter.get(), [reporter = m_reporter.get()] {
        spawn([](CrashReporter* r) -> QCoro::Task<> { co_await r->deliver(); }(reporter));
    });
}
