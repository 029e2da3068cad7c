/*
 * Keeps named secrets through QtKeychain, with one job per operation, awaited inside a coroutine.
 * Every finished job has one of three outcomes: an answer, no usable store, or a failed operation,
 * which is thrown as PlatformFailure. The second switches the object to its in-memory table for
 * the rest of its life, and later calls no longer start a job.
 */
#include "secure_store.h"

#include "framework/failure.h"
#include "framework/logger.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace {

// Errors that mean there is no usable store at all, as opposed to a failed operation.
bool storeUnreachable(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

template <typename Job> QCoro::Task<> run(Job& job) {
    // The job is a local variable of the calling coroutine, which still reads its error and text
    // after it finishes, so it must not delete itself.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file instead of the store
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

bool g_refuseRemovals = false;

} // namespace

void SecureStore::refuseRemovalsForTest(bool refuse) {
    g_refuseRemovals = refuse;
}

SecureStore::SecureStore(QString service)
    : m_service(std::move(service)) {}

void SecureStore::fallBackToMemory(const QString& why) {
    // The flag is never cleared, so the warning is logged once per object.
    if (!m_memoryOnly)
        L::w(QStringLiteral("未找到可用的系统凭据存储 (%1), 登录凭据仅保存在本次运行的内存中")
                 .arg(why));
    m_memoryOnly = true;
}

QCoro::Task<std::optional<QString>> SecureStore::read(QString name) {
    if (m_memoryOnly)
        co_return m_memory.contains(name) ? std::optional(m_memory.value(name)) : std::nullopt;
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    co_await run(job);
    if (job.error() == QKeychain::NoError)
        co_return job.textData();
    // A missing entry is an ordinary answer, not a failure.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (storeUnreachable(job.error())) {
        fallBackToMemory(job.errorString());
        co_return std::nullopt;
    }
    throw PlatformFailure(QStringLiteral("keychain-%1").arg(int(job.error())), job.errorString());
}

QCoro::Task<> SecureStore::write(QString name, QString secret) {
    if (!m_memoryOnly) {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(name);
        job.setTextData(secret);
        co_await run(job);
        if (job.error() == QKeychain::NoError)
            co_return;
        if (!storeUnreachable(job.error()))
            throw PlatformFailure(QStringLiteral("keychain-%1").arg(int(job.error())),
                                  job.errorString());
        // Continues to the insert below, so the secret the store could not take is still readable
        // during this run.
        fallBackToMemory(job.errorString());
    }
    m_memory.insert(name, secret);
}

QCoro::Task<> SecureStore::remove(QString name) {
    // Checked before anything changes, so a refused removal leaves the secret in place.
    if (g_refuseRemovals)
        throw PlatformFailure(QStringLiteral("keychain-refused"), QStringLiteral("refused"));
    m_memory.remove(name);
    if (m_memoryOnly)
        co_return;
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(name);
    co_await run(job);
    // Deleting an absent entry counts as done, so a removal can be repeated.
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        co_return;
    if (storeUnreachable(job.error())) {
        fallBackToMemory(job.errorString());
        co_return;
    }
    throw PlatformFailure(QStringLiteral("keychain-%1").arg(int(job.error())), job.errorString());
}
