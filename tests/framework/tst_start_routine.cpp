/*
 * Checks that the start sequence of preRun, app and postRun goes on when a step fails, and that
 * exceptions which nobody catches end up in the log. They are thrown from an event handler, a
 * spawned task and a plain thread. The last of these ends the process, so the test program starts
 * itself again with --terminate and examines the child.
 */
#include "await_task.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/guarded_application.h"
#include "framework/logger.h"
#include "framework/start_routine.h"
#include "log_capture.h"

#include <QCoro/QCoroTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// The short sleep suspends the coroutine first, so the exception is thrown after the event loop
// resumes it and not during the initial call.
QCoro::Task<> failingStep() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw TextFailure(QStringLiteral("数据层坏了"));
}

// Throws from inside an event handler; the guarded application must survive it.
class ThrowingObject : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("thrown in an event handler");
        return QObject::event(e);
    }
};

} // namespace

class StartRoutineTest : public QObject {
    Q_OBJECT

private slots:
    void failingPreRunIsWarnedAndStartGoesOn() {
        LogCapture log;
        QStringList ran;
        awaitTask(runStartRoutine({
            .preRun = [&]() -> QCoro::Task<> {
                ran << "data";
                co_await failingStep();
                ran << "ui"; // skipped: the rest of pre-run after a failure
            },
            .app = [&] { ran << "app"; },
            .postRun = [&]() -> QCoro::Task<> {
                ran << "post";
                co_return;
            },
        }));
        QCOMPARE(ran, (QStringList{"data", "app", "post"}));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("preRun 失败: 数据层坏了, trace: ")));
    }

    void failuresOfAppAndPostRunAreLogged() {
        LogCapture log;
        bool postRan = false;
        // An empty preRun is allowed. The failing app step is logged as critical and a failing
        // postRun as a warning, and the first does not prevent the second.
        awaitTask(runStartRoutine({
            .preRun = {},
            .app = [] { throw std::runtime_error("no root view"); },
            .postRun = [&]() -> QCoro::Task<> {
                postRan = true;
                co_await failingStep();
            },
        }));
        QVERIFY(postRan);
        QVERIFY(log.contains(QtCriticalMsg, QStringLiteral("未捕获的异常: no root view")));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("postRun 失败: 数据层坏了")));
    }

    void exceptionEscapingAnEventHandlerIsLogged() {
        LogCapture log;
        ThrowingObject target;
        // Posting leaves delivery to the event loop that QTRY_VERIFY runs, so the exception passes
        // through the application and not through this slot. Qt takes ownership of the event.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QTRY_VERIFY(log.contains(QtCriticalMsg, QStringLiteral("thrown in an event handler")));
    }

    void exceptionEscapingASpawnedTaskIsLogged() {
        LogCapture log;
        spawn(failingStep());
        QTRY_VERIFY(
            log.contains(QtCriticalMsg, QStringLiteral("未捕获的异常: 数据层坏了, trace: ")));
    }

    void failureCarriesTheStackWhereItWasMade() {
        // The failure is never thrown here: the trace is taken when the object is constructed.
        const TextFailure failure(QStringLiteral("x"));
        // Symbol names depend on inlining; the frames down to the event loop are always there.
        QVERIFY2(failure.trace().contains(QStringLiteral("QTest::qExec")),
                 qPrintable(failure.trace()));
    }

    void terminateIsLoggedBeforeTheProcessEnds() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--terminate")});
        QVERIFY(child.waitForFinished(10000));
        // Platforms report an aborted process differently, so either a crash status or a nonzero
        // exit code is accepted.
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("未捕获的异常: 无人接住")), qPrintable(err));
    }
};

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    L::init();
    // Handled before qExec(), which would reject --terminate as an unknown option.
    if (app.arguments().contains(QStringLiteral("--terminate"))) {
        QTimer::singleShot(
            0, [] { std::thread([] { throw TextFailure(QStringLiteral("无人接住")); }).join(); });
        return app.exec();
    }
    StartRoutineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_start_routine.moc"
