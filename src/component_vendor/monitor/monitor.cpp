#include "monitor.h"

#include "component_constant/resource/app_settings.h"
#include "framework/logger.h"

Monitor& Monitor::instance() {
    static Monitor monitor;
    return monitor;
}

void Monitor::runApp(const std::function<void()>& app) {
    // Uncaught errors are already logged by the guarded zone; the reporter adds sending them to
    // the crash-report service when an address is configured. The address holds a key: never log
    // it.
    if (AppSettings::crashReportDsn().isEmpty()) {
        L::i(QStringLiteral("崩溃上报地址未配置, 仅记录到日志"));
    } else {
        m_started = true;
        m_traceSampleRate = 1.0;
        L::i(QStringLiteral("崩溃上报已启动"));
    }
    app();
}
