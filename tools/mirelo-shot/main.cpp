// mirelo-shot <qml file | qrc: address | app> <width>x<height> <out.png> [settle ms]
// Renders the view offscreen with the program's QML modules and fonts, for screenshots; "app"
// starts the whole program on fresh local data and grabs its window.
#include "component_ui/fonts/app_fonts.h"
#include "shot.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebView/QtWebView>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_AppPlugin)

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtWebView::initialize(); // before the application object, as the web engine needs
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList size = args.value(2).split(QLatin1Char('x'));
    if (args.size() < 4 || size.size() != 2) {
        std::fprintf(stderr, "usage: mirelo-shot <file.qml|qrc:/…|app> <width>x<height> <out.png> "
                             "[settle ms]\n");
        return 2;
    }
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppFonts::load();
    ShotRequest request;
    const QString source = args.at(1);
    const bool wholeProgram = source == QLatin1String("app");
    request.source = source.startsWith(QLatin1String("qrc:"))
                         ? QUrl(source)
                         : QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
    request.size = QSize(size.at(0).toInt(), size.at(1).toInt());
    request.output = args.at(3);
    request.settleMs = args.size() > 4 ? args.at(4).toInt() : 500;
    const QString failure = wholeProgram ? takeAppShot(request) : takeShot(request);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "mirelo-shot: %s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}
