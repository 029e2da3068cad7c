/*
 * Checks the secret store in two environments: with a D-Bus session, where a second store object
 * must read what the first one wrote and no file under the home directory may contain it in clear,
 * and without a usable bus, where the value must stay in memory. The steps in a case depend on
 * each other, so the tasks are awaited one by one. The second case runs in a child process that
 * starts this same test binary with a changed environment.
 */
#include "await_task.h"
#include "component_data/data_source/local/secure_store.h"
#include "file_search.h"
#include "log_capture.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <QUuid>

class SecureStoreTest : public QObject {
    Q_OBJECT

private slots:
    void keepsSecretsInTheCredentialStore() {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs a D-Bus session with a Secret Service (the test command starts one)");
        // A random value cannot match something an earlier run left behind, so a hit in the file
        // search comes from this run.
        const QString secret = QUuid::createUuid().toString(QUuid::WithoutBraces);
        SecureStore store(QStringLiteral("mirelo-test"));
        awaitTask(store.write(QStringLiteral("token"), secret));
        // Without this check a fallback to memory could also pass the file search below.
        QVERIFY(!store.usesMemoryOnly());

        SecureStore another(
            QStringLiteral("mirelo-test")); // a new run reads what the last one kept
        QCOMPARE(awaitTask(another.read(QStringLiteral("token"))), std::optional<QString>(secret));
        QVERIFY2(!anyFileContains(QDir::homePath(), secret.toUtf8()),
                 "the secret reached a file in clear");

        // Removing through the second object and reading through the first shows that both work on
        // the same entry.
        awaitTask(another.remove(QStringLiteral("token")));
        QCOMPARE(awaitTask(store.read(QStringLiteral("token"))), std::nullopt);
    }

    void withoutAStoreSecretsStayInMemory() {
        // Marks the child. It returns inside this branch; otherwise each child would start another
        // one.
        if (qEnvironmentVariableIsSet("MIRELO_CHILD")) {
            LogCapture log;
            SecureStore store(QStringLiteral("mirelo-test"));
            awaitTask(store.write(QStringLiteral("token"), QStringLiteral("in-memory")));
            QVERIFY(store.usesMemoryOnly());
            QCOMPARE(awaitTask(store.read(QStringLiteral("token"))),
                     std::optional<QString>("in-memory"));
            QVERIFY(log.contains(QtWarningMsg, QStringLiteral("登录凭据仅保存在本次运行的内存中")));
            awaitTask(store.remove(QStringLiteral("token")));
            QCOMPARE(awaitTask(store.read(QStringLiteral("token"))), std::nullopt);
            return;
        }
        // The session bus is chosen once per process: run the case again in a child without one.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRELO_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent/bus"));
        child.setProcessEnvironment(env);
        // The function name as an argument makes Qt Test run this case alone.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("withoutAStoreSecretsStayInMemory")});
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
    }
};

QTEST_GUILESS_MAIN(SecureStoreTest)
#include "tst_secure_store.moc"
