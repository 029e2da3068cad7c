#pragma once

#include "box.h"
#include "box_set_aside.h"

#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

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
        // A box that cannot be read (Unreadable) is renamed aside and a fresh one opened in its
        // place, instead of the open failing. For the program, which must not run without its
        // store; tools that inspect boxes leave this off.
        bool setAsideUnreadable = false;
    };

    explicit BoxStore(QString directory);
    BoxStore(QString directory, Options options);
    ~BoxStore(); // closes every box
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    const QString& directory() const { return m_directory; }

    // Opens the box, or returns it when it is open already. Throws BoxError: BadName, Locked
    // (naming the box), Io, or Unreadable (a frame with a valid checksum holds an unknown key
    // kind or value tag) unless such boxes are set aside.
    Box& open(const QString& name);
    // The boxes set aside since the last call, each once: what the user is to be told.
    std::vector<SetAsideBox> takeSetAside() { return std::exchange(m_setAside, {}); }
    // The open box of that name, or null.
    Box* find(const QString& name) const;
    // Closes the box (see Box::close) and forgets it.
    void close(const QString& name);
    void closeAll();
    // Writes every open box to stable storage now (blocks).
    void flushAll();

private:
    QString m_directory;
    Options m_options;
    std::shared_ptr<BoxWorker> m_writer;      // every change of the boxes' data files
    std::shared_ptr<BoxWorker> m_maintenance; // the copying part of compactions
    std::map<QString, std::unique_ptr<Box>> m_boxes;
    std::vector<SetAsideBox> m_setAside;
};
