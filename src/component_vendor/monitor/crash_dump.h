#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// One code file mapped into a process: where it started and where it ended.
struct MappedImage {
    QString path;
    quint64 start = 0;
    quint64 end = 0;
};

// The code files of a memory map in /proc/<pid>/maps form; data mappings are left out.
QList<MappedImage> codeImages(const QByteArray& maps);

// What the signal handler wrote, read back.
struct CrashDump {
    QString release;
    int signal = 0;
    qint64 time = 0;
    QString exceptionType;
    QList<quint64> frames; // innermost first
    QList<MappedImage> images;

    static std::optional<CrashDump> parse(const QByteArray& bytes);
};

// The report of a crash as an event of the crash-report service: the signal or exception type,
// the stack with each frame's code file, and the list of code files. Frames of code files that
// this process has loaded too are named when the crashed program was this very release. Only
// file names of code files go in, never full paths, memory, arguments or the environment.
QJsonObject crashEvent(const CrashDump& dump, const QString& currentRelease,
                       const QList<MappedImage>& currentImages);

// A report of an error that did not end the program: its type and the current stack.
QJsonObject errorEvent(const QString& type, const QString& release);

// The frames of the current stack, innermost first (not for signal handlers).
QList<quint64> currentFrames(int skip);
// The code files of this process as they are mapped now.
QList<MappedImage> currentCodeImages();
