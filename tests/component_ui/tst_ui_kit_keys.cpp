#include "fonts/system_text_size.h"
#include "keys/reserved_keys.h"
#include "style/input_mode.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

// The kit's keyboard half: the system's text size, the keys the shortcuts keep from text fields,
// and whether the person is working with the keyboard.
class UiKitKeysTest : public QObject {
    Q_OBJECT

private slots:
    void systemTextScale_data() {
        QTest::addColumn<qreal>("points"); // <= 0: given in pixels instead
        QTest::addColumn<int>("pixels");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("the usual 10 pt") << 10.0 << 0 << 1.0;
        QTest::newRow("a larger 15 pt") << 15.0 << 0 << 1.5;
        QTest::newRow("smaller than usual keeps the program's size") << 8.0 << 0 << 1.0;
        QTest::newRow("huge is held at three times") << 40.0 << 0 << 3.0;
        QTest::newRow("20 px at 96 dpi") << -1.0 << 20 << 1.5;
    }
    void systemTextScale() {
        QFETCH(qreal, points);
        QFETCH(int, pixels);
        QFETCH(qreal, scale);
        QFont font;
        if (points > 0)
            font.setPointSizeF(points);
        else
            font.setPixelSize(pixels);
        QCOMPARE(::systemTextScale(font), scale);
    }

    // A text field is never asked about a reserved key while the shortcuts are active, so the
    // shortcut map takes it; other keys, and every key while a dialog has them, reach the field.
    void reservedKeysPassOverFields_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fieldAsked");
        QTest::newRow("Ctrl+K") << true << int(Qt::Key_K) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Shift+C")
            << true << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+C stays the field's")
            << true << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
        QTest::newRow("K alone stays the field's") << true << int(Qt::Key_K) << 0 << true;
        QTest::newRow("Ctrl+K while a dialog is open")
            << false << int(Qt::Key_K) << int(Qt::ControlModifier) << true;
    }
    void reservedKeysPassOverFields() {
        QFETCH(bool, active);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fieldAsked);
        ReservedKeys* keys = ReservedKeys::instance();
        keys->setSequences({QStringLiteral("Ctrl+K"), QStringLiteral("Ctrl+Shift+C")});
        keys->setActive(active);
        FieldStandIn field;
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&field, &override);
        QCOMPARE(field.asked, fieldAsked);
        QCOMPARE(override.isAccepted(), fieldAsked); // the field wants every key it is asked
        keys->setActive(false);
    }

    void keyboardUseFollowsTheLastInput_data() {
        QTest::addColumn<QString>("inputs"); // k: key press, m: mouse press
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("nothing yet") << "" << false;
        QTest::newRow("a key") << "k" << true;
        QTest::newRow("a key, then a click") << "km" << false;
        QTest::newRow("a click, then a key") << "mk" << true;
    }
    void keyboardUseFollowsTheLastInput() {
        QFETCH(QString, inputs);
        QFETCH(bool, keyboard);
        InputMode* mode = InputMode::instance();
        QObject target;
        press(&target, QLatin1Char('m')); // from a known start
        for (const QChar input : inputs)
            press(&target, input);
        QCOMPARE(mode->keyboard(), keyboard);
    }

private:
    // Accepts every key it is asked about, as a text field does for its editing keys.
    class FieldStandIn : public QObject {
    public:
        bool asked = false;
        bool event(QEvent* event) override {
            if (event->type() != QEvent::ShortcutOverride)
                return QObject::event(event);
            asked = true;
            event->accept();
            return true;
        }
    };

    static void press(QObject* target, QChar input) {
        if (input == QLatin1Char('k')) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &key);
        } else {
            QMouseEvent mouse(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &mouse);
        }
    }
};

QTEST_MAIN(UiKitKeysTest)
#include "tst_ui_kit_keys.moc"
