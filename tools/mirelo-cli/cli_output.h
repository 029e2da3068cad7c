#pragma once

#include <QString>
#include <QTextStream>
#include <exception>
#include <nlohmann/json.hpp>

// Where a run's results and failures go: results to standard output, the failure's text to
// standard error (log lines go there too, through the logger).
class CliOutput {
public:
    CliOutput();

    void line(const QString& text);
    // JSON as the records' writer forms it, indented by two.
    void json(const nlohmann::ordered_json& value);
    // Text without a line end, shown at once (a growing answer).
    void piece(const QString& text);
    // Bytes exactly as given (a file's content).
    void bytes(const QByteArray& data);

    // A remark for the person at the terminal, on standard error.
    void note(const QString& text);
    // The text the program would show as a toast for this failure, in Chinese.
    void failure(const std::exception_ptr& error);
    // Bad usage: what was wrong, then the usage text.
    void usage(const QString& problem, const QString& usageText);
    void help(const QString& usageText);

private:
    QTextStream m_out;
    QTextStream m_err;
};
