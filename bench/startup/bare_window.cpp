// The baseline: a Qt Quick window of the program's size with one line of text, drawn by the
// scene graph the program would choose. It says "probe <ms> <software|gpu|given>" once it has
// chosen, and "first-frame" on standard output once its first frame is on screen.
#include "renderer_choice.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const RendererChoice choice = chooseRenderer();
    std::printf("probe %.1f %s\n", choice.probeMs,
                !choice.probed    ? "given"
                : choice.software ? "software"
                                  : "gpu");
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window { width: 1200; height: 760; visible: true; color: "#1B1B2F"
    Text { anchors.centerIn: parent; color: "white"; text: "Mirelo" } })");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        static bool said = false;
        if (!std::exchange(said, true)) {
            std::puts("first-frame");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
