#pragma once

#include <QString>

// The program's fixed settings, given at build time (CMake cache variables). Secrets among them
// are never logged.
class AppSettings {
public:
    static QString serviceBaseUrl();
    static QString crashReportDsn();
    static QString termsOfServiceUrl();
    static QString privacyPolicyUrl();
    static QString inviteLandingUrl();
    static QString defaultBannerImageUrl();
    static QString applicationId();
    static QString speechAppId();
    static QString speechSecretId();
    static QString speechSecretKey();

    // Talks to another service from now on (the command-line client's --base-url).
    static void setServiceBaseUrl(const QString& url);
    // Test seam: replaces one setting for the rest of the process ("ServiceBaseUrl", ...).
    static void overrideForTest(const QString& name, const QString& value);
};
