/*
 * Implements the box file interfaces on POSIX descriptors and reports failed operations as
 * BoxError together with their errno. PosixFileSystem turns paths into PosixFile objects, each of
 * which owns its descriptor and closes it on destruction. PosixLock keeps such a file under an
 * exclusive flock, so the lock lasts as long as the object. Opens, reads, writes, truncations and
 * lock calls interrupted by a signal are repeated.
 */
#include "box_error.h"
#include "box_file_system.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ioFailure(const char* what, const QString& path, int error) {
    throw BoxError(BoxError::Kind::Io,
                   QStringLiteral("box store: cannot %1 %2: %3")
                       .arg(QLatin1String(what), path, QString::fromLocal8Bit(strerror(error))),
                   error);
}

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy
        // would hold a flock beyond the life of its PosixLock.
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int syncDescriptor(int fd) {
#ifdef __APPLE__
    // fsync on Apple systems leaves data in the drive's cache.
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
    // Reached when the file system does not support F_FULLFSYNC.
    return ::fsync(fd);
#else
    // Skips metadata such as timestamps but still flushes a changed file size, which appended data
    // needs to be readable after a crash.
    return ::fdatasync(fd);
#endif
}

class PosixFile : public BoxFile {
public:
    PosixFile(int fd, QString path)
        : m_fd(fd)
        , m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }

    std::uint64_t size() override {
        struct stat st;
        if (::fstat(m_fd, &st) != 0)
            ioFailure("read the size of", m_path, errno);
        return std::uint64_t(st.st_size);
    }

    // Continues after partial reads, so a result below length means the end of the file was
    // reached. pread takes its own offset and leaves no file position to keep track of.
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pread(m_fd, buffer + done, length - done, off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ioFailure("read", m_path, errno);
            if (n == 0)
                break;
            done += std::size_t(n);
        }
        return done;
    }

    void writeAt(std::uint64_t offset, const char* data, std::size_t length) override {
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n = ::pwrite(m_fd, data + done, length - done, off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ioFailure("write to", m_path, errno);
            // No progress without an error would loop forever, and errno holds nothing useful
            // here, so it is reported as a full disk.
            if (n == 0)
                ioFailure("write to", m_path, ENOSPC);
            done += std::size_t(n);
        }
    }

    void truncate(std::uint64_t size) override {
        int result;
        do {
            result = ::ftruncate(m_fd, off_t(size));
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            ioFailure("cut", m_path, errno);
    }

    void sync() override {
        if (syncDescriptor(m_fd) != 0)
            ioFailure("flush", m_path, errno);
    }

private:
    int m_fd;
    QString m_path;
};

class PosixLock : public BoxFileLock {
public:
    explicit PosixLock(std::unique_ptr<PosixFile> file)
        : m_file(std::move(file)) {}
    BoxFile& file() override { return *m_file; }

private:
    std::unique_ptr<PosixFile> m_file; // closing the descriptor releases the lock
};

class PosixFileSystem : public BoxFileSystem {
public:
    bool exists(const QString& path) override {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0;
    }

    void makeDirectories(const QString& path) override {
        const QByteArray bytes = QFile::encodeName(path);
        // Creates one directory per path prefix: "/a/b" gives "/a", then "/a/b". Starting at 1
        // skips the empty prefix before a leading slash, and prefixes that already exist are
        // accepted.
        for (qsizetype i = 1; i <= bytes.size(); ++i) {
            if (i < bytes.size() && bytes[i] != '/')
                continue;
            const QByteArray part = bytes.left(i);
            if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
                ioFailure("create the directory", QFile::decodeName(part), errno);
        }
    }

    std::shared_ptr<BoxFile> open(const QString& path, OpenMode mode) override {
        const int flags = mode == OpenMode::Read ? O_RDONLY : (O_RDWR | O_CREAT);
        // The mode matters only when O_CREAT makes a new file, which then belongs to its owner
        // alone.
        const int fd = openRetrying(QFile::encodeName(path), flags, 0600);
        if (fd < 0)
            ioFailure("open", path, errno);
        return std::make_shared<PosixFile>(fd, path);
    }

    void rename(const QString& from, const QString& to) override {
        // An existing target is replaced in one step, so its name refers to either the old or the
        // new file.
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            ioFailure("rename", from + QStringLiteral(" to ") + to, errno);
    }

    void remove(const QString& path) override {
        // A file that is already gone counts as removed.
        if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
            ioFailure("remove", path, errno);
    }

    // A created, renamed or removed name is durable only after its directory is flushed; syncing
    // the file itself does not cover that.
    void syncDirectory(const QString& path) override {
        const int fd = openRetrying(QFile::encodeName(path), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            ioFailure("open the directory", path, errno);
        const int result = ::fsync(fd);
        // Saved at once, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (result != 0)
            ioFailure("flush the directory", path, error);
    }

    // Returns null when the lock is held elsewhere, including through another descriptor of this
    // same process, since flock belongs to the open file and not to the process.
    std::unique_ptr<BoxFileLock> tryLock(const QString& path) override {
        const QByteArray bytes = QFile::encodeName(path);
        // The holder removes the lock file when it closes; a lock taken on a file that was
        // removed meanwhile protects nothing, so it is taken again on the new file.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int fd = openRetrying(bytes, O_RDWR | O_CREAT, 0600);
            if (fd < 0)
                ioFailure("create the lock file", path, errno);
            // Takes over the descriptor before locking, so that each return, throw or further
            // attempt below closes it.
            auto file = std::make_unique<PosixFile>(fd, path);
            int result;
            do {
                result = ::flock(fd, LOCK_EX | LOCK_NB);
            } while (result != 0 && errno == EINTR);
            if (result != 0) {
                if (errno == EWOULDBLOCK)
                    return nullptr;
                ioFailure("lock", path, errno);
            }
            struct stat opened, named;
            // Inode and device show whether the path still names the locked file. If they differ,
            // or the name has vanished, the next attempt starts over and this descriptor's lock
            // goes with it.
            if (::fstat(fd, &opened) == 0 && ::stat(bytes.constData(), &named) == 0 &&
                opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
                return std::make_unique<PosixLock>(std::move(file));
        }
        ioFailure("lock", path, EAGAIN);
    }
};

} // namespace

std::shared_ptr<BoxFileSystem> systemFileSystem() {
    // Built on first call and shared by all callers; the language makes this initialization
    // thread-safe.
    static const auto fileSystem = std::make_shared<PosixFileSystem>();
    return fileSystem;
}
