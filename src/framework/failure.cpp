/*
 * Defines exceptions that record their text and call stack while being constructed, and reads both
 * back from an exception_ptr. The Failure constructor calls currentStack(), which passes each
 * frame through demangledFrame(); the derived constructors here only compose the text and fill
 * their own fields. failureText() and failureTrace() rethrow the pointer to learn what it holds,
 * and both accept null.
 */
#include "failure.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace {

QString demangledFrame(const char* symbol) {
    // glibc prints "binary(mangled+0x12) [0xaddr]"; demangle the part in parentheses.
    QString line = QString::fromLocal8Bit(symbol);
    const qsizetype open = line.indexOf(u'(');
    const qsizetype plus = line.indexOf(u'+', open);
    // A line without parentheses, or with no name before the plus as in "app(+0x12)", is returned
    // unchanged.
    if (open < 0 || plus < 0 || plus == open + 1)
        return line;
    // For "app(_Z3foov+0x12)", open is 3 and plus is 11, so the seven characters "_Z3foov" are
    // taken and the result reads "app(foo()+0x12)".
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name)
        return line;
    return line.left(open + 1) + QString::fromLocal8Bit(name.get()) + line.mid(plus);
}

} // namespace

QString currentStack(int skipFrames) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The array and its strings are one allocation, so freeing the array is enough. The call
    // returns null when memory runs out, and the loop condition then leaves the result empty.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    QString out;
    for (int i = skipFrames; i < count && symbols; ++i) {
        out += demangledFrame(symbols.get()[i]);
        out += u'\n';
    }
    return out;
}

// m_what is built from m_text, so m_text must be declared before it. The two skipped frames are
// normally currentStack() and this constructor.
Failure::Failure(QString text)
    : m_text(std::move(text)), m_what(m_text.toStdString()), m_trace(currentStack(2)) {}

// The base is constructed before the members, so the text is composed while the arguments still
// hold their values; only then are they moved.
BizException::BizException(QString code_, QString message_, std::optional<QString> cause_)
    : Failure(QStringLiteral("BizException{code: %1, message: %2, cause: %3}")
                  .arg(code_, message_, cause_.value_or(QStringLiteral("null"))))
    , code(std::move(code_)), message(std::move(message_)), cause(std::move(cause_)) {}

HttpFailure::HttpFailure(Kind kind_, QString message_, std::optional<int> status_)
    : Failure(message_), kind(kind_), message(std::move(message_)), status(status_) {}

PlatformFailure::PlatformFailure(QString code_, std::optional<QString> message_)
    : Failure(QStringLiteral("PlatformException(%1, %2)")
                  .arg(code_, message_.value_or(QStringLiteral("null"))))
    , code(std::move(code_)), message(std::move(message_)) {}

QString failureText(const std::exception_ptr& error) {
    if (!error)
        return QStringLiteral("null");
    try {
        std::rethrow_exception(error);
    } catch (const Failure& f) {
        return f.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString failureTrace(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Failure& f) {
        return f.trace();
    } catch (...) {
    }
    // Reached for null and for exceptions not derived from Failure. These carry no trace, so the
    // stack of whoever asks is returned, not that of the throw.
    return currentStack(2);
}
