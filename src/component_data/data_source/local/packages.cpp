/*
 * Fills the application's name, version and build number from compile-time macros and logs each
 * one; a getter called before init() returns an empty string.
 */
#include "packages.h"

#include "framework/logger.h"

Packages& Packages::instance() {
    static Packages packages;
    return packages;
}

QCoro::Task<> Packages::init() {
    m_packageName = QStringLiteral(MIRELO_PACKAGE_NAME);
    m_version = QStringLiteral(MIRELO_VERSION);
    m_buildNumber = QStringLiteral(MIRELO_BUILD_NUMBER);
    L::d(QStringLiteral("包名：") + m_packageName);
    L::d(QStringLiteral("版本号：") + m_version);
    L::d(QStringLiteral("版本Code：") + m_buildNumber);
    co_return;
}
