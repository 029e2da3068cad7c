/*
 * Asks the OpenGL driver for its renderer name through a short-lived probe and switches Qt Quick
 * to software drawing when the name is empty or matches a known processor rasteriser.
 * chooseRenderer() first rules out other platforms and developer overrides, then probes, matches
 * and switches. The switch is process-wide and must precede the first QQuickWindow.
 */
#include "renderer_choice.h"

#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace {

// Where the toolkit draws through OpenGL by default: not on Windows (Direct3D) nor Apple
// systems (Metal).
constexpr bool drawsThroughOpenGl() {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return false;
#else
    return true;
#endif
}

bool developerChose() {
    // A variable set to an empty string counts as not set, so the probe still runs.
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

// The renderer of a context made current on a small offscreen surface; empty without one.
QString openGlRenderer() {
    QOffscreenSurface surface;
    // May be backed by a hidden window, so this belongs on the GUI thread.
    surface.create();
    // A shared context, when the application made one, is already there to ask.
    QOpenGLContext own;
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    if (!context) {
        if (!own.create())
            return {};
        context = &own;
    }
    if (!context->makeCurrent(&surface))
        return {};
    const auto* name = context->functions()->glGetString(GL_RENDERER);
    // Copied while the context is still current, as the driver owns the characters; a null name
    // becomes an empty string.
    QString renderer = name ? QString::fromLatin1(reinterpret_cast<const char*>(name)) : QString();
    context->doneCurrent();
    return renderer;
}

} // namespace

bool isSoftwareRasteriser(QByteArrayView renderer) {
    static constexpr QByteArrayView names[] = {"llvmpipe",
                                               "softpipe",
                                               "swrast",
                                               "SwiftShader",
                                               "Software Rasterizer",
                                               "GDI Generic",
                                               "Microsoft Basic Render Driver",
                                               "Apple Software Renderer"};
    // Case-insensitive substring match: "llvmpipe (LLVM 15, 256 bits)" contains "llvmpipe". An
    // empty name matches nothing, so the caller tests for it separately.
    const QByteArray lower = renderer.toByteArray().toLower();
    for (QByteArrayView name : names)
        if (lower.contains(name.toByteArray().toLower()))
            return true;
    return false;
}

RendererChoice chooseRenderer() {
    RendererChoice choice;
    if (!drawsThroughOpenGl() || developerChose())
        return choice;
    QElapsedTimer timer;
    timer.start();
    choice.probed = true;
    choice.openGlRenderer = openGlRenderer();
    choice.software =
        choice.openGlRenderer.isEmpty() || isSoftwareRasteriser(choice.openGlRenderer.toLatin1());
    if (choice.software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Nanoseconds to milliseconds: 12,500,000 gives 12.5.
    choice.probeMs = double(timer.nsecsElapsed()) / 1e6;
    return choice;
}
