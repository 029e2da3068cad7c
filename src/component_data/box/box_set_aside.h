#pragma once

#include "box_files.h"

#include <QString>
#include <memory>

class BoxFileSystem;

// A box that could not be opened and was renamed so a fresh one could start in its place.
struct SetAsideBox {
    QString name;   // the box
    QString file;   // where its data file now lies
    QString reason; // why it could not be opened
};

// Renames the data file of the box `files` (and a left-over compaction file) to
// "<name>.unreadable-<UTC time>.box" beside it, under the box's lock. That file is itself a box
// named "<name>.unreadable-<UTC time>", so the box tool can look into it. Returns its path.
// Throws BoxError(Locked) when another process holds the box, BoxError(Io) when renaming fails.
QString setBoxAside(BoxFileSystem& fs, const BoxFiles& files);
