/*
 * Writes results to standard output and remarks, failures and usage errors to standard error. Each
 * call flushes before it returns, so a growing answer shows at once and text on the two streams
 * keeps the order of the calls.
 */
#include "cli_output.h"

#include "framework/error_handler.h"

#include <cstdio>

CliOutput::CliOutput()
    : m_out(stdout)
    , m_err(stderr) {}

void CliOutput::line(const QString& text) {
    m_out << text << '\n';
    m_out.flush();
}

void CliOutput::json(const nlohmann::ordered_json& value) {
    line(QString::fromStdString(value.dump(2)));
}

void CliOutput::piece(const QString& text) {
    m_out << text;
    m_out.flush();
}

void CliOutput::bytes(const QByteArray& data) {
    // fwrite goes past the text stream's buffer, so pending text must leave first to stay ahead of
    // the bytes.
    m_out.flush();
    std::fwrite(data.constData(), 1, size_t(data.size()), stdout);
    std::fflush(stdout);
}

void CliOutput::note(const QString& text) {
    m_err << "mirelo-cli: " << text << '\n';
    m_err.flush();
}

void CliOutput::failure(const std::exception_ptr& error) {
    m_err << toastTextFor(error, false).text << '\n';
    m_err.flush();
}

void CliOutput::usage(const QString& problem, const QString& usageText) {
    m_err << "mirelo-cli: " << problem << "\n\n" << usageText;
    m_err.flush();
}

void CliOutput::help(const QString& usageText) {
    m_out << usageText;
    m_out.flush();
}
