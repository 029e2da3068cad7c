#pragma once

#include "box_files.h"
#include "box_loader.h"

#include <QString>

class BoxFileSystem;

// What a look at a box's files found, without changing anything and without taking the lock.
struct BoxVerifyReport {
    QString file;                    // the file opening would read (data or left-over compaction)
    bool exists = false;             // false: opening would create an empty box
    bool leftoverCompaction = false; // a compaction file lies next to the data file
    LoadOutcome outcome;
    qsizetype liveKeys = 0;
    qsizetype deadFrames = 0;
};

BoxVerifyReport verifyBox(BoxFileSystem& fs, const BoxFiles& files);
