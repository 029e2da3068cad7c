/*
 * Connects the outbox, the signal handler and the upload for one run. start() turns old dumps into
 * reports, arms the handler with a new dump file and routes uncaught errors to keepError. Every
 * report goes through the disk first, and deliver() sends what is stored there, so a failed upload
 * can be tried again.
 */
#include "crash_reporter.h"

#include "crash_dump.h"
#include "crash_envelope.h"
#include "crash_signals.h"
#include "crash_upload.h"
#include "framework/actions.h"
#include "framework/logger.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QRandomGenerator>

#include <cxxabi.h>
#include <memory>

namespace {

QString exceptionType(const std::exception_ptr& error) {
    try {
        // Rethrowing makes the exception current, which is the only time
        // __cxa_current_exception_type can name it. `error` must not be null.
        std::rethrow_exception(error);
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (!type)
            return QStringLiteral("unknown");
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
        return QString::fromLocal8Bit(status == 0 ? readable.get() : type->name());
    }
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CrashReporter::CrashReporter(CrashAddress address, CrashOutbox outbox, QString release,
                             double traceSampleRate)
    : m_address(std::move(address))
    , m_outbox(std::move(outbox))
    , m_release(std::move(release))
    , m_traceSampleRate(traceSampleRate)
    , m_network(new QNetworkAccessManager(this)) {}

CrashReporter::~CrashReporter() {
    // The sink captures `this`, so it has to be gone before the members are.
    setUncaughtErrorSink({});
    CrashSignals::disarm();
}

void CrashReporter::start() {
    const int collected = m_outbox.collectDumps(m_release);
    if (collected > 0)
        L::i(QStringLiteral("发现上次运行的崩溃报告: %1").arg(collected));
    // The first line has to be the one CrashDump::parse expects. The release is written in advance
    // because the handler cannot do any formatting with Qt.
    const QByteArray header = "mirelo-crash 1\nrelease " + m_release.toUtf8() + '\n';
    if (!CrashSignals::arm(m_outbox.newDumpPath(), header))
        L::w(QStringLiteral("崩溃报告文件无法创建, 致命错误将不会被上报"));
    // Set even when arming failed, since keepError needs only the outbox.
    setUncaughtErrorSink([this](const std::exception_ptr& error) { keepError(error); });
}

void CrashReporter::traceRootView(qint64 startMs, qint64 endMs) {
    // The draw is at least 0 and below 1, so a rate of 1.0 keeps every trace and 0 none; 0.25
    // keeps draws below 0.25.
    if (QRandomGenerator::global()->generateDouble() >= m_traceSampleRate)
        return;
    m_outbox.keep(CrashEnvelope::wrap(CrashEnvelope::startTransaction(m_release, startMs, endMs),
                                      QStringLiteral("transaction")));
}

void CrashReporter::keepError(const std::exception_ptr& error) {
    m_outbox.keep(
        CrashEnvelope::wrap(errorEvent(exceptionType(error), m_release), QStringLiteral("event")));
}

// The reporter must outlive this task, which uses its members after each co_await.
QCoro::Task<int> CrashReporter::deliver() {
    int sent = 0;
    // A snapshot: reports added during the uploads wait for the next call, and one trimmed
    // meanwhile reads as empty and is skipped.
    const QStringList waiting = m_outbox.envelopes();
    for (const QString& path : waiting) {
        const QByteArray envelope = readAll(path);
        if (envelope.isEmpty())
            continue;
        QString problem;
        const int status =
            co_await uploadEnvelope(*m_network, m_address, envelope, m_release, &problem);
        if (status >= 200 && status < 300) {
            QFile::remove(path);
            ++sent;
        } else if (status == 0) {
            L::w(QStringLiteral("崩溃报告发送失败: ") + problem);
            break; // the service is out of reach; the rest waits for the next start too
        } else {
            // The service did answer, so the loop goes on; the refused report stays stored and
            // counts as kept.
            L::w(QStringLiteral("崩溃报告被拒收: ") + problem);
        }
    }
    const int kept = static_cast<int>(m_outbox.envelopes().size());
    if (sent > 0 || kept > 0)
        L::i(QStringLiteral("崩溃报告: 已发送 %1, 待发送 %2").arg(sent).arg(kept));
    emit delivered(sent, kept);
    co_return sent;
}
