#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

struct ShotRequest {
    QUrl source;      // a QML file or a qrc: address
    QSize size;       // the view's size in pixels
    QString output;   // where the PNG goes
    int settleMs = 0; // extra time for animations and images after the view is ready
};

// Loads the QML into an offscreen view of the requested size, lets it settle and grabs it.
// Returns an empty string on success, the reason otherwise.
QString takeShot(const ShotRequest& request);

// Starts the whole program on fresh local data, sizes its window and grabs it.
QString takeAppShot(const ShotRequest& request);
