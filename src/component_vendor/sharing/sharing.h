#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// One file offered to the system share sheet: a file on disk (`path`), or bytes held in memory
// (`bytes`, with the `name` the receiver sees).
struct SharedFile {
    QString path;
    QByteArray bytes;
    QString name;
    QString mimeType;
};

// Hands files to the platform's share sheet. One process-wide instance; where the platform has
// no share sheet (desktop systems) the file is opened with the system's handler for its type,
// from which it can be passed on.
class Sharing {
public:
    virtual ~Sharing() = default;

    static Sharing& instance();
    // Replaces the process-wide instance (a phone's share sheet, fakes in tests); nullptr
    // returns to the default one. The caller keeps ownership.
    static void install(Sharing* sharing);

    // Offers exactly `file`; completes when the sheet has been dealt with. Throws when the file
    // can't be offered (say, the in-memory bytes can't be written out).
    virtual QCoro::Task<> shareFile(SharedFile file) = 0;
    // Offers `files` together, in their order (the pages of one picture). A share sheet that
    // takes one file at a time gets them one after another.
    virtual QCoro::Task<> shareFiles(QList<SharedFile> files);
};
