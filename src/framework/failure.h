#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

// The kinds of failure the program tells apart. Every failure the program raises derives from
// Failure, carries its text form and the call stack where it was made, and is thrown as a C++
// exception so that coroutines hand it on to whoever awaits them.
class Failure : public std::exception {
public:
    explicit Failure(QString text);
    const char* what() const noexcept override { return m_what.c_str(); }
    // The text form, as logged and as shown by the last row of the toast table.
    virtual QString text() const { return m_text; }
    // Symbolised call stack captured when the failure was made.
    const QString& trace() const { return m_trace; }

private:
    QString m_text;
    std::string m_what;
    QString m_trace;
};

// A failure that is nothing but a text to show ("获取数据失败", input checks).
class TextFailure : public Failure {
public:
    explicit TextFailure(const QString& message) : Failure(message) {}
};

// A failure reported by the service: its code as text and its message.
class BizException : public Failure {
public:
    BizException(QString code, QString message, std::optional<QString> cause = std::nullopt);
    QString code;
    QString message;
    std::optional<QString> cause;
};

// A failure of the HTTP client.
class HttpFailure : public Failure {
public:
    enum class Kind {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse, // a status outside 200..299
        Cancel,
        ConnectionError,
        Other,
    };
    HttpFailure(Kind kind, QString message, std::optional<int> status = std::nullopt);
    Kind kind;
    QString message;
    std::optional<int> status;
};

// A socket failure of the platform (below HTTP).
class SocketFailure : public Failure {
public:
    explicit SocketFailure(const QString& message) : Failure(message) {}
};

// A protocol failure of the platform's HTTP layer.
class HttpProtocolFailure : public Failure {
public:
    explicit HttpProtocolFailure(const QString& message) : Failure(message) {}
};

// A failed call into a platform service: its code and message.
class PlatformFailure : public Failure {
public:
    PlatformFailure(QString code, std::optional<QString> message);
    QString code;
    std::optional<QString> message;
};

// Data that does not have the shape it must have: a record that fails to read, a body that is
// not a JSON object, a stored value of the wrong type.
class FormatFailure : public Failure {
public:
    explicit FormatFailure(const QString& message) : Failure(message) {}
};

// The text form of any exception: Failure::text(), std::exception::what(), or "unknown".
QString failureText(const std::exception_ptr& error);
// The stack captured with a Failure, or the stack at this call when there is none.
QString failureTrace(const std::exception_ptr& error);
// The current call stack, symbolised, one frame per line.
QString currentStack(int skipFrames = 1);
