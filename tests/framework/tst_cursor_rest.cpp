/*
 * Sends one kind of input to a window while a CursorRest exists, and follows both its resting()
 * state and the application's cursor flash time, which is 0 at rest. The flash time read
 * beforehand is the value that must return on waking and once the object is gone.
 */
#include "framework/cursor_rest.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

// Cursors blink while the user works and rest once input stops; any kind of work wakes them.
class CursorRestTest : public QObject {
    Q_OBJECT

private slots:
    void restsAndWakes_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("wakes");
        QTest::newRow("key press") << "key" << true;
        QTest::newRow("mouse press") << "press" << true;
        QTest::newRow("pointer only moving") << "move" << false;
    }
    void restsAndWakes() {
        QFETCH(QString, input);
        QFETCH(bool, wakes);
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // With a flash time of 0 from the start, resting and blinking could not be told apart.
        QVERIFY(flashTime > 0);
        QWindow window;
        window.show();
        {
            // The short delay keeps the waits brief, and the inner scope destroys the object
            // before the last check.
            CursorRest rest(std::chrono::milliseconds(50));
            QTRY_VERIFY(rest.resting());
            QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
            if (input == u"key")
                QTest::keyClick(&window, Qt::Key_A);
            else if (input == u"press")
                QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
            else
                QTest::mouseMove(&window, QPoint(7, 7));
            // Checked right after the input, without waiting, since the object rests again after
            // 50 ms.
            QCOMPARE(!rest.resting(), wakes);
            QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), wakes ? flashTime : 0);
            QTRY_VERIFY(rest.resting()); // and rests again
        }
        // Gone, it leaves the cursors blinking.
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    }
};

// Windows and style hints need a GUI application.
QTEST_MAIN(CursorRestTest)
#include "tst_cursor_rest.moc"
