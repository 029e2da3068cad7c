#pragma once

#include "box.h"

#include <QString>
#include <chrono>
#include <map>
#include <memory>

class BoxFileSystem;
class BoxWorker;

// The boxes of one directory. A box is opened once per name and stays open until closed here
// or until the store goes away; names are used in lower case.
class BoxStore {
public:
    struct Options {
        // How long after the first write not yet flushed the background flush starts.
        std::chrono::milliseconds flushDelay{100};
        // The file layer; the operating system's files when null.
        std::shared_ptr<BoxFileSystem> fileSystem;
    };

    explicit BoxStore(QString directory);
    BoxStore(QString directory, Options options);
    ~BoxStore(); // closes every box
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    const QString& directory() const { return m_directory; }

    // Opens the box, or returns it when it is open already. Throws BoxError: BadName, Locked
    // (naming the box), Io, or Unreadable (a frame with a valid checksum holds an unknown key
    // kind or value tag).
    Box& open(const QString& name);
    // The open box of that name, or null.
    Box* find(const QString& name) const;
    // Closes the box (see Box::close) and forgets it.
    void close(const QString& name);
    void closeAll();

private:
    QString m_directory;
    Options m_options;
    std::shared_ptr<BoxWorker> m_writer;      // every change of the boxes' data files
    std::shared_ptr<BoxWorker> m_maintenance; // the copying part of compactions
    std::map<QString, std::unique_ptr<Box>> m_boxes;
};
