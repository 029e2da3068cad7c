#pragma once

#include <QString>

// In this process: the desktop chat pane of a stored chat in a window of the program's chat
// side, drawn by the scene graph chosen as the program chooses (or as the environment forces),
// asks `question` of the service at `baseUrl` and waits for the whole answer. Prints
// "stream <wall s> <process CPU s> <interface thread CPU s> <characters> <scene graph>
// <OpenGL renderer> <frames>" over the
// stream alone. Returns the exit status.
int streamIntoPane(int argc, char** argv, const QString& baseUrl, const QString& question);
