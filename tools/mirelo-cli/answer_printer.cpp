#include "answer_printer.h"

void AnswerPrinter::show(const QString& wholeText) {
    if (wholeText.startsWith(m_shown)) {
        m_output.piece(wholeText.sliced(m_shown.size()));
    } else {
        // The service rewrote what it had sent: start over on a fresh line.
        m_output.piece(u'\n' + wholeText);
    }
    m_shown = wholeText;
}

void AnswerPrinter::end() {
    if (!m_shown.isEmpty()) // an answer that failed before its first word leaves no empty line
        m_output.piece(QStringLiteral("\n"));
}

QCoro::Task<> printAnswer(QCoro::AsyncGenerator<MessageResultDO> answer, CliOutput& output) {
    AnswerPrinter printer(output);
    std::exception_ptr failure;
    try {
        auto record = co_await answer.begin();
        while (record != answer.end()) {
            printer.show((*record).text.value_or(QString()));
            co_await ++record;
        }
    } catch (...) {
        // Kept until after printer.end(), so the error message that follows does not continue the
        // unfinished answer line.
        failure = std::current_exception();
    }
    printer.end();
    if (failure)
        std::rethrow_exception(failure);
}
