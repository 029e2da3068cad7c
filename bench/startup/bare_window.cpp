// The baseline: a Qt Quick window of the program's size with one line of text, which says
// "first-frame" on standard output once its first frame is on screen.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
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
