// A small program under the crash reporter, as the program runs it once the agreement was
// accepted: crash_child DATA_DIR ADDRESS WHAT. WHAT is "abort", "segv" or "throw" (end the run
// that way) or "start" (send what earlier runs left, then quit). It holds a secret the whole
// time (MIRELO_TEST_SECRET) that must never show up in a report.
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_vendor/monitor/crash_reporter.h"
#include "component_vendor/monitor/monitor.h"

#include <QCoreApplication>

#include <cstdlib>
#include <stdexcept>

// Kept out of main so that the stack has a frame of its own between main and the crash.
[[gnu::noinline]] void crashNow(const QString& how, const QString& secret) {
    if (how == QLatin1String("abort"))
        std::abort();
    if (how == QLatin1String("segv"))
        *static_cast<volatile int*>(nullptr) = secret.size();
    if (how == QLatin1String("throw"))
        throw std::runtime_error(secret.toStdString());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString secret = qEnvironmentVariable("MIRELO_TEST_SECRET");
    AppPaths::overrideDataDirectoryForTest(args[1]);
    AppSettings::overrideForTest(QStringLiteral("CrashReportDsn"), args[2]);
    Monitor::instance().runApp([] {});
    CrashReporter* reporter = Monitor::instance().reporter();
    if (!reporter)
        return 3;
    if (args[3] != QLatin1String("start"))
        crashNow(args[3], secret);
    QObject::connect(reporter, &CrashReporter::delivered, &app, &QCoreApplication::quit);
    return app.exec();
}
