/*
 * Turns a stack into a JSON event for the crash-report service, from two sources: the text dump of
 * a process that crashed, or the live stack of this one. CrashDump::parse reads the dump and
 * codeImages condenses its memory map; crashEvent and errorEvent then share stackFrames and event
 * to build the result. Addresses are tied to the start of their code file, so a frame of an ended
 * process can be looked up in this process, where the same file may be loaded elsewhere.
 */
#include "crash_dump.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>

namespace {

QString hex(quint64 value) {
    return QStringLiteral("0x") + QString::number(value, 16);
}

// The end is exclusive, as in the memory map. The result points into `images`, so it holds only
// while that list is unchanged; nullptr means the address lies in no known code file.
const MappedImage* imageAt(const QList<MappedImage>& images, quint64 address) {
    for (const MappedImage& image : images)
        if (address >= image.start && address < image.end)
            return &image;
    return nullptr;
}

QString signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return QStringLiteral("SIGSEGV");
    case SIGABRT:
        return QStringLiteral("SIGABRT");
    case SIGBUS:
        return QStringLiteral("SIGBUS");
    case SIGFPE:
        return QStringLiteral("SIGFPE");
    case SIGILL:
        return QStringLiteral("SIGILL");
    case SIGTRAP:
        return QStringLiteral("SIGTRAP");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

// The exported function around `address` in this process, demangled; empty when unknown.
QString functionAt(quint64 address) {
    // dladdr knows only what is loaded in this process, so an address from another process has to
    // be moved to this one's layout first.
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_sname)
        return {};
    // Demangling fails for plain C names; the raw symbol is used then. __cxa_demangle allocates
    // with malloc, hence std::free as the deleter.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
    return QString::fromLocal8Bit(status == 0 ? readable.get() : info.dli_sname);
}

QJsonArray stackFrames(const QList<quint64>& frames, const QList<MappedImage>& images,
                       const QList<MappedImage>* sameRelease) {
    QJsonArray out;
    // The service lists the outermost frame first.
    for (qsizetype i = frames.size() - 1; i >= 0; --i) {
        const quint64 address = frames[i];
        QJsonObject frame{{QStringLiteral("instruction_addr"), hex(address)}};
        if (const MappedImage* image = imageAt(images, address)) {
            frame[QStringLiteral("package")] = QFileInfo(image->path).fileName();
            frame[QStringLiteral("image_addr")] = hex(image->start);
            // Null when the dump comes from another release: the same offset could then lie in a
            // different function, so the frame keeps its bare address.
            if (sameRelease) {
                // Return addresses point after the call; look up the call itself.
                const quint64 lookup = i == 0 ? address : address - 1;
                for (const MappedImage& now : *sameRelease) {
                    // Matched by full path. A library that this process has not mapped leaves the
                    // frame without a function name.
                    if (now.path != image->path)
                        continue;
                    // Carries the offset over to the present mapping. With an old start of 0x1000,
                    // a present start of 0x5000 and a return address of 0x1234, the lookup is
                    // 0x1233 and the address asked for is 0x5233.
                    const QString name = functionAt(now.start + (lookup - image->start));
                    if (!name.isEmpty())
                        frame[QStringLiteral("function")] = name;
                    break;
                }
            }
        }
        out.append(frame);
    }
    return out;
}

QJsonArray debugImages(const QList<MappedImage>& images) {
    QJsonArray out;
    for (const MappedImage& image : images)
        out.append(QJsonObject{
            {QStringLiteral("type"), QStringLiteral("elf")},
            {QStringLiteral("code_file"), QFileInfo(image.path).fileName()},
            {QStringLiteral("image_addr"), hex(image.start)},
            {QStringLiteral("image_size"), static_cast<qint64>(image.end - image.start)}});
    return out;
}

// `time` is in whole seconds since the epoch. The fresh event_id has 32 lower-case hex digits
// without dashes, the form CrashOutbox::keep demands before it uses the id as a file name.
QJsonObject event(const QString& release, qint64 time, const QString& level,
                  const QJsonObject& exception, const QList<MappedImage>& images) {
    return {
        {QStringLiteral("event_id"), QUuid::createUuid().toString(QUuid::Id128)},
        {QStringLiteral("timestamp"), static_cast<double>(time)},
        {QStringLiteral("platform"), QStringLiteral("native")},
        {QStringLiteral("level"), level},
        {QStringLiteral("release"), release},
        {QStringLiteral("exception"),
         QJsonObject{{QStringLiteral("values"), QJsonArray{exception}}}},
        {QStringLiteral("debug_meta"),
         QJsonObject{{QStringLiteral("images"), debugImages(images)}}},
        {QStringLiteral("contexts"),
         QJsonObject{{QStringLiteral("os"),
                      QJsonObject{{QStringLiteral("name"), QStringLiteral("Linux")}}}}},
    };
}

QByteArray ownMaps() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

} // namespace

QList<MappedImage> codeImages(const QByteArray& maps) {
    // Every mapping of a file that has an executable part; the image spans all of them.
    QList<MappedImage> all;
    QList<QString> executable;
    for (const QByteArray& line : maps.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Anonymous memory has only five fields, and special regions such as [stack] do not start
        // with a slash; neither is a code file.
        if (fields.size() < 6 || !fields[5].startsWith('/'))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool okStart = false;
        bool okEnd = false;
        const quint64 start = range.value(0).toULongLong(&okStart, 16);
        const quint64 end = range.value(1).toULongLong(&okEnd, 16);
        if (!okStart || !okEnd || end <= start)
            continue;
        // A path may hold spaces; it is everything from the sixth field on.
        const QString path = QString::fromLocal8Bit(fields.mid(5).join(' '));
        if (fields[1].contains('x') && !executable.contains(path))
            executable.append(path);
        bool merged = false;
        // One file is usually mapped in several pieces. 0x1000-0x2000 as r--p and 0x2000-0x5000 as
        // r-xp become one image 0x1000-0x5000, so offsets count from the lowest mapping and not
        // from the executable piece.
        for (MappedImage& image : all) {
            if (image.path == path) {
                image.start = std::min(image.start, start);
                image.end = std::max(image.end, end);
                merged = true;
            }
        }
        if (!merged)
            all.append({path, start, end});
    }
    // Filtered only after all lines are read, because the executable piece of a file can come
    // after its read-only ones.
    QList<MappedImage> code;
    for (const MappedImage& image : all)
        if (executable.contains(image.path))
            code.append(image);
    return code;
}

std::optional<CrashDump> CrashDump::parse(const QByteArray& bytes) {
    // The first line marks the format and must match what CrashReporter::start puts in the header.
    // An empty file, left by a run that wrote no report, ends here too.
    if (!bytes.startsWith("mirelo-crash 1\n"))
        return std::nullopt;
    CrashDump dump;
    // The map is cut off first so that its lines are not read as key and value. The 6 added
    // further down is the length of this separator.
    const qsizetype mapsAt = bytes.indexOf("\nmaps\n");
    const QByteArray head = mapsAt < 0 ? bytes : bytes.left(mapsAt);
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QByteArray key = line.left(space);
        // Only the first space splits the line, so a type name that holds spaces stays whole. Keys
        // not listed below are ignored, the format line among them.
        const QByteArray value = line.mid(space + 1);
        if (key == "release") {
            dump.release = QString::fromUtf8(value);
        } else if (key == "signal") {
            dump.signal = value.toInt();
        } else if (key == "time") {
            dump.time = value.toLongLong();
        } else if (key == "exception") {
            dump.exceptionType = QString::fromUtf8(value);
        } else if (key == "frame") {
            bool ok = false;
            // Skips the "0x" that the handler writes: "0x1f4" is read as 1f4, which is 500. A
            // frame that does not parse is dropped and the others are kept.
            const quint64 address = value.mid(2).toULongLong(&ok, 16);
            if (ok)
                dump.frames.append(address);
        }
    }
    if (dump.signal == 0) // the handler did not get as far as the signal: nothing to report
        return std::nullopt;
    if (mapsAt >= 0)
        dump.images = codeImages(bytes.mid(mapsAt + 6));
    return dump;
}

QJsonObject crashEvent(const CrashDump& dump, const QString& currentRelease,
                       const QList<MappedImage>& currentImages) {
    const QString signal = signalName(dump.signal);
    // An empty release never counts as the same one, since two builds without a release need not
    // have the same layout.
    const bool sameRelease = !dump.release.isEmpty() && dump.release == currentRelease;
    // An exception type takes the place of the signal as the title, because an uncaught exception
    // ends in abort(). With std::bad_alloc and SIGABRT the type is std::bad_alloc and the value
    // "uncaught exception, SIGABRT"; without an exception the type is SIGABRT.
    QJsonObject exception{
        {QStringLiteral("type"), dump.exceptionType.isEmpty() ? signal : dump.exceptionType},
        {QStringLiteral("value"), dump.exceptionType.isEmpty()
                                      ? QStringLiteral("fatal signal")
                                      : QStringLiteral("uncaught exception, ") + signal},
        {QStringLiteral("mechanism"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("signalhandler")},
                     {QStringLiteral("handled"), false},
                     {QStringLiteral("meta"),
                      QJsonObject{{QStringLiteral("signal"),
                                   QJsonObject{{QStringLiteral("number"), dump.signal},
                                               {QStringLiteral("name"), signal}}}}}}},
        {QStringLiteral("stacktrace"),
         QJsonObject{
             {QStringLiteral("frames"),
              stackFrames(dump.frames, dump.images, sameRelease ? &currentImages : nullptr)}}},
    };
    QJsonObject out =
        event(dump.release, dump.time, QStringLiteral("fatal"), exception, dump.images);
    return out;
}

QJsonObject errorEvent(const QString& type, const QString& release) {
    // The same list serves as the recorded and the present layout, as the frames belong to this
    // very process; the offset step then changes nothing and names can always be looked up.
    const QList<MappedImage> images = codeImages(ownMaps());
    QJsonObject exception{
        {QStringLiteral("type"), type},
        {QStringLiteral("value"), QStringLiteral("uncaught error")},
        {QStringLiteral("mechanism"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("generic")},
                     {QStringLiteral("handled"), false}}},
        {QStringLiteral("stacktrace"),
         QJsonObject{{QStringLiteral("frames"), stackFrames(currentFrames(2), images, &images)}}},
    };
    return event(release, QDateTime::currentSecsSinceEpoch(), QStringLiteral("error"), exception,
                 images);
}

// `skip` drops that many of the innermost frames, which belong to the reporting code itself; a
// value at or above the depth gives an empty list. A stack deeper than 128 frames loses its
// outermost ones.
QList<quint64> currentFrames(int skip) {
    void* frames[128];
    const int count = unw_backtrace(frames, 128);
    QList<quint64> out;
    for (int i = skip; i < count; ++i)
        out.append(reinterpret_cast<quint64>(frames[i]));
    return out;
}

// Reads the map anew on each call, so libraries loaded since the last call are included. The list
// is empty when the map cannot be opened.
QList<MappedImage> currentCodeImages() {
    return codeImages(ownMaps());
}
