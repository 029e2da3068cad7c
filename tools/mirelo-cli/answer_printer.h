#pragma once

#include "cli_output.h"
#include "component_data/model/chat/message_result_do.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>

// Shows a streamed answer on a terminal. Every record carries the whole text so far, so only
// what was added since the last record is printed; the answer ends with a line break.
class AnswerPrinter {
public:
    explicit AnswerPrinter(CliOutput& output)
        : m_output(output) {}

    void show(const QString& wholeText);
    void end();

private:
    CliOutput& m_output;
    QString m_shown;
};

// Prints every record of `answer` until the stream ends; a failure of the stream is passed on
// after the partial answer's line has been ended.
QCoro::Task<> printAnswer(QCoro::AsyncGenerator<MessageResultDO> answer, CliOutput& output);
