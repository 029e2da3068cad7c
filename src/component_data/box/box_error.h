#pragma once

#include "framework/failure.h"

// A failure of the box store. The kind tells callers what went wrong without parsing the text;
// the text names the box (and the file or key) so that a log line alone explains the failure.
class BoxError : public Failure {
public:
    enum class Kind {
        BadKey,     // not an integer 0..2^32-1 or a text of at most 255 UTF-8 bytes
        BadValue,   // a value the file format cannot hold
        BadName,    // a box name that cannot be a file name
        Locked,     // another process (or another store of this one) has the box open
        Closed,     // the box was closed
        Io,         // the operating system refused a file operation
        Unreadable, // a frame with a valid checksum whose content makes no sense
    };

    BoxError(Kind kind, const QString& message, int osError = 0)
        : Failure(message)
        , kind(kind)
        , osError(osError) {}

    Kind kind;
    int osError; // errno of an Io failure, 0 otherwise
};
