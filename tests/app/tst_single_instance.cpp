#include "app/single_instance.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// One program per data directory: a later start hands over to the running one; a lock left by
// a program that died is taken over.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    // A child run of this test that takes `directory` and waits to be killed.
    static bool holdAndWait() {
        const QString directory = qEnvironmentVariable("MIRELO_HOLD_DIRECTORY");
        if (directory.isEmpty())
            return false;
        SingleInstance instance(directory);
        if (!instance.acquire())
            return true;
        printf("held\n");
        fflush(stdout);
        QTest::qWait(60'000);
        return true;
    }

private slots:
    void initTestCase() {
        if (holdAndWait())
            exit(0);
    }

    void secondStart_data() {
        // "running", "made" (running on a directory its start made), "killed" or "elsewhere"
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("takesOver");
        QTest::newRow("the first still runs: hand over") << "running" << false;
        QTest::newRow("the first made the directory: hand over") << "made" << false;
        QTest::newRow("the first died holding the lock") << "killed" << true;
        QTest::newRow("the first runs on another directory") << "elsewhere" << true;
    }
    void secondStart() {
        QFETCH(QString, first);
        QFETCH(bool, takesOver);
        QTemporaryDir data;
        QTemporaryDir other;
        // A first start on a fresh home finds no data directory yet.
        const QString directory =
            first == "made" ? data.filePath(QStringLiteral("new/mirelo")) : data.path();
        std::unique_ptr<SingleInstance> running;
        if (first == "killed") {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MIRELO_HOLD_DIRECTORY"), data.path());
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            // The test runner may print its banner before the child says it holds the lock.
            QByteArray said;
            while (!said.contains("held") && child.waitForReadyRead(10'000))
                said += child.readAllStandardOutput();
            QVERIFY2(said.contains("held"), said.constData());
            child.kill(); // no chance to clean up: the lock file stays
            QVERIFY(child.waitForFinished());
            QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("mirelo.instance.lock"))));
        } else {
            running =
                std::make_unique<SingleInstance>(first == "elsewhere" ? other.path() : directory);
            QVERIFY(running->acquire());
        }
        SingleInstance second(directory);
        QCOMPARE(second.acquire(), takesOver);
        if (takesOver) {
            // It now holds the directory itself: a third start hands over to it.
            QSignalSpy raisedSecond(&second, &SingleInstance::raiseRequested);
            SingleInstance third(directory);
            QVERIFY(!third.acquire());
            QVERIFY(third.handOver());
            QTRY_COMPARE(raisedSecond.size(), 1);
            return;
        }
        QSignalSpy raised(running.get(), &SingleInstance::raiseRequested);
        QVERIFY(second.handOver());
        QTRY_COMPARE(raised.size(), 1);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
