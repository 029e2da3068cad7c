#pragma once

#include "component_data/box/box_file_system.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

// Thrown by every operation once FaultFileSystem has crashed.
struct SimulatedCrash : std::runtime_error {
    SimulatedCrash()
        : std::runtime_error("simulated crash") {}
};

// A file layer for tests over the operating system's files that can
//  - fail an operation: no space (ENOSPC), a short write (half the bytes, then ENOSPC), an I/O
//    error (EIO);
//  - crash: from that operation on, every operation throws SimulatedCrash and nothing more
//    reaches the disk, as when the process dies (what was written stays, as the operating
//    system would keep it);
//  - cut the power afterwards: the directory returns to what was flushed — each file to its
//    bytes at its last sync (empty if never synced), each name to its state at the last
//    directory flush;
//  - pause the thread that reaches an operation until the test resumes it.
class FaultFileSystem : public BoxFileSystem, public std::enable_shared_from_this<FaultFileSystem> {
public:
    enum class Op { Write, Truncate, Sync, Rename, Remove, SyncDirectory, Create, Read };
    enum class Fault { NoSpace, ShortWrite, IoError, Crash, CrashMidWrite };

    // `directory` is the one whose files the power model tracks.
    static std::shared_ptr<FaultFileSystem> over(const QString& directory);

    // Fails the nth (1-based) coming operation of kind `op` on a file whose name ends with
    // `suffix` (any file when empty).
    void failOn(Op op, Fault fault, int nth = 1, const QString& suffix = {});
    // Crashes at the nth coming operation that changes the disk (any kind but Read); a write
    // crashed with CrashMidWrite leaves half its bytes.
    void crashAt(int nth, Fault fault = Fault::Crash);
    // Every later operation throws SimulatedCrash.
    void crashNow();
    // Operations that changed (or tried to change) the disk so far.
    int changesSoFar() const;
    bool crashed() const;
    // Rewrites the directory to what survives a power cut. Call after a crash.
    void cutPower();
    // The next thread reaching `op` on a file ending with `suffix` waits there until resume().
    void pauseOn(Op op, const QString& suffix);
    void waitUntilPaused();
    void resume();

    // BoxFileSystem
    bool exists(const QString& path) override;
    void makeDirectories(const QString& path) override;
    std::shared_ptr<BoxFile> open(const QString& path, OpenMode mode) override;
    void rename(const QString& from, const QString& to) override;
    void remove(const QString& path) override;
    void syncDirectory(const QString& path) override;
    std::unique_ptr<BoxFileLock> tryLock(const QString& path) override;

private:
    friend class FaultFile;
    explicit FaultFileSystem(QString directory);

    struct Rule {
        Op op;
        Fault fault;
        int remaining;
        QString suffix;
    };
    // Counts the operation and returns the fault to apply, if any. Throws SimulatedCrash once
    // crashed. May wait when paused.
    std::optional<Fault> enter(Op op, const QString& path);
    // Throws what a fault that is not a partial write stands for.
    [[noreturn]] void raise(Fault fault, const QString& path);
    int inodeOf(const QString& path, bool creating);
    QString nameOf(const QString& path) const;
    QString pathOf(int inode, const QString& openedAs) const;
    void rememberSynced(int inode, BoxFile& real);

    QString m_directory;
    std::shared_ptr<BoxFileSystem> m_real;
    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    int m_changes = 0;
    int m_crashAt = 0; // in m_changes numbering, 0 for none
    Fault m_crashFault = Fault::Crash;
    bool m_crashed = false;

    std::map<QString, int> m_names;        // file name -> inode, as now
    std::map<QString, int> m_durableNames; // as at the last directory flush
    std::map<int, QByteArray> m_durableBytes;
    int m_nextInode = 1;

    std::optional<std::pair<Op, QString>> m_pauseOn;
    bool m_paused = false;
    std::condition_variable m_pauseChanged;
};
