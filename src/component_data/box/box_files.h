#pragma once

#include <QString>

// The files of one box in the store's directory.
struct BoxFiles {
    QString directory;
    QString name; // lower case

    QString data() const { return path(QStringLiteral(".box")); }
    QString compaction() const { return path(QStringLiteral(".compact")); }
    QString lock() const { return path(QStringLiteral(".lock")); }
    // Where bytes cut from a damaged tail are kept: "<name>.torn-20261101T120000123Z.bin", with
    // "-2", "-3"… before ".bin" when that name is taken.
    QString tornTail(const QString& stamp, int attempt) const;

private:
    QString path(const QString& extension) const;
};

// The box name as used for its files: lower case. Throws BoxError(BadName) for an empty name,
// "." or "..", or a name holding '/' or a NUL character.
QString normalisedBoxName(const QString& name);
