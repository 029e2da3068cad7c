#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

// The narrow file layer under the box store. Everything the store does to the disk goes
// through it, so tests can put a layer in between that injects short writes, a full disk, I/O
// errors and crashes. Failures are thrown as BoxError(Io) with the errno in osError.

// One open file. Its methods may be called from two threads at once (writes from the
// interface thread while a background flush or compaction syncs or reads).
class BoxFile {
public:
    virtual ~BoxFile() = default;
    virtual std::uint64_t size() = 0;
    // Reads up to `length` bytes at `offset`; fewer only at the end of the file.
    virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t length) = 0;
    // Writes every byte at `offset`. On failure some of the bytes may have reached the file.
    virtual void writeAt(std::uint64_t offset, const char* data, std::size_t length) = 0;
    virtual void truncate(std::uint64_t size) = 0;
    // Returns when the file's bytes and size are on stable storage.
    virtual void sync() = 0;
};

// An exclusive operating-system lock on a file, held until destroyed.
class BoxFileLock {
public:
    virtual ~BoxFileLock() = default;
    // The locked file itself (the store keeps a small record of the batch being written in it).
    virtual BoxFile& file() = 0;
};

class BoxFileSystem {
public:
    enum class OpenMode {
        Read,      // the file must exist
        ReadWrite, // created when missing
    };

    virtual ~BoxFileSystem() = default;
    virtual bool exists(const QString& path) = 0;
    virtual void makeDirectories(const QString& path) = 0;
    virtual std::shared_ptr<BoxFile> open(const QString& path, OpenMode mode) = 0;
    // Atomically replaces `to` with `from`.
    virtual void rename(const QString& from, const QString& to) = 0;
    // Removes a file; a missing file is not an error.
    virtual void remove(const QString& path) = 0;
    // Makes the directory's entries (created, renamed, removed files) durable.
    virtual void syncDirectory(const QString& path) = 0;
    // Takes the exclusive lock on `path` (created when missing) without waiting; returns null
    // when another holder has it.
    virtual std::unique_ptr<BoxFileLock> tryLock(const QString& path) = 0;
};

// The operating system's files.
std::shared_ptr<BoxFileSystem> systemFileSystem();
