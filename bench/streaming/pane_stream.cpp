/*
 * Opens the chat pane on a temporary data directory, streams one answer into it and prints one
 * line of costs. The conversation has to be stored before the host can select it, and the chat is
 * looked up only once the pane is shown. The counters start after all that, so loading the pane is
 * not measured. The event loop then runs until the answer is complete or three minutes have
 * passed.
 */
#include "pane_stream.h"

#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_ui/fonts/app_fonts.h"
#include "cpu_clock.h"
#include "framework/cursor_rest.h"
#include "module_core/bloc/local/chat_bloc.h"
#include "renderer_choice.h"
#include "selected_pane.h"
#include "stored_chat.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_IndexPlugin)

namespace {

constexpr qint64 session = 920101;
constexpr int storedPairs = 5;

// RUSAGE_SELF adds up all threads of the process, so the difference of two readings also holds
// work done off the interface thread.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qsizetype messageCount(ChatBLoC* chat) {
    return (*chat->messageList().value()).size();
}

} // namespace

int streamIntoPane(int argc, char** argv, const QString& baseUrl, const QString& question) {
    QGuiApplication app(argc, argv);
    const RendererChoice choice = chooseRenderer();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppFonts::load();
    CursorRest cursorRest;
    // Debug, info and warning messages are dropped; only critical and fatal ones reach stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Declared before the host, so the directory is removed only after the host has been
    // destroyed.
    QTemporaryDir data;
    AppPaths::overrideDataDirectoryForTest(data.path());
    LocalBoxes::openPersistedValues();
    awaitTask(DataSource::init());
    AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), baseUrl);

    const QVariantMap stored = storeConversation(session, storedPairs);
    SelectedPaneHost host(QSize(900, 760));
    if (!host.select(stored).shown)
        return 1;
    ChatBLoC* chat = ChatBLoC::find(session);
    if (!chat)
        return 1;
    const QString renderer =
        host.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software
            ? QStringLiteral("software")
            : QStringLiteral("opengl");

    const qsizetype before = messageCount(chat);
    QElapsedTimer wall;
    wall.start();
    const double processStart = processCpuSeconds();
    const double threadStart = threadCpuSeconds();
    QEventLoop loop;
    int frames = 0;
    // `loop` as context makes the lambda run in this thread even when a render thread emits the
    // signal, so `frames` needs no lock.
    QObject::connect(host.window(), &QQuickWindow::frameSwapped, &loop, [&frames] { ++frames; });
    chat->sendText(question);
    // The loop sleeps between events, as the program's does; a look four times a second
    // finds the end.
    const QDeadlineTimer deadline(std::chrono::minutes(3));
    QTimer look;
    // With 10 messages before the question, the wait is for at least 12 and for processing to have
    // stopped. The end is noticed at the next tick, so the wall time can run up to about 250 ms
    // over.
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (deadline.hasExpired() || (messageCount(chat) >= before + 2 && !chat->isProcessing()))
            loop.quit();
    });
    look.start(250);
    loop.exec();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double processCpu = processCpuSeconds() - processStart;
    const double threadCpu = threadCpuSeconds() - threadStart;
    // QString sizes are UTF-16 units, so an emoji outside the basic plane counts as two.
    const qsizetype characters = chat->messageList().at(0).text.value_or(QString()).size();
    // Spaces in the OpenGL name become underscores and an empty name becomes "-", so the fields
    // can be split at spaces.
    std::printf("stream %.3f %.3f %.3f %lld %s %s %d\n", seconds, processCpu, threadCpu,
                qlonglong(characters), qPrintable(renderer),
                qPrintable(choice.openGlRenderer.isEmpty()
                               ? QStringLiteral("-")
                               : QString(choice.openGlRenderer).replace(u' ', u'_')),
                frames);
    std::fflush(stdout);
    removeConversation(session);
    return deadline.hasExpired() ? 1 : 0;
}
