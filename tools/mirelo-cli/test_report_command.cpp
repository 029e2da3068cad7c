#include "commands.h"

#include "component_constant/resource/app_settings.h"
#include "component_vendor/monitor/crash_dump.h"
#include "component_vendor/monitor/crash_envelope.h"
#include "component_vendor/monitor/crash_upload.h"
#include "component_vendor/monitor/monitor.h"
#include "framework/failure.h"

#include <QNetworkAccessManager>

// Sends a made-up error report straight to the crash-report service (the given address or the
// program's own) and prints its event id, so that the whole reporting path can be checked
// without crashing anything. The report holds the stack of this command and nothing else.
QCoro::Task<> runSendTestReport(const Invocation& invocation, CliOutput& output) {
    const QString given = invocation.arguments.value(0, AppSettings::crashReportDsn());
    const std::optional<CrashAddress> address = CrashAddress::parse(given);
    if (!address)
        throw TextFailure(
            QStringLiteral("no crash report address: give one as https://KEY@HOST/PROJECT "
                           "(http only for a loopback host)"));
    const QJsonObject event =
        errorEvent(QStringLiteral("mirelo-cli test report"), Monitor::release());
    const QByteArray envelope = CrashEnvelope::wrap(event, QStringLiteral("event"));
    QNetworkAccessManager network;
    QString problem;
    const int status =
        co_await uploadEnvelope(network, *address, envelope, Monitor::release(), &problem);
    if (status < 200 || status >= 300)
        throw TextFailure(QStringLiteral("the crash-report service did not take the report: ") +
                          problem);
    output.line(CrashEnvelope::eventId(envelope));
}
