#pragma once

#include <QByteArray>
#include <QString>

// The folder where pictures wait for the share sheet: the user's own cache folder, readable by
// nobody else. Files there are deleted once the sheet has them, and leftovers at the next start.
QString shareFilesDirectory();

// Makes the folder (readable by its owner only) and gives its path. Throws when it can't.
QString makeShareFilesDirectory();

// Writes `bytes` to a new file named by a fresh random UUID and `suffix` ("png"); gives its path.
// Throws when the file can't be written.
QString writeShareFile(const QByteArray& bytes, const QString& suffix);

// Removes what an earlier run left behind.
void clearShareFiles();
