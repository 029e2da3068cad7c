/*
 * Hands out one process-wide instance through instance(); its getters return references to the
 * instance's own strings, so they stay valid while the process runs.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The application's package information, loaded once at start.
class Packages {
public:
    static Packages& instance();

    QCoro::Task<> init();

    const QString& packageName() const { return m_packageName; }
    const QString& version() const { return m_version; }
    const QString& buildNumber() const { return m_buildNumber; }

private:
    Packages() = default;
    QString m_packageName;
    QString m_version;
    QString m_buildNumber;
};
