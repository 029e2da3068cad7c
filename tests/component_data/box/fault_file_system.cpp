/*
 * Puts a gate, enter(), in front of the operating system's files: it may hold the calling thread,
 * count a change, hand back a fault to apply or throw SimulatedCrash. The real call comes after
 * the gate, and the books on names and synced bytes are updated only once that call has returned.
 * Open files are known by an inode number, so a handle keeps its identity through a rename.
 * m_mutex guards the books and is not recursive, so it is released before raise() or the real file
 * layer is called. cutPower() rebuilds the directory from the durable half of the books.
 */
#include "fault_file_system.h"

#include "component_data/box/box_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

// A file of FaultFileSystem: every operation asks the file system first.
class FaultFile : public BoxFile {
public:
    FaultFile(std::shared_ptr<FaultFileSystem> fs, std::shared_ptr<BoxFile> real, QString path,
              int inode)
        : m_fs(std::move(fs))
        , m_real(std::move(real))
        , m_openedAs(std::move(path))
        , m_inode(inode) {}

    // The file's name now: a rename moves the file, and faults aimed at a name follow it.
    QString path() const { return m_fs->pathOf(m_inode, m_openedAs); }

    std::uint64_t size() override {
        m_fs->enter(FaultFileSystem::Op::Read, path());
        return m_real->size();
    }

    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t length) override {
        if (const auto fault = m_fs->enter(FaultFileSystem::Op::Read, path()))
            m_fs->raise(*fault, path());
        return m_real->readAt(offset, buffer, length);
    }

    void writeAt(std::uint64_t offset, const char* data, std::size_t length) override {
        // path() locks the file system's mutex itself. It is evaluated as an argument, so that
        // lock is released again before enter() takes the same mutex.
        const auto fault = m_fs->enter(FaultFileSystem::Op::Write, path());
        if (!fault) {
            m_real->writeAt(offset, data, length);
            return;
        }
        // Both faults let the first half through, rounded down: 7 bytes leave 3, a single byte
        // leaves none. The half must be written before raise(), which does not return.
        if (*fault == FaultFileSystem::Fault::ShortWrite ||
            *fault == FaultFileSystem::Fault::CrashMidWrite) {
            m_real->writeAt(offset, data, length / 2);
            if (*fault == FaultFileSystem::Fault::ShortWrite)
                m_fs->raise(FaultFileSystem::Fault::NoSpace, path());
            // enter() left the crashed flag unset for CrashMidWrite so that the half could still
            // be written; raising Crash sets it now.
            m_fs->raise(FaultFileSystem::Fault::Crash, path());
        }
        m_fs->raise(*fault, path());
    }

    void truncate(std::uint64_t size) override {
        if (const auto fault = m_fs->enter(FaultFileSystem::Op::Truncate, path()))
            m_fs->raise(*fault, path());
        m_real->truncate(size);
    }

    void sync() override {
        if (const auto fault = m_fs->enter(FaultFileSystem::Op::Sync, path()))
            m_fs->raise(*fault, path());
        m_real->sync();
        // Reached only when the real sync returned. After a failed or crashed sync the older bytes
        // stay on record, and a power cut goes back to those.
        m_fs->rememberSynced(m_inode, *m_real);
    }

private:
    std::shared_ptr<FaultFileSystem> m_fs;
    std::shared_ptr<BoxFile> m_real;
    // Used by path() when no current name leads to the inode, as after a removal or for a file
    // outside the directory.
    QString m_openedAs;
    int m_inode;
};

namespace {

class FaultLock : public BoxFileLock {
public:
    FaultLock(std::unique_ptr<BoxFileLock> real, std::unique_ptr<BoxFile> file)
        : m_real(std::move(real))
        , m_file(std::move(file)) {}
    BoxFile& file() override { return *m_file; }

private:
    // Declared before m_file so that it is destroyed after it: m_file reaches into the file that
    // this lock owns.
    std::unique_ptr<BoxFileLock> m_real;
    std::unique_ptr<BoxFile> m_file;
};

// Lets the real lock's file be shared with a FaultFile without owning it.
class BorrowedFile : public BoxFile {
public:
    explicit BorrowedFile(BoxFile& file)
        : m_file(file) {}
    std::uint64_t size() override { return m_file.size(); }
    std::size_t readAt(std::uint64_t o, char* b, std::size_t n) override {
        return m_file.readAt(o, b, n);
    }
    void writeAt(std::uint64_t o, const char* d, std::size_t n) override {
        m_file.writeAt(o, d, n);
    }
    void truncate(std::uint64_t s) override { m_file.truncate(s); }
    void sync() override { m_file.sync(); }

private:
    BoxFile& m_file;
};

// Reads the real file directly, so it is neither counted nor faulted. The array is cut to what
// readAt() delivered, in case that is less than size() promised.
QByteArray wholeFile(BoxFile& file) {
    QByteArray bytes(qsizetype(file.size()), '\0');
    bytes.resize(qsizetype(file.readAt(0, bytes.data(), std::size_t(bytes.size()))));
    return bytes;
}

} // namespace

std::shared_ptr<FaultFileSystem> FaultFileSystem::over(const QString& directory) {
    // The constructor is private, which rules out make_shared. The object must be held by a
    // shared_ptr because open() and tryLock() call shared_from_this().
    return std::shared_ptr<FaultFileSystem>(new FaultFileSystem(directory));
}

FaultFileSystem::FaultFileSystem(QString directory)
    : m_directory(QDir::cleanPath(std::move(directory)))
    , m_real(systemFileSystem()) {
    QDir().mkpath(m_directory);
    // Whatever lies in the directory at this moment counts as flushed, both name and bytes. A test
    // that copies a box in before calling over() therefore gets it back after a power cut.
    for (const QFileInfo& info : QDir(m_directory).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        const int inode = m_nextInode++;
        m_names[info.fileName()] = inode;
        m_durableBytes[inode] = file.readAll();
    }
    m_durableNames = m_names;
}

void FaultFileSystem::failOn(Op op, Fault fault, int nth, const QString& suffix) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back({op, fault, nth, suffix});
}

void FaultFileSystem::crashAt(int nth, Fault fault) {
    std::lock_guard lock(m_mutex);
    // Turned into an absolute count: after 5 changes, an nth of 1 gives 6, so the very next change
    // crashes. A second call replaces the first.
    m_crashAt = m_changes + nth;
    m_crashFault = fault;
}

void FaultFileSystem::crashNow() {
    std::lock_guard lock(m_mutex);
    m_crashed = true;
}

int FaultFileSystem::changesSoFar() const {
    std::lock_guard lock(m_mutex);
    return m_changes;
}

bool FaultFileSystem::crashed() const {
    std::lock_guard lock(m_mutex);
    return m_crashed;
}

void FaultFileSystem::pauseOn(Op op, const QString& suffix) {
    std::lock_guard lock(m_mutex);
    m_pauseOn = std::make_pair(op, suffix);
}

void FaultFileSystem::waitUntilPaused() {
    std::unique_lock lock(m_mutex);
    // Waits on a flag, so it returns at once when the other thread arrived first.
    m_pauseChanged.wait(lock, [this] { return m_paused; });
}

void FaultFileSystem::resume() {
    std::lock_guard lock(m_mutex);
    m_paused = false;
    // Dropped under the same lock that releases the thread, so later operations do not stop here
    // again.
    m_pauseOn.reset();
    // Test and paused thread wait on one condition variable; notify_all makes sure the right one
    // wakes.
    m_pauseChanged.notify_all();
}

std::optional<FaultFileSystem::Fault> FaultFileSystem::enter(Op op, const QString& path) {
    std::unique_lock lock(m_mutex);
    if (m_crashed)
        throw SimulatedCrash();
    // Stands before the counting, so changesSoFar() does not yet include the operation that is
    // held. The wait gives up the mutex, which lets other threads carry on meanwhile.
    if (m_pauseOn && m_pauseOn->first == op && path.endsWith(m_pauseOn->second)) {
        m_paused = true;
        m_pauseChanged.notify_all();
        m_pauseChanged.wait(lock, [this] { return !m_paused; });
    }
    // Reads stop at the first test and leave the count alone. The count is at least 1 after the
    // increment, so a crash point of 0 does not match. A crash here comes before the rules, which
    // then do not count the operation.
    if (op != Op::Read && ++m_changes == m_crashAt) {
        if (m_crashFault == Fault::CrashMidWrite && op == Op::Write)
            return Fault::CrashMidWrite; // the file writes half, then crashes
        m_crashed = true;
        throw SimulatedCrash();
    }
    // Every matching rule counts this operation; the first one that reaches its turn fires.
    std::optional<Fault> fault;
    for (auto rule = m_rules.begin(); rule != m_rules.end();) {
        // Kind and suffix are tested before the decrement, so other operations do not use up a
        // rule's turns. A rule set to 2 goes to 1 at the first match and fires at the second.
        if (rule->op == op && path.endsWith(rule->suffix) && --rule->remaining == 0 && !fault) {
            fault = rule->fault;
            // A rule fires once. erase() returns the following rule, hence the continue past the
            // increment.
            rule = m_rules.erase(rule);
            continue;
        }
        ++rule;
    }
    // CrashMidWrite is not handled here but returned, since writeAt() still has half the data to
    // write.
    if (fault == Fault::Crash) {
        m_crashed = true;
        throw SimulatedCrash();
    }
    return fault;
}

void FaultFileSystem::raise(Fault fault, const QString& path) {
    switch (fault) {
    case Fault::NoSpace:
    // By now the half is written, or the operation was no write at all; either way it ends as a
    // full disk.
    case Fault::ShortWrite:
        throw BoxError(BoxError::Kind::Io,
                       QStringLiteral("injected: no space left writing %1").arg(path), ENOSPC);
    case Fault::IoError:
        throw BoxError(BoxError::Kind::Io, QStringLiteral("injected: I/O error on %1").arg(path),
                       EIO);
    case Fault::Crash:
    case Fault::CrashMidWrite: {
        // Callers must not hold the mutex here.
        std::lock_guard lock(m_mutex);
        m_crashed = true;
    }
        throw SimulatedCrash();
    }
    // Reached only by a value outside the enum; a noreturn function must not run off its end.
    throw SimulatedCrash();
}

QString FaultFileSystem::pathOf(int inode, const QString& openedAs) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [name, id] : m_names)
        if (id == inode)
            return QDir(m_directory).filePath(name);
    return openedAs;
}

QString FaultFileSystem::nameOf(const QString& path) const {
    const QFileInfo info(path);
    // A path in a subdirectory or elsewhere yields an empty name, which inodeOf() turns into 0,
    // the number for files that are not tracked.
    return QDir::cleanPath(info.absolutePath()) == QDir(m_directory).absolutePath()
               ? info.fileName()
               : QString();
}

int FaultFileSystem::inodeOf(const QString& path, bool creating) {
    std::lock_guard lock(m_mutex);
    const QString name = nameOf(path);
    if (name.isEmpty())
        return 0;
    if (const auto at = m_names.find(name); at != m_names.end() && !creating)
        return at->second;
    // The name goes into m_names alone. Until syncDirectory() copies it to m_durableNames, a power
    // cut removes the file even if its bytes were synced.
    const int inode = m_nextInode++;
    m_names[name] = inode;
    m_durableBytes[inode] = QByteArray(); // nothing of a new file is durable before its sync
    return inode;
}

void FaultFileSystem::rememberSynced(int inode, BoxFile& real) {
    const QByteArray bytes = wholeFile(real);
    std::lock_guard lock(m_mutex);
    m_durableBytes[inode] = bytes;
}

bool FaultFileSystem::exists(const QString& path) {
    enter(Op::Read, path);
    return m_real->exists(path);
}

void FaultFileSystem::makeDirectories(const QString& path) {
    // Entered as a Read, so crash points and changesSoFar() pass over it, while a crash still
    // stops it.
    enter(Op::Read, path);
    m_real->makeDirectories(path);
}

std::shared_ptr<BoxFile> FaultFileSystem::open(const QString& path, OpenMode mode) {
    // Has to be asked before the real open, after which the file exists. Asking m_real directly
    // keeps the question from counting as a Read.
    const bool creating = mode == OpenMode::ReadWrite && !m_real->exists(path);
    if (creating) {
        if (const auto fault = enter(Op::Create, path))
            raise(*fault, path);
    } else {
        enter(Op::Read, path);
    }
    auto real = m_real->open(path, mode);
    return std::make_shared<FaultFile>(shared_from_this(), std::move(real), path,
                                       inodeOf(path, creating));
}

void FaultFileSystem::rename(const QString& from, const QString& to) {
    // Rules see the target name: renaming c.compact to c.box matches the suffix .box.
    if (const auto fault = enter(Op::Rename, to))
        raise(*fault, to);
    m_real->rename(from, to);
    std::lock_guard lock(m_mutex);
    const auto at = m_names.find(nameOf(from));
    if (at != m_names.end()) {
        // The replaced file's inode loses its current name but keeps its durable one, so a power
        // cut before the directory flush brings the old file back. The entry is set before the
        // erase, which would invalidate the iterator.
        m_names[nameOf(to)] = at->second;
        m_names.erase(nameOf(from));
    }
}

void FaultFileSystem::remove(const QString& path) {
    if (const auto fault = enter(Op::Remove, path))
        raise(*fault, path);
    m_real->remove(path);
    std::lock_guard lock(m_mutex);
    // The durable name and bytes stay, so the file returns after a power cut unless the directory
    // was flushed.
    m_names.erase(nameOf(path));
}

void FaultFileSystem::syncDirectory(const QString& path) {
    if (const auto fault = enter(Op::SyncDirectory, path))
        raise(*fault, path);
    m_real->syncDirectory(path);
    std::lock_guard lock(m_mutex);
    // Flushes names, not contents: a file created but never synced comes back empty after a power
    // cut.
    m_durableNames = m_names;
}

std::unique_ptr<BoxFileLock> FaultFileSystem::tryLock(const QString& path) {
    const bool creating = !m_real->exists(path);
    if (creating)
        if (const auto fault = enter(Op::Create, path))
            raise(*fault, path);
    auto real = m_real->tryLock(path);
    if (!real)
        return nullptr;
    // Built before the real lock is moved below. Moving the unique_ptr leaves the lock object
    // where it is, so the borrowed reference stays valid.
    auto file = std::make_unique<FaultFile>(shared_from_this(),
                                            std::make_shared<BorrowedFile>(real->file()), path,
                                            inodeOf(path, creating));
    return std::make_unique<FaultLock>(std::move(real), std::move(file));
}

// Works on the disk directly, because enter() would throw after a crash. Everything is deleted
// first, which drops files whose names were never flushed. The crashed flag stays set, so what
// survived has to be read through another file layer.
void FaultFileSystem::cutPower() {
    std::lock_guard lock(m_mutex);
    QDir directory(m_directory);
    for (const QString& name : directory.entryList(QDir::Files))
        directory.remove(name);
    for (const auto& [name, inode] : m_durableNames) {
        QFile file(directory.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(m_durableBytes[inode]);
    }
}
