/*
 * Runs the application's real start-up inside a test process and checks its results from outside:
 * log lines in order, toasts, the window's form, registered fonts, files on disk and reports
 * received by a local server. Each test builds a Startup, waits for the task from run() to end,
 * then inspects it. The tests share one temporary data directory and process-wide singletons such
 * as Prefs, Toasts, UserBLoC and Monitor, so what one test opens or starts is still there for the
 * next. Qt Test runs the slots in declaration order, and the first and last tests depend on their
 * place.
 */
#include "app/startup.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_ui/fonts/app_fonts.h"
#include "component_vendor/monitor/crash_dump.h"
#include "component_vendor/monitor/crash_envelope.h"
#include "component_vendor/monitor/crash_outbox.h"
#include "component_vendor/monitor/monitor.h"
#include "frame_probe.h"
#include "framework/failure.h"
#include "framework/observable/observable.h"
#include "framework/persist/value_store.h"
#include "framework/toasts.h"
#include "log_capture.h"
#include "module_core/account/user_bloc.h"
#include "server_harness.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // The directory is redirected before anything is opened, so that the persisted values land in
    // the temporary directory.
    void initTestCase() {
        QVERIFY(m_data.isValid());
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        openPersistedValues();
    }

private:
    // Shared by the tests of one process and deleted with the test object. A child process started
    // by a test constructs its own, so damage done there does not reach the parent's files.
    QTemporaryDir m_data;

private slots:

    // Runs first, while the store is still closed: a session box holding a frame with a valid
    // checksum but an unknown value tag.
    void unreadableBoxIsSetAsideAndToldOnce() {
        const QString boxes = QDir(m_data.path()).filePath(QStringLiteral("boxes"));
        QDir().mkpath(boxes);
        // length 14, integer key 2, a value of tag 12, its checksum right
        const QByteArray badBytes = QByteArray::fromHex("0e000000"
                                                        "00"
                                                        "02000000"
                                                        "0c"
                                                        "8e47358e");
        // The file must exist before the first Startup runs, because the damage is found when the
        // box is opened.
        QFile bad(QDir(boxes).filePath(QStringLiteral("session.box")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(badBytes);
        bad.close();
        // The spy is connected before the start, so a toast raised at any point during run() is
        // counted.
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        {
            // The inner scope ends this Startup before the second one below is created.
            Startup startup;
            awaitTask(startup.run());
            QVERIFY(Prefs::instance().isInitialised());
            // The bad frame does not stop the start: Prefs is initialised and the session list is
            // simply empty.
            QVERIFY(Prefs::instance().getSessionList().isEmpty());
            QVERIFY(!toasts.isEmpty());
            QVERIFY2(Toasts::instance()->text().contains(QStringLiteral("session")),
                     qPrintable(Toasts::instance()->text()));
        }
        // The pattern leaves the variable part of the name open. Exactly one match means that the
        // file was set aside once, and the comparison below shows that its bytes were kept
        // unchanged.
        const QStringList aside =
            QDir(boxes).entryList({QStringLiteral("session.unreadable-*.box")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QDir(boxes).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), badBytes);

        // Drops the signals of the first start, so that whatever the spy holds afterwards comes
        // from the second. The short wait leaves time for a toast raised after run() has ended.
        toasts.clear();
        Startup again;
        awaitTask(again.run());
        QTest::qWait(50);
        QVERIFY(toasts.isEmpty()); // told once
    }

    // A data step that fails leaves the interface kit and the core module to run; run in a child
    // process, whose store can still be broken before anything opened it.
    void failingDataStepSkipsNothingElse() {
        // The same function serves both processes. Without the variable it starts this program
        // again with the variable set and only this test selected; with it, the child goes on to
        // the real checks below.
        if (qEnvironmentVariableIsEmpty("MIRELO_BROKEN_STORE")) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MIRELO_BROKEN_STORE"), QStringLiteral("1"));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("failingDataStepSkipsNothingElse")});
            QVERIFY(child.waitForFinished(60'000));
            // A Qt Test program exits with the number of failed tests, so zero means that the
            // child passed. Its output becomes the failure message.
            QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
            return;
        }
        // The "common" box's data file cannot be opened: a directory stands in its place.
        QDir().mkpath(QDir(m_data.path()).filePath(QStringLiteral("boxes/common.box")));
        // Capturing begins before the Startup is made, so that the messages of the whole run are
        // in the log.
        LogCapture log;
        Startup startup;
        awaitTask(startup.run());
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("initComponentData 失败")));
        QVERIFY(!Prefs::instance().isInitialised());
        // The search for the later steps starts at the failure message. A step logged only before
        // the failure would therefore not count; each has to follow it, and in this order.
        int at = log.indexOf(QStringLiteral("initComponentData 失败"));
        for (const char* step :
             {"启动: initComponentUI", "启动: initModuleCore", "启动: 构建根视图"}) {
            at = log.indexOf(QString::fromUtf8(step), at);
            QVERIFY2(at >= 0, step);
        }
        // Even with the data step failed, the start ends with a window.
        QVERIFY(startup.window());
    }

    // Covers a start without the agreement: the steps appear in order, the vendor step is left
    // out, and the window's form follows its width to height ratio.
    void startsInOrderAndSwitchesFormAcrossRatioOne() {
        // Removes the stored answer, so that this start does not depend on an agreement kept
        // earlier.
        ValueStore::current()->remove(QStringLiteral("UserBLoC/protocolAgreed"));
        LogCapture log;
        Startup startup;
        awaitTask(startup.run());

        const QStringList order = {"启动: initComponentData", "包名：",
                                   "启动: initComponentUI",   "启动: initModuleCore",
                                   "启动: 构建根视图",        "启动完成"};
        // Each search begins where the previous match was found, so a message that appears only
        // earlier in the log gives -1 and fails the test.
        int at = 0;
        for (const QString& step : order) {
            at = log.indexOf(step, at);
            QVERIFY2(at >= 0, qPrintable(step + " missing or out of order"));
        }
        QVERIFY(!log.contains(QtInfoMsg, QStringLiteral("启动: initComponentVendor")));
        QVERIFY(!Monitor::instance().isStarted());

        QQuickWindow* window = startup.window();
        QVERIFY(window);
        // Each resize after the first crosses ratio one. 600 by 600 is exactly one and still shows
        // the desktop form; 599 by 600 is just below it and shows the mobile form.
        const QList<std::tuple<int, int, QString>> sizes = {{800, 600, "MireloDesktopApp"},
                                                            {400, 800, "MireloMobileApp"},
                                                            {600, 600, "MireloDesktopApp"},
                                                            {599, 600, "MireloMobileApp"},
                                                            {1200, 700, "MireloDesktopApp"}};
        for (const auto& [w, h, form] : sizes) {
            window->resize(w, h);
            // The form changes through the event loop after the resize, so the check is retried
            // instead of made once.
            QTRY_COMPARE(formShown(window), form);
        }
    }

    // The first screen shows neither the decorative title font (6 MB unpacked) nor the window
    // icon: the font waits for a page that asks for it, the icon for the first frame, at the
    // size window systems show.
    void startLeavesWhatTheFirstScreenDoesNotShow() {
        Startup startup;
        awaitTask(startup.run());
        QQuickWindow* window = startup.window();
        QVERIFY(window);
        QTRY_COMPARE(formShown(window), QStringLiteral("MireloDesktopApp"));
        // The icon may arrive after run() has ended, hence the retry.
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
        QVERIFY(!sizes.isEmpty());
        for (const QSize& size : sizes)
            QVERIFY2(size.width() <= 128 && size.height() <= 128,
                     qPrintable(QString::number(size.width())));
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Fira Sans")));
        // This check must come before titleFamily(), because that call is what loads the font.
        // Fonts are registered for the whole process, so a call in an earlier test would make this
        // one fail.
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("ZCOOL QingKe HuangYou")));
        QCOMPARE(AppFonts::titleFamily(), QStringLiteral("ZCOOL QingKe HuangYou"));
        QVERIFY(QFontDatabase::families().contains(AppFonts::titleFamily()));
    }

    // The agreement is set before the Startup exists, and the vendor step must then come after the
    // root view is built. A missing vendor step gives index -1, which cannot be the greater one,
    // so the test fails then too.
    void agreementStartsTheSpeechServices() {
        UserBLoC::instance()->setProtocolAgreed(true);
        LogCapture log;
        Startup startup;
        awaitTask(startup.run());
        QVERIFY(log.indexOf(QStringLiteral("启动: initComponentVendor")) >
                log.indexOf(QStringLiteral("启动: 构建根视图")));
        // Withdrawn again because UserBLoC is shared with the tests that follow.
        UserBLoC::instance()->setProtocolAgreed(false);
    }

    // Takes one StateView through loading, no data, error and content by feeding its source, while
    // the QML supplies nothing but the content.
    void stateViewShowsPlaceholdersByItself() {
        Startup startup;
        awaitTask(startup.run()); // installs the placeholders
        QQmlComponent component(&startup.engine());
        component.setData(R"(
            import QtQuick
            import Mirelo.Framework
            StateView {
                width: 200; height: 200
                content: Component { Text { objectName: "contentText"; text: "ready" } }
            })",
                          QUrl(QStringLiteral("qrc:/test/StateViewHost.qml")));
        // Starts without a value, which is the loading state. It is declared before the view, so
        // the view, which holds a pointer to it, is destroyed first.
        Observable<QString> value(QStringLiteral("值"), std::nullopt, {.acceptEmpty = true});
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("source"), QVariant::fromValue<QObject*>(&value)}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        // Looks the item up anew on each call, since the view swaps its children as the state
        // changes. QTRY_VERIFY can then repeat the lookup until the item appears.
        auto find = [&](const char* name) {
            return view->findChild<QQuickItem*>(QLatin1String(name));
        };

        QTRY_VERIFY(view->findChild<QQuickItem*>()); // loading indicator
        QVERIFY(!find("contentText"));
        value.add(QString());
        QTRY_VERIFY(find("noDataText"));
        // The status code must reach the user: 404 ends the expected text. The value added
        // afterwards shows that the view recovers from an error.
        value.addError(std::make_exception_ptr(
            HttpFailure(HttpFailure::Kind::BadResponse, QStringLiteral("bad"), 404)));
        QTRY_VERIFY(find("errorText"));
        QCOMPARE(find("errorText")->property("text").toString(),
                 QStringLiteral("服务暂不可用, 请稍后再试 404"));
        value.add(QStringLiteral("x"));
        QTRY_VERIFY(find("contentText"));
    }

    // Kept last: once started, the crash reporter runs for the rest of the process.
    void crashReportsWaitForTheAgreement() {
        // A local server stands in for the report service. The setting has to point at its port
        // before a Startup reads it.
        ServerHarness service;
        AppSettings::overrideForTest(
            QStringLiteral("CrashReportDsn"),
            QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/7")
                .arg(service.port()));
        const QString stored =
            QString::fromStdString(service.server().dataDir()) + QStringLiteral("/crash_reports");
        const CrashOutbox outbox(Monitor::reportDirectory());
        // Leaves one report in the outbox as if an earlier run had stored it, so there is
        // something that could be sent too early.
        QVERIFY(outbox.keep(CrashEnvelope::wrap(
            errorEvent(QStringLiteral("earlier run"), QStringLiteral("mirelo@0.9.0+1")),
            QStringLiteral("event"))));
        const auto filesIn = [](const QString& directory) {
            return QDir(directory).entryList(QDir::Files);
        };
        // Taken after the report is kept, so the later comparison detects both an added file and a
        // removed one.
        const QStringList before = filesIn(outbox.directory());

        UserBLoC::instance()->setProtocolAgreed(false);
        {
            Startup startup;
            awaitTask(startup.run());
            // Gives a wrongly started upload time to show itself before the two directories are
            // checked.
            QTest::qWait(300);
        }
        QCOMPARE(filesIn(outbox.directory()), before); // nothing written, nothing sent
        QCOMPARE(filesIn(stored), QStringList());

        UserBLoC::instance()->setProtocolAgreed(true);
        Startup startup;
        awaitTask(startup.run());
        // The earlier report and the trace of this start.
        QTRY_COMPARE(filesIn(stored).size(), 2);
        QTRY_COMPARE(outbox.envelopes(), QStringList()); // each removed once its answer came
        UserBLoC::instance()->setProtocolAgreed(false);
    }
};

// A main with a GUI application is needed, since the tests use a window, its icon and the font
// database.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
