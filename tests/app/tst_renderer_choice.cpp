// Which OpenGL renderers draw on the processor, and the developer's own choice left alone.
#include "renderer_choice.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

// Checks the renderer choice in two table-driven tests. One passes renderer names to
// isSoftwareRasteriser() and compares the verdicts; the other sets a single environment variable,
// runs chooseRenderer() and expects no probe and an unchanged graphics API. The second works on
// the environment of the whole process, so each row has to clear its variable again.
class RendererChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void namesRasterisersOnTheProcessor_data() {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("SwiftShader") << QByteArray("SwiftShader Device (Subzero)") << true;
        QTest::newRow("WARP under WSL")
            << QByteArray("D3D12 (Microsoft Basic Render Driver)") << true;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        // This name holds "LLVM" too, as the llvmpipe one does, so matching on "LLVM" alone would
        // wrongly give true here.
        QTest::newRow("AMD") << QByteArray("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)")
                             << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false;
        // A virtual machine drawing on its host's GPU is not a processor rasteriser.
        QTest::newRow("virgl") << QByteArray("virgl (AMD Radeon RX 6600)") << false;
        // The match must ignore case.
        QTest::newRow("case") << QByteArray("LLVMPIPE") << true;
    }
    void namesRasterisersOnTheProcessor() {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRasteriser(renderer), software);
    }

    // Either of the toolkit's variables means the developer chose: nothing is probed or set.
    void leavesTheDevelopersChoice_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("software") << QByteArray("QT_QUICK_BACKEND") << QByteArray("software");
        QTest::newRow("OpenGL") << QByteArray("QSG_RHI_BACKEND") << QByteArray("opengl");
    }
    void leavesTheDevelopersChoice() {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        const QByteArray quick = qgetenv("QT_QUICK_BACKEND");
        // Cleared first so that an inherited value can't make the QSG_RHI_BACKEND row pass by
        // itself.
        qunsetenv("QT_QUICK_BACKEND");
        qputenv(variable.constData(), value);
        const QSGRendererInterface::GraphicsApi before = QQuickWindow::graphicsApi();
        const RendererChoice choice = chooseRenderer();
        // Done before the checks, since a failing one returns at once. The unset comes before the
        // restore because the "software" row sets QT_QUICK_BACKEND itself; the other order would
        // delete the restored value.
        qunsetenv(variable.constData());
        qputenv("QT_QUICK_BACKEND", quick);
        QVERIFY(!choice.probed);
        QCOMPARE(QQuickWindow::graphicsApi(), before);
    }
};

QTEST_MAIN(RendererChoiceTest)
#include "tst_renderer_choice.moc"
