// Streams a 20 KB answer as 1,000 whole-text lines into the Markdown view, rendering every line
// offscreen, and compares it with one Text item given the whole Markdown on every line. The view
// streams the answer twice: as bare text, and as the chat shows it, each line ending in the
// cursor. Last, an answer holding a very long table row against one holding as many letters.
// With --screenshot <file.png> it renders a sample answer to a picture instead.
#include "component_ui/fonts/app_fonts.h"
#include "sample_answer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)

namespace {

constexpr int lineCount = 1000;
// What the chat appends to an answer still being written (MessageResultDO::cursor).
constexpr QChar cursor = u'\u258C';

const QByteArray markdownScene = R"(
import QtQuick
import Mirelo.UI
Rectangle {
    property alias answer: view.data
    color: "#1f2126"
    Markdown {
        id: view
        x: 16; width: parent.width - 32
        height: implicitHeight
        y: Math.min(16, parent.height - height - 16) // the growing end stays in sight
        copyable: true
        padding: ({top: 8, bottom: 8})
    }
})";

const QByteArray naiveScene = R"(
import QtQuick
Rectangle {
    property alias answer: view.text
    color: "#1f2126"
    Text {
        id: view
        x: 16; width: parent.width - 32
        y: Math.min(16, parent.height - height - 16)
        textFormat: Text.MarkdownText
        wrapMode: Text.Wrap
        color: "#e8e8ea"
        font.pointSize: 14
    }
})";

struct Scene {
    std::unique_ptr<QQuickView> window;
    std::unique_ptr<QQuickItem> root;
};

Scene makeScene(const QByteArray& qml, QSize size) {
    Scene scene{std::make_unique<QQuickView>(), nullptr};
    scene.window->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    scene.window->resize(size);
    scene.window->show();
    QQmlComponent component(scene.window->engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench.qml")));
    scene.root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!scene.root)
        qFatal("%s", qPrintable(component.errorString()));
    scene.root->setParentItem(scene.window->contentItem());
    scene.root->setSize(size);
    return scene;
}

// Interface-thread milliseconds per line: taking the text, layout and rendering the frame.
std::vector<double> stream(const QByteArray& qml, const std::vector<QString>& lines) {
    Scene scene = makeScene(qml, QSize(800, 600));
    scene.window->grabWindow(); // first frame: building the scene is not streaming
    std::vector<double> frames;
    frames.reserve(lines.size());
    QElapsedTimer timer;
    for (const QString& line : lines) {
        timer.start();
        scene.root->setProperty("answer", line);
        QCoreApplication::processEvents();
        scene.window->grabWindow();
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return frames;
}

double mean(const std::vector<double>& values, size_t from, size_t to) {
    return std::accumulate(values.begin() + long(from), values.begin() + long(to), 0.0) /
           double(to - from);
}

const char* verdict(bool ok) {
    return ok ? "ok" : "NOT MET";
}

// Lines 50-149 carry about 2 KB of text, the last hundred about 20 KB; a line near 20 KB should
// cost at most twice one near 2 KB.
void printPerLineRatio(const char* label, const std::vector<double>& frames) {
    const double near2k = mean(frames, 50, 150);
    const double near20k = mean(frames, lineCount - 100, lineCount);
    std::printf("%s: %.3f ms near 2 KB, %.3f ms near 20 KB; ratio %.2f (at most 2): %s\n", label,
                near2k, near20k, near20k / near2k, verdict(near20k <= 2 * near2k));
}

// An answer whose table has a row of 40,000 pipes (which the table extension would split in
// time growing with the square of the cells) against one whose row holds as many letters: the
// time from taking the text to the frame that shows it, streamed once whole and once as the
// chat shows it, in a hundred growing lines ending in the cursor.
void printLongRowRatio() {
    const QString table = QStringLiteral("Columns:\n\n| a |\n|---|\n");
    const QString pipes = table + QString(40'000, u'|');
    const QString letters = table + QString(40'000, u'x');
    const auto growing = [](const QString& answer) {
        std::vector<QString> lines;
        for (int i = 1; i <= 100; ++i)
            lines.push_back(answer.left(answer.size() * i / 100) + cursor);
        return lines;
    };
    const double pipesWhole = stream(markdownScene, {pipes}).front();
    const double lettersWhole = stream(markdownScene, {letters}).front();
    const std::vector<double> pipesStreamed = stream(markdownScene, growing(pipes));
    const std::vector<double> lettersStreamed = stream(markdownScene, growing(letters));
    const double pipesWorst = *std::max_element(pipesStreamed.begin(), pipesStreamed.end());
    const double lettersWorst = *std::max_element(lettersStreamed.begin(), lettersStreamed.end());
    std::printf("(5) a table row of 40,000 pipes: %.1f ms to show whole (40,000 letters: %.1f ms); "
                "ratio %.2f (at most 2): %s\n",
                pipesWhole, lettersWhole, pipesWhole / lettersWhole,
                verdict(pipesWhole <= 2 * lettersWhole));
    std::printf("    streamed in 100 lines, worst line %.1f ms (letters: %.1f ms); ratio %.2f "
                "(at most 2): %s\n",
                pipesWorst, lettersWorst, pipesWorst / lettersWorst,
                verdict(pipesWorst <= 2 * lettersWorst));
}

int runBenchmark() {
    const QString answer = sampleAnswer(20 * 1024);
    std::vector<QString> lines;
    for (int i = 1; i <= lineCount; ++i)
        lines.push_back(answer.left(answer.size() * i / lineCount));
    std::printf("answer: %lld bytes, %d lines\n", qlonglong(answer.toUtf8().size()), lineCount);

    std::vector<QString> linesWithCursor;
    for (const QString& line : lines)
        linesWithCursor.push_back(line + cursor);

    const std::vector<double> ours = stream(markdownScene, lines);
    const std::vector<double> oursWithCursor = stream(markdownScene, linesWithCursor);
    const std::vector<double> naive = stream(naiveScene, lines);

    const double oursTotal = mean(ours, 0, ours.size()) * double(ours.size());
    const double naiveTotal = mean(naive, 0, naive.size()) * double(naive.size());
    const double worst = *std::max_element(ours.begin(), ours.end());
    const double naiveWorst = *std::max_element(naive.begin(), naive.end());

    printPerLineRatio("(1) per line", ours);
    std::printf("(2) total: %.0f ms blocks, %.0f ms one text item; ratio %.3f (at most 0.1): %s\n",
                oursTotal, naiveTotal, oursTotal / naiveTotal,
                verdict(oursTotal <= 0.1 * naiveTotal));
    std::printf("(3) worst frame: %.2f ms blocks (one text item: %.2f ms); at most 50 ms: %s\n",
                worst, naiveWorst, verdict(worst <= 50));
    printPerLineRatio("(4) per line, each ending in the cursor", oursWithCursor);
    printLongRowRatio();
    return 0;
}

int saveScreenshot(const QString& path) {
    Scene scene = makeScene(markdownScene, QSize(720, 400));
    scene.root->setProperty("answer", screenshotAnswer());
    scene.window->grabWindow(); // lays the blocks out
    auto* view = scene.root->childItems().value(0);
    const int height = int(view->implicitHeight()) + 32;
    scene.window->resize(720, height);
    scene.root->setSize(QSize(720, height));
    QCoreApplication::processEvents();
    const bool saved = scene.window->grabWindow().save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    AppFonts::load();
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == u"--screenshot")
        return saveScreenshot(arguments[2]);
    return runBenchmark();
}
