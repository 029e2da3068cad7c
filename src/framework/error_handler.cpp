/*
 * Turns a caught failure into words for the person, either a toast or a placeholder message. Both
 * paths rethrow the exception pointer and let the catch clauses pick the text by type. For a
 * toast, an HTTP failure is first offered to ownSentence; only when that has nothing does the
 * failure's own message (English) or httpToast (Chinese) speak. The placeholder path takes no
 * language and answers in Chinese. handleError joins logging, wording and showing for the toast
 * path.
 */
#include "error_handler.h"

#include "failure.h"
#include "interface_language.h"
#include "logger.h"
#include "toasts.h"

namespace {

constexpr int uploadTooLarge = 413;

// Failures whose cause the person can act on get a sentence of their own in both languages: a
// certificate the program will not trust is not a missing network, and retrying an upload that
// is too large does not help.
std::optional<QString> ownSentence(const HttpFailure& f, bool english) {
    if (f.kind == HttpFailure::Kind::BadCertificate)
        return english ? QStringLiteral("The service's certificate is not trusted, so the "
                                        "connection was refused")
                       : QStringLiteral("服务的证书不受信任，已拒绝连接");
    // An absent status never equals 413, so such a response falls through to the general wording.
    if (f.kind == HttpFailure::Kind::BadResponse && f.status == uploadTooLarge)
        return english ? QStringLiteral("The upload is too large for the service 413")
                       : QStringLiteral("上传的内容太大，服务拒绝接收 413");
    return std::nullopt;
}

QString httpToast(const HttpFailure& f) {
    using K = HttpFailure::Kind;
    switch (f.kind) {
    case K::ConnectTimeout:
    case K::SendTimeout:
    case K::ReceiveTimeout:
        return QStringLiteral("网络连接超时，请稍后重试");
    case K::BadCertificate: // told by ownSentence
    case K::ConnectionError:
    case K::Other:
        return QStringLiteral("网络不给力，请稍后重试 100002");
    case K::Cancel:
        return QStringLiteral("取消请求");
    case K::BadResponse:
        // Statuses outside both ranges, such as 302, 418 or 506, and responses without a status
        // show the failure's own message. 413 does not get here from toastTextFor, because
        // ownSentence has answered it.
        if (f.status && *f.status >= 400 && *f.status <= 417)
            return QStringLiteral("访问地址异常，请稍后重试 %1").arg(*f.status);
        if (f.status && *f.status >= 500 && *f.status <= 505)
            return QStringLiteral("服务器繁忙 %1").arg(*f.status);
        return f.message;
    }
    return f.message;
}

} // namespace

ToastText toastTextFor(const std::exception_ptr& error, bool english) {
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined behaviour.
        std::rethrow_exception(error);
    } catch (const BizException& e) {
        // The message is shown unchanged in both languages, and the toast is explicitly not red.
        return {e.message, false};
    } catch (const HttpFailure& e) {
        if (auto sentence = ownSentence(e, english))
            return {*sentence};
        return {english ? e.message : httpToast(e)};
    } catch (const TextFailure& e) {
        return {e.text()};
    } catch (const SocketFailure& e) {
        return {english ? e.text() : QStringLiteral("网络不给力，请稍后重试 100001")};
    } catch (const HttpProtocolFailure& e) {
        return {english ? e.text() : QStringLiteral("网络不给力，请稍后重试 100001")};
    } catch (const PlatformFailure& e) {
        return {e.message.value_or(e.text()) + u' ' + e.code};
    } catch (...) {
        // Only the Chinese text carries the failure's details.
        return {english ? QStringLiteral("Unknown Error")
                        : QStringLiteral("遇到未知错误 ") + failureText(error)};
    }
}

QString errorPlaceholderMessage(const std::exception_ptr& error) {
    const QString unavailable = QStringLiteral("服务暂不可用, 请稍后再试 404");
    const QString serverError = QStringLiteral("服务器内部错误, 请稍后再试");
    const QString generic = QStringLiteral("发生错误");
    try {
        std::rethrow_exception(error);
    } catch (const BizException& e) {
        if (e.code == QLatin1String("404"))
            return unavailable;
        // A prefix test on the text code: "500" and "503" match, "510" does not.
        if (e.code.startsWith(QLatin1String("50")))
            return serverError;
        return generic;
    } catch (const HttpFailure& e) {
        if (!e.status)
            return generic;
        if (*e.status == 404)
            return unavailable;
        if (*e.status > 500)
            return serverError;
        return generic;
    } catch (...) {
        return generic;
    }
}

void handleError(const std::exception_ptr& error) {
    // Logged before the toast is built, so the log keeps the text and trace that the toast may
    // leave out.
    L::e(QStringLiteral("handleError: %1, trace: %2").arg(failureText(error), failureTrace(error)));
    const ToastText toast = toastTextFor(error, InterfaceLanguage::isEnglish());
    Toasts::instance()->show(toast.text, toast.red);
}
