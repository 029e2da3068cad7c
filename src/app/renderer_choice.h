#pragma once

#include <QByteArrayView>
#include <QString>

// Whether an OpenGL renderer name is that of a rasteriser drawing on the processor (Mesa's
// llvmpipe and softpipe, SwiftShader, Windows' generic driver, ...).
bool isSoftwareRasteriser(QByteArrayView renderer);

struct RendererChoice {
    // What drew OpenGL when it was asked; empty when it was not asked or gave no context.
    QString openGlRenderer;
    bool software = false;
    // Whether the program chose at all: not when the developer chose through the toolkit's own
    // variables, nor where the toolkit draws through another interface than OpenGL.
    bool probed = false;
    double probeMs = 0;
};

// Picks the scene graph before the first window: Qt Quick's software adaptation where OpenGL
// would be drawn by the processor or cannot be had, which draws the same for a fraction of the
// processor time; the toolkit's default otherwise. QT_QUICK_BACKEND=software or
// QSG_RHI_BACKEND=opengl (...) given by the developer are left to decide. After the application
// object, before any window.
RendererChoice chooseRenderer();
