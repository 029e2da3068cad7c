// The upgrade dialog through Qt Quick Test (tests in upgrade_qml/): offers, ignored versions,
// and the download view over the simulated download service.
#include "component_data/data_source/local/flags.h"
#include "component_vendor/upgrade/simulated_upgrade_service.h"
#include "log_capture.h"
#include "quick_test_data.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)

// What the tests set up and look at: the platform, a fresh simulated upgrade service, the
// links handed to the system browser and the log.
class UpgradeProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList openedLinks MEMBER m_openedLinks)

public:
    UpgradeProbe() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openLink");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openLink");
    }
    ~UpgradeProbe() override {
        UpgradeService::use(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // "Linux", "IOS" or "Android", with a fresh simulated upgrade service whose first download
    // fails on reaching `failFirstAt` (never when negative).
    Q_INVOKABLE void usePlatform(const QString& platform, double failFirstAt = -1) {
        m_openedLinks.clear();
        m_log.reset(); // one capture at a time
        m_log = std::make_unique<LogCapture>();
        if (platform == QLatin1String("IOS"))
            Flags::overrideForTest(Flags::Platform::IOS);
        else if (platform == QLatin1String("Android"))
            Flags::overrideForTest(Flags::Platform::Android);
        else
            Flags::overrideForTest(Flags::Platform::Linux);
        SimulatedUpgradeService::Options options{.step = 25};
        if (failFirstAt >= 0)
            options.failFirstAt = failFirstAt;
        UpgradeService::use(nullptr);
        m_service = std::make_unique<SimulatedUpgradeService>(options);
        UpgradeService::use(m_service.get());
    }
    Q_INVOKABLE void advance() { m_service->advance(); }
    Q_INVOKABLE QStringList storeEntries() const { return m_service->storeEntries(); }
    Q_INVOKABLE QStringList startedFiles() const { return m_service->startedFiles(); }
    Q_INVOKABLE QStringList installedFiles() const { return m_service->installedFiles(); }
    Q_INVOKABLE int downloadCount() const { return int(m_service->downloadCount()); }
    Q_INVOKABLE bool logged(const QString& text) const { return m_log->indexOf(text) >= 0; }

public slots:
    void openLink(const QUrl& url) { m_openedLinks << url.toString(); }

private:
    std::unique_ptr<SimulatedUpgradeService> m_service;
    std::unique_ptr<LogCapture> m_log;
    QStringList m_openedLinks;
};

class Setup : public QObject {
    Q_OBJECT
    QuickTestData m_data;
    std::unique_ptr<UpgradeProbe> m_probe;

public slots:
    void applicationAvailable() {
        m_data.open();
        m_probe = std::make_unique<UpgradeProbe>();
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        QuickTestData::addImports(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testUpgrade"), m_probe.get());
    }
    void cleanupTestCase() {
        m_probe.reset();
        Flags::clearOverrideForTest();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(upgrade_dialog, Setup)

#include "tst_upgrade_dialog.moc"
