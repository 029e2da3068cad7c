#include "module_core/chat/frame_fold.h"

#include <QQuickWindow>
#include <QtTest>

// Changes are applied at most once per frame of the window, the last one winning; a frame is
// told here by the window's own signal, so the steps do not depend on when the window draws.
class FrameFoldTest : public QObject {
    Q_OBJECT

private slots:
    void appliesAtMostOncePerFrame_data();
    void appliesAtMostOncePerFrame();
};

void FrameFoldTest::appliesAtMostOncePerFrame_data() {
    QTest::addColumn<bool>("withWindow");
    // The least time between applies, in milliseconds.
    QTest::addColumn<int>("gap");
    // A digit is a change to that value, "f" a frame drawn, "x" a flush.
    QTest::addColumn<QString>("steps");
    // The values the applies saw, in order.
    QTest::addColumn<QList<int>>("applied");

    QTest::newRow("a burst before a frame: the first at once, the last after it")
        << true << 0 << "1234f" << QList<int>{1, 4};
    QTest::newRow("one change per frame: each one") << true << 0 << "1f2f3" << QList<int>{1, 2, 3};
    QTest::newRow("a frame with nothing waiting applies nothing")
        << true << 0 << "1fff" << QList<int>{1};
    QTest::newRow("after a folded change the next waits for its own frame")
        << true << 0 << "12f3f" << QList<int>{1, 2, 3};
    QTest::newRow("a flush applies what waits, once") << true << 0 << "12xf" << QList<int>{1, 2};
    QTest::newRow("a flush with nothing waiting applies nothing")
        << true << 0 << "1xf" << QList<int>{1};
    QTest::newRow("a change soon after the last waits for the gap, not only the frame")
        << true << 60'000 << "12f" << QList<int>{1};
    QTest::newRow("a flush does not wait for the gap")
        << true << 60'000 << "12x" << QList<int>{1, 2};
    QTest::newRow("without a window no gap either") << false << 60'000 << "12" << QList<int>{1, 2};
    QTest::newRow("without a window every change at once")
        << false << 0 << "123" << QList<int>{1, 2, 3};
}

void FrameFoldTest::appliesAtMostOncePerFrame() {
    QFETCH(bool, withWindow);
    QFETCH(int, gap);
    QFETCH(QString, steps);
    QFETCH(QList<int>, applied);

    QQuickWindow window;
    window.resize(100, 100);
    int value = 0;
    QList<int> seen;
    FrameFold fold([&] { seen.append(value); });
    fold.setMinimumGap(gap);
    if (withWindow) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fold.setWindow(&window);
    }
    for (const QChar step : steps) {
        if (step.isDigit()) {
            value = step.digitValue();
            fold.request();
        } else if (step == u'f') {
            emit window.frameSwapped();
            QCoreApplication::processEvents(); // the frame is told queued
        } else if (step == u'x') {
            fold.flush();
        }
    }
    QCOMPARE(seen, applied);
}

QTEST_MAIN(FrameFoldTest)
#include "tst_frame_fold.moc"
