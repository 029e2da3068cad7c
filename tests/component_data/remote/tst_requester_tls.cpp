/*
 * Runs a requester against local HTTPS servers to check that only a certificate from a trusted
 * authority, issued for the right host, is accepted. The test authority is first added to Qt's
 * default TLS configuration; each data row then starts its own server, points the service base URL
 * at it and requests the echo route. A good certificate must yield the JSON answer, a bad one an
 * HttpFailure whose kind and toast text both name the certificate.
 */
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/remote/requester.h"
#include "framework/error_handler.h"
#include "framework/failure.h"

#include <httplib.h>

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <thread>

namespace {

const QString fixtures = QStringLiteral(MIRELO_FIXTURES "/tls/");

// An HTTPS server on a free loopback port with the given certificate.
class TlsServer {
public:
    explicit TlsServer(const char* name)
        : m_server((fixtures + name + ".pem").toLocal8Bit().constData(),
                   (fixtures + name + ".key").toLocal8Bit().constData()) {
        m_server.Get("/api/echo", [](const httplib::Request&, httplib::Response& res) {
            // The test reads "secure" at the top level of its answer, so the requester has to
            // strip the "data" wrapper.
            res.set_content(R"({"data":{"secure":true}})", "application/json");
        });
        // Binding before the thread starts means the port is already known when baseUrl() is
        // called.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsServer() {
        // Stopping makes listen_after_bind() return, so the join can finish; destroying a thread
        // still joinable would terminate the process.
        m_server.stop();
        m_thread.join();
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1/api").arg(m_port); }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace

class RequesterTlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Trust the test authority the way a system store would; certificate checks stay on.
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.addCaCertificates(QSslCertificate::fromPath(fixtures + QStringLiteral("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(config);
    }

    void certificatesAreChecked_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("signed by a trusted authority") << "server" << true;
        QTest::newRow("trusted by nobody") << "stranger" << false;
        QTest::newRow("trusted authority, another name") << "wrong-name" << false;
    }
    void certificatesAreChecked() {
        QFETCH(QString, certificate);
        QFETCH(bool, accepted);
        TlsServer server(certificate.toLatin1().constData());
        // The port differs per server, so the override must be set for each row, before the
        // request.
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), server.baseUrl());
        try {
            const Json answer = awaitTask(Requester::instance().getAsSingle<Json>(
                QStringLiteral("/echo"), [](const Json& j) { return j; }));
            // Reaching this point with "stranger" or "wrong-name" means a bad certificate was let
            // through, which fails the row.
            QVERIFY(accepted);
            QVERIFY(answer.value("secure", false));
        } catch (const HttpFailure& failure) {
            QVERIFY2(!accepted, qPrintable(failure.message));
            QCOMPARE(int(failure.kind), int(HttpFailure::Kind::BadCertificate));
            // The person reads that the certificate is the cause, not that the network is gone.
            const ToastText toast = toastTextFor(std::make_exception_ptr(failure), false);
            QCOMPARE(toast.text, QStringLiteral("服务的证书不受信任，已拒绝连接"));
        }
    }
};

QTEST_GUILESS_MAIN(RequesterTlsTest)
#include "tst_requester_tls.moc"
