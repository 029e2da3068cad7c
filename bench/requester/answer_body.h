#pragma once

#include <QByteArray>
#include <QList>

// A streamed answer as the service sends it: one JSON object per line, {"data": {...}} with an
// answer record that carries the whole text so far, so the lines grow until the last one is
// about `finalLineBytes` long. The text is Markdown in Chinese and ASCII.
struct AnswerBody {
    QByteArray bytes;        // every line, each ending in "\n"
    QList<QByteArray> lines; // the same lines without their ends
};

AnswerBody answerBody(int lineCount, qsizetype finalLineBytes);
