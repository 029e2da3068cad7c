/*
 * Writes a text dump at the moment of a fatal signal, using only descriptors and buffers that
 * arm() has placed in g_state beforehand. An uncaught exception takes the same path: onTerminate
 * notes its type and aborts, and SIGABRT brings onFatalSignal. The handler writes the header,
 * signal, time, exception, frames and memory map in the form CrashDump::parse reads, then passes
 * the signal on. disarm() puts the earlier handlers back and removes a dump file that stayed
 * empty.
 */
#include "crash_signals.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <typeinfo>
#include <unistd.h>

namespace {

constexpr std::array fatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr int maxFrames = 128;
constexpr std::size_t headerCapacity = 1024;
constexpr std::size_t exceptionCapacity = 256;
constexpr std::size_t altStackSize = 64 * 1024;

// Everything the handler touches is prepared before a signal can arrive.
struct ArmedState {
    // Also the armed flag: isArmed() and the handler both take a negative value as "not armed".
    int reportFd = -1;
    int mapsFd = -1;
    char path[4096] = {};
    char header[headerCapacity] = {};
    std::size_t headerLength = 0;
    char exceptionType[exceptionCapacity] = {};
    // Set after the text is copied, and 0 means no exception. The text has no terminator, so this
    // length is the only mark of its end.
    volatile std::sig_atomic_t exceptionLength = 0;
    struct sigaction previous[fatalSignals.size()] = {};
    std::terminate_handler previousTerminate = nullptr;
    stack_t previousAltStack = {};
    void* altStack = nullptr;
};

ArmedState g_state;
// Set by the first fatal signal and not reset. A second fault inside the handler therefore skips
// the report and goes straight to the earlier handler.
volatile std::sig_atomic_t g_handling = 0;

// --- async-signal-safe helpers: only write(2), pread(2), fsync(2) and local buffers ---

void writeAll(int fd, const char* data, std::size_t length) {
    // write() may take only part of the data, so the rest is tried again. Any error but an
    // interruption ends the attempt quietly, as a crashing process has nobody to tell.
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void writeText(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

// "<key> <number in base>\n" without printf.
void writeNumberLine(int fd, const char* key, unsigned long long value, unsigned base) {
    char digits[32];
    int at = sizeof digits;
    // Digits fill the buffer from its end, lowest first, and the limit of 2 leaves room for the
    // "0x". For 500 in base 16 this puts down 4, f and 1, which gives "0x1f4".
    do {
        digits[--at] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0 && at > 2);
    if (base == 16) {
        digits[--at] = 'x';
        digits[--at] = '0';
    }
    writeText(fd, key);
    writeAll(fd, " ", 1);
    writeAll(fd, digits + at, sizeof digits - static_cast<std::size_t>(at));
    writeAll(fd, "\n", 1);
}

void writeStack(int fd, void* signalContext) {
    unw_cursor_t cursor;
    unw_context_t context;
    int ready = -1;
    if (signalContext) {
        // On Linux the signal frame's ucontext is libunwind's context: the walk starts at the
        // instruction that faulted, not inside this handler.
        ready = unw_init_local2(&cursor, static_cast<unw_context_t*>(signalContext),
                                UNW_INIT_SIGNAL_FRAME);
    }
    // Without a usable signal context the walk starts here instead, so the handler's own frames
    // come first.
    if (ready != 0) {
        unw_getcontext(&context);
        ready = unw_init_local(&cursor, &context);
    }
    if (ready != 0)
        return;
    for (int i = 0; i < maxFrames; ++i) {
        unw_word_t ip = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &ip) != 0 || ip == 0)
            break;
        // Each frame is written at once, so a fault while unwinding further still leaves the
        // frames found so far.
        writeNumberLine(fd, "frame", ip, 16);
        if (unw_step(&cursor) <= 0)
            break;
    }
}

// Comes last in the dump, because the reader takes everything after the "maps" line as the memory
// map. The map is read at crash time, so it includes libraries loaded after arm().
void copyMaps(int fd) {
    if (g_state.mapsFd < 0)
        return;
    writeText(fd, "maps\n");
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = pread(g_state.mapsFd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        writeAll(fd, buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

void onFatalSignal(int signal, siginfo_t*, void* signalContext) {
    if (g_handling == 0 && g_state.reportFd >= 0) {
        g_handling = 1;
        const int fd = g_state.reportFd;
        writeAll(fd, g_state.header, g_state.headerLength);
        writeNumberLine(fd, "signal", static_cast<unsigned>(signal), 10);
        struct timespec now = {};
        clock_gettime(CLOCK_REALTIME, &now);
        writeNumberLine(fd, "time", static_cast<unsigned long long>(now.tv_sec), 10);
        if (g_state.exceptionLength > 0) {
            writeText(fd, "exception ");
            writeAll(fd, g_state.exceptionType, static_cast<std::size_t>(g_state.exceptionLength));
            writeAll(fd, "\n", 1);
        }
        writeStack(fd, signalContext);
        copyMaps(fd);
        // Pushes the report to the disk before the signal ends the process.
        fsync(fd);
    }
    // Let the signal do what it would have done without us (an ignored fatal signal would only
    // come back: it ends the process instead).
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        if (fatalSignals[i] == signal && g_state.previous[i].sa_handler != SIG_IGN)
            fallback = g_state.previous[i];
    }
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its handler runs, so this one stays pending and reaches the
    // restored handler after the return.
    raise(signal);
}

// Notes the type of the exception nobody caught (never its message: it may hold user text),
// then ends the process through abort(), whose signal writes the report.
[[noreturn]] void onTerminate() {
    // Null when terminate was called without an exception; the report then names only the signal.
    if (std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        // Allocating is allowed here: this is ordinary code that runs before abort() raises the
        // signal.
        char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        const char* name = status == 0 && readable ? readable : type->name();
        const std::size_t length = std::min(std::strlen(name), exceptionCapacity);
        std::memcpy(g_state.exceptionType, name, length);
        g_state.exceptionLength = static_cast<std::sig_atomic_t>(length);
        std::free(readable);
    }
    std::abort();
}

} // namespace

namespace CrashSignals {

bool arm(const QString& reportPath, const QByteArray& header) {
    // A second call changes nothing: the first path and header stay in force.
    if (isArmed())
        return true;
    const QByteArray path = reportPath.toLocal8Bit();
    // The path needs a byte for its terminator, so it must be shorter than its buffer; the header
    // is written by length and may fill its buffer.
    if (static_cast<std::size_t>(path.size()) >= sizeof g_state.path ||
        static_cast<std::size_t>(header.size()) > headerCapacity)
        return false;
    // O_EXCL refuses a file that already exists, so the dump of another run is not overwritten.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Held for as long as the descriptor is open. CrashOutbox::collectDumps probes this lock to
    // leave the dump of a living process alone.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        unlink(path.constData());
        return false;
    }
    g_state.reportFd = fd;
    g_state.mapsFd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    std::memcpy(g_state.path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
    std::memcpy(g_state.header, header.constData(), static_cast<std::size_t>(header.size()));
    g_state.headerLength = static_cast<std::size_t>(header.size());

    // A stack of its own, so an overflowed stack still gets its report.
    g_state.altStack = std::malloc(altStackSize);
    // sigaltstack acts on the calling thread alone, so disarm() belongs on the thread that called
    // arm(). Without the memory, the handler runs on the normal stack.
    if (g_state.altStack) {
        stack_t alt = {};
        alt.ss_sp = g_state.altStack;
        alt.ss_size = altStackSize;
        sigaltstack(&alt, &g_state.previousAltStack);
    }
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Installed only after the descriptors and the header are in place, as a signal may arrive
    // right after this. The index ties each entry of `previous` to its signal.
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &action, &g_state.previous[i]);
    g_state.previousTerminate = std::set_terminate(onTerminate);
    return true;
}

void disarm() {
    if (!isArmed())
        return;
    // The handlers go first, so that none can run on the freed stack or write to a closed
    // descriptor.
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &g_state.previous[i], nullptr);
    std::set_terminate(g_state.previousTerminate);
    if (g_state.altStack) {
        sigaltstack(&g_state.previousAltStack, nullptr);
        std::free(g_state.altStack);
        g_state.altStack = nullptr;
    }
    struct stat written = {};
    // Size 0 means that no report was written; a file with content stays for the next
    // collectDumps.
    if (fstat(g_state.reportFd, &written) == 0 && written.st_size == 0)
        unlink(g_state.path);
    close(g_state.reportFd);
    if (g_state.mapsFd >= 0)
        close(g_state.mapsFd);
    // Brings reportFd back to -1, which makes arm() possible again.
    g_state = ArmedState{};
}

bool isArmed() {
    return g_state.reportFd >= 0;
}

} // namespace CrashSignals
