// Renders one SVG drawing to a picture file at a given size; used at build time to turn the
// drawings under assets/svg into the images the program loads. A drawing Qt SVG reads only in
// part (it warns and leaves that part out) fails the build, so every picture looks as drawn.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int g_svgWarnings = 0;

void countSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && context.category && qstrcmp(context.category, "qt.svg") == 0)
        ++g_svgWarnings;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: render_svg <in.svg> <out.png|out.webp> <width> <height>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(countSvgWarnings);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid() || g_svgWarnings > 0) {
        std::fprintf(stderr, "render_svg: cannot read all of %s\n", argv[1]);
        return 1;
    }
    QImage image(QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QImageWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setQuality(100);
    if (!writer.write(image)) {
        std::fprintf(stderr, "render_svg: cannot write %s: %s\n", argv[2],
                     qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
