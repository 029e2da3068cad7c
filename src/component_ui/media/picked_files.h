#pragma once

#include <QString>

// The folder where the fitted copies of picked pictures wait to be sent: the user's own cache
// folder, readable by nobody else (not the shared temporary folder). Copies are removed once
// sent, and what a run leaves behind at the next start.
QString pickedFilesDirectory();

// Makes the folder (its owner only) and gives its path; empty when it can't be made.
QString makePickedFilesDirectory();

// Removes `path` when it is one of our copies; any other file is left alone.
void releasePickedFile(const QString& path);

// Removes what an earlier run left behind.
void clearPickedFiles();
