/*
 * Sorts a stream's exception by type, reports it accordingly and tells the caller whether it
 * counts as a failure.
 */
#include "stream_failure.h"

#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/logger.h"

bool reportStreamFailure(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the concrete type; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const BizException&) {
        handleError(error);
    } catch (const HttpProtocolFailure&) {
        L::w(QStringLiteral("发生Http异常 ") + failureText(error));
    } catch (const HttpFailure& failure) {
        L::w(QStringLiteral("发生未处理异常 ") + failureText(error));
        // A cancelled request has been logged by now too.
        if (failure.kind == HttpFailure::Kind::Cancel)
            return false;
    } catch (...) {
        L::w(QStringLiteral("发生未处理异常 ") + failureText(error));
    }
    return true;
}
