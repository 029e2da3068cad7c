// Streams a 20 KB answer as 1,000 whole-text lines into the Markdown view, rendering every line
// offscreen, and compares it with one Text item given the whole Markdown on every line. The view
// streams the answer twice: as the chat shows it, each line ending in the cursor, and as bare
// text. Last, an answer holding a very long table row against one holding as many letters.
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

// Interface-thread milliseconds per line. `frame`: taking the text, layout and rendering the
// frame. `work`: the same less a grab of the unchanged window right after it, which renders the
// whole window and reads it back whatever changed, a cost that does not grow with the answer.
struct LineCost {
    double frame = 0;
    double work = 0;
};

std::vector<LineCost> stream(const QByteArray& qml, const std::vector<QString>& lines) {
    Scene scene = makeScene(qml, QSize(800, 600));
    scene.window->grabWindow(); // first frame: building the scene is not streaming
    std::vector<LineCost> costs;
    costs.reserve(lines.size());
    QElapsedTimer timer;
    for (const QString& line : lines) {
        timer.start();
        scene.root->setProperty("answer", line);
        QCoreApplication::processEvents();
        scene.window->grabWindow();
        const double frame = double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        scene.window->grabWindow();
        const double still = double(timer.nsecsElapsed()) / 1e6;
        costs.push_back({frame, std::max(frame - still, 0.0)});
    }
    return costs;
}

std::vector<double> framesOf(const std::vector<LineCost>& costs) {
    std::vector<double> frames;
    for (const LineCost& cost : costs)
        frames.push_back(cost.frame);
    return frames;
}

std::vector<double> workOf(const std::vector<LineCost>& costs) {
    std::vector<double> work;
    for (const LineCost& cost : costs)
        work.push_back(cost.work);
    return work;
}

double mean(const std::vector<double>& values, size_t from, size_t to) {
    return std::accumulate(values.begin() + long(from), values.begin() + long(to), 0.0) /
           double(to - from);
}

const char* verdict(bool ok) {
    return ok ? "ok" : "NOT MET";
}

// Lines 50-149 carry about 2 KB of text, the last hundred about 20 KB; a line near 20 KB should
// cost at most one and a half times one near 2 KB.
void printPerLineRatio(const char* label, const std::vector<double>& frames) {
    const double near2k = mean(frames, 50, 150);
    const double near20k = mean(frames, lineCount - 100, lineCount);
    std::printf("%s: %.3f ms near 2 KB, %.3f ms near 20 KB; ratio %.2f (at most 1.5): %s\n", label,
                near2k, near20k, near20k / near2k, verdict(near20k <= 1.5 * near2k));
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
    const double pipesWhole = stream(markdownScene, {pipes}).front().frame;
    const double lettersWhole = stream(markdownScene, {letters}).front().frame;
    const std::vector<double> pipesStreamed = framesOf(stream(markdownScene, growing(pipes)));
    const std::vector<double> lettersStreamed = framesOf(stream(markdownScene, growing(letters)));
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

    // As the chat shows an answer while it streams: each line ends in the cursor.
    const std::vector<LineCost> ours = stream(markdownScene, linesWithCursor);
    const std::vector<LineCost> oursBare = stream(markdownScene, lines);
    const std::vector<LineCost> naive = stream(naiveScene, lines);

    const std::vector<double> oursWork = workOf(ours);
    const std::vector<double> bareWork = workOf(oursBare);
    const std::vector<double> naiveWork = workOf(naive);
    const double oursTotal = mean(bareWork, 0, bareWork.size()) * double(bareWork.size());
    const double naiveTotal = mean(naiveWork, 0, naiveWork.size()) * double(naiveWork.size());
    const std::vector<double> oursFrames = framesOf(ours);
    const std::vector<double> naiveFrames = framesOf(naive);
    const double worst = *std::max_element(oursFrames.begin(), oursFrames.end());
    const double naiveWorst = *std::max_element(naiveFrames.begin(), naiveFrames.end());

    std::printf("per line: the work of one line, less the grab of the unchanged window (%.2f ms "
                "on average) that every frame pays\n",
                mean(oursFrames, 0, oursFrames.size()) - mean(oursWork, 0, oursWork.size()));
    printPerLineRatio("(1) per line, each ending in the cursor", oursWork);
    std::printf("(2) total, bare text: %.0f ms blocks, %.0f ms one text item; ratio %.3f (at most "
                "0.1): %s\n",
                oursTotal, naiveTotal, oursTotal / naiveTotal,
                verdict(oursTotal <= 0.1 * naiveTotal));
    std::printf("(3) worst frame, grab included: %.2f ms blocks (one text item: %.2f ms); at most "
                "50 ms: %s\n",
                worst, naiveWorst, verdict(worst <= 50));
    printPerLineRatio("(4) per line, bare text", bareWork);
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
