#pragma once

#include <QString>

// Writes `sessions` sessions of `messages` messages each of mixed Chinese and English text into
// the open store (sessions in the "session" box, message lists in the persisted values), the
// way the program stores them.
void writeGeneratedHistory(int sessions, int messages);
