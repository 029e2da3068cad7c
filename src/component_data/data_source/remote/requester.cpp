#include "requester.h"

#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/devices.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/packages.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/body_inflater.h"
#include "component_data/data_source/remote/http_failure.h"
#include "component_data/data_source/remote/redirects.h"
#include "component_data/data_source/remote/service_json.h"
#include "component_data/data_source/remote/stream_line_decoder.h"
#include "component_data/data_source/remote/stream_line_log.h"
#include "framework/logger.h"
#include "framework/persist/value_store.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>

Q_LOGGING_CATEGORY(lcHttp, "mirelo.http")

namespace {

QByteArray platformName() {
    switch (Flags::platform()) {
    case Flags::Platform::Windows:
        return "windows";
    case Flags::Platform::MacOS:
        return "macos-appstore";
    case Flags::Platform::Android:
        return "android";
    case Flags::Platform::IOS:
        return "ios";
    case Flags::Platform::Fuchsia:
        return "fuchsia";
    case Flags::Platform::Linux:
        break;
    }
    return "linux";
}

// The interface language the service answers in: what the persisted values hold, else "zh".
QByteArray localeHeader() {
    // No store, no entry or a value that is not text all lead to "zh"; a stored empty text is sent
    // as it is.
    if (ValueStore* store = ValueStore::current())
        if (const auto stored = store->read(QStringLiteral("UserBLoC/locale"));
            stored && stored->is_string())
            return QByteArray::fromStdString(stored->get<std::string>());
    return "zh";
}

// Aborts and frees a reply whose reader went away (a stream abandoned midway included).
struct ReplyDeleter {
    // Uses deleteLater because a coroutine can be resumed, and end, inside one of the reply's own
    // signals, where deleting it at once would pull the object from under its caller.
    void operator()(QNetworkReply* reply) const {
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Needs a non-null pointer, as rethrowing null is undefined. Callers either test the pointer or
// call only when cancelled or outside 2xx, where replyFailure always gives one.
[[noreturn]] void rethrow(const std::exception_ptr& failure) {
    std::rethrow_exception(failure);
}

// A body that ended before the length its header announced was cut, even when the network layer
// reports no error (it sometimes does not). The length counts the bytes as sent, compressed or not.
void checkWholeBody(const QNetworkReply& reply, qint64 bytesRead) {
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!announced.isValid())
        return;
    if (bytesRead < announced.toLongLong())
        throw HttpFailure(HttpFailure::Kind::ConnectionError,
                          QStringLiteral("响应不完整: 收到 %1 字节, 应有 %2 字节")
                              .arg(bytesRead)
                              .arg(announced.toLongLong()));
}

constexpr const char* tooLargeMark = "mireloBodyTooLarge";

TextFailure bodyTooLarge(qsizetype limit) {
    return TextFailure(
        QStringLiteral("服务的回复过大（超过 %1 MiB），已停止接收").arg(limit / (1024 * 1024)));
}

// A whole body as it was sent, inflated; past `limit` inflated bytes it fails rather than grow on.
QByteArray inflatedBody(const QNetworkReply& reply, const QByteArray& sent, qsizetype limit) {
    BodyInflater inflater(reply.rawHeader("Content-Encoding"));
    inflater.setInput(sent);
    QByteArray body;
    for (QByteArrayView piece = inflater.next(); !piece.isEmpty(); piece = inflater.next()) {
        if (body.size() + piece.size() > limit)
            throw bodyTooLarge(limit);
        body.append(piece);
    }
    inflater.finish();
    return body;
}

} // namespace

Requester& Requester::instance() {
    static Requester* requester = new Requester; // lives for the whole process
    return *requester;
}

Requester::Requester() {
    // Read once at construction, so a later change of identity or version is not picked up by this
    // instance.
    m_defaultHeaders = {
        {"Content-Type", "application/json"},
        {"X-CLIENT-ID",
         Devices::instance().firstIdentity().value_or(QStringLiteral("unknown")).toUtf8()},
        {"X-PLATFORM", platformName()},
        {"X-APP-VERSION", Packages::instance().version().toUtf8()},
        {"X-APP-VERSION-CODE", Packages::instance().buildNumber().toUtf8()},
    };
    // ReplyPtr frees the replies; a manager that also deleted finished ones could take a reply
    // away while its body is still being read.
    m_network.setAutoDeleteReplies(false);
    // The stored lambda looks the token up on each call, not now. Before Prefs is initialised it
    // gives none, and the request goes out without a login.
    m_accessToken = []() -> std::optional<QString> {
        const Prefs& prefs = Prefs::instance();
        if (!prefs.isInitialised())
            return std::nullopt;
        const auto token = prefs.getToken();
        return token ? token->accessToken : std::nullopt;
    };
}

QNetworkRequest Requester::buildRequest(const QString& path,
                                        std::chrono::milliseconds idleTimeout) const {
    QNetworkRequest request(QUrl(AppSettings::serviceBaseUrl() + path));
    for (const auto& [name, value] : m_defaultHeaders)
        request.setRawHeader(name, value);
    // Interceptors: read at the moment each request starts, so a login counts from the next one.
    request.setRawHeader("X-LOCALE", localeHeader());
    if (m_accessToken)
        if (const auto token = m_accessToken(); token && !token->isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    request.setTransferTimeout(int(idleTimeout.count()));
    // Asked for by name, so the body comes as sent and is inflated here (see BodyInflater).
    request.setRawHeader("Accept-Encoding", "gzip");
    // Redirects are followed here, not by the network layer, which would carry the token along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

QNetworkReply* Requester::send(Method method, const QNetworkRequest& request,
                               const QByteArray& json, const std::optional<FormFields>& form) {
    if (method == Method::Get)
        return m_network.get(request);
    if (!form)
        return m_network.post(request, json);
    // Works on a copy because the caller sends the same request again after a redirect.
    QNetworkRequest multipartRequest = request;
    multipartRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                               QVariant()); // the multipart sets its own
    QHttpMultiPart* multipart = buildMultipart(*form);
    QNetworkReply* reply = m_network.post(multipartRequest, multipart);
    // The network layer reads the form while sending, so it must live as long as the reply; as its
    // child it is freed along with it.
    multipart->setParent(reply);
    return reply;
}

QCoro::Task<Json> Requester::fetchBody(Method method, QString path, Json parameters,
                                       std::optional<FormFields> form) {
    QNetworkRequest request = buildRequest(path, requestIdleTimeout);
    QByteArray json;
    if (method == Method::Get) {
        QUrl url = request.url();
        url.setQuery(toQuery(prepareParameters(parameters)));
        request.setUrl(url);
    } else if (!form) {
        json = QByteArray::fromStdString(prepareParameters(parameters).dump());
    }
    L::d(QStringLiteral("请求: %1 %2").arg(method == Method::Get ? "GET" : "POST", path), lcHttp());
    ReplyPtr reply;
    for (int redirects = 0;; ++redirects) {
        reply.reset(send(method, request, json, form));
        // The network layer keeps a whole body until it ends: one past the limit as sent is
        // stopped while it comes (one within it is bounded again once inflated).
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [r = reply.get()](qint64 received, qint64) {
                             if (received > maxBodyBytes && !r->property(tooLargeMark).toBool()) {
                                 r->setProperty(tooLargeMark, true);
                                 r->abort();
                             }
                         });
        co_await qCoro(reply.get()).waitForFinished();
        if (reply->property(tooLargeMark).toBool())
            throw bodyTooLarge(maxBodyBytes);
        const auto next = followedRedirect(*reply, method == Method::Post, redirects);
        if (!next)
            break;
        request.setUrl(*next);
    }
    const QByteArray sent = reply->readAll();
    if (auto failure = replyFailure(reply.get(), false, !sent.isEmpty()))
        rethrow(failure);
    checkWholeBody(*reply, sent.size());
    co_return Envelope::parseBody(inflatedBody(*reply, sent, maxBodyBytes));
}

QCoro::Task<Json> Requester::decoded(Method method, QString path, Json parameters,
                                     std::optional<FormFields> form) {
    Json body = co_await fetchBody(method, std::move(path), std::move(parameters), std::move(form));
    // The callback is read after the await, so one set while the request was running is the one
    // used.
    co_return Envelope::decode(std::move(body), m_userExpired);
}

QCoro::Task<Bean> Requester::postAsBean(QString path, Json data) {
    Json body = co_await fetchBody(Method::Post, std::move(path), std::move(data), {});
    co_return Envelope::decodeBean(std::move(body), m_userExpired);
}

QCoro::Task<Bean> Requester::postFormAsBean(QString path, FormFields form) {
    // The parameters stay null here: with a form present, fetchBody does not look at them.
    Json body = co_await fetchBody(Method::Post, std::move(path), {}, std::move(form));
    co_return Envelope::decodeBean(std::move(body), m_userExpired);
}

QCoro::AsyncGenerator<Json> Requester::streamObjects(QString path, QPointer<CancelToken> cancel,
                                                     Json data) {
    if (cancel && cancel->isCancelled())
        throw HttpFailure(HttpFailure::Kind::Cancel, QStringLiteral("请求已取消"));
    QNetworkRequest request = buildRequest(path, m_streamIdleTimeout);
    request.setRawHeader("Accept", "text/event-stream");
    const QByteArray json = QByteArray::fromStdString(prepareParameters(data).dump());
    ReplyPtr reply;
    bool cancelled = false;
    for (int redirects = 0;; ++redirects) {
        reply.reset(send(Method::Post, request, json, std::nullopt));
        if (cancel)
            QObject::connect(cancel.data(), &CancelToken::cancelled, reply.get(),
                             [&cancelled, r = reply.get()] {
                                 cancelled = true;
                                 r->abort();
                             });
        // The status comes with the headers, before the first byte of the body.
        while (!reply->isFinished() &&
               !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            co_await qCoro(reply.get()).waitForReadyRead(std::chrono::milliseconds(-1));
        if (cancelled)
            rethrow(replyFailure(reply.get(), cancelled, false));
        const auto next = followedRedirect(*reply, true, redirects);
        if (!next)
            break;
        request.setUrl(*next);
    }

    // The idle time-out counts from the last whole line, not from the last byte: a sender that
    // trickles the bytes of a line that never ends is stopped too (the line limit stops a fast
    // one).
    QTimer lineIdle;
    lineIdle.setSingleShot(true);
    lineIdle.setInterval(m_streamIdleTimeout);
    QObject::connect(&lineIdle, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    lineIdle.start();

    StreamLineDecoder lines;
    StreamLineLog log;
    std::optional<BodyInflater> inflater; // made once the status says there is an answer
    qint64 bytesRead = 0;
    bool seenRecord = false;
    // A line that is no JSON object is skipped once the stream has shown itself to be one of
    // records: the answer goes on with the later lines. A line carrying an error ends the stream,
    // and so does a broken last line without its line end: the body was cut inside it.
    auto parse = [&seenRecord, &log](const QByteArray& line,
                                     bool unterminated) -> std::optional<Json> {
        const ServiceJson parsed = parseServiceJson(line);
        if (lcHttp().isInfoEnabled())
            log.log(line, parsed.value);
        if (!parsed.value.is_object()) {
            const QString shown = QString::fromUtf8(line.left(200));
            if (unterminated && seenRecord && !parsed.tooDeep)
                throw HttpFailure(HttpFailure::Kind::ConnectionError,
                                  QStringLiteral("数据流在一行的中间结束: ") + shown);
            const QString depth = QString::number(maxServiceJsonDepth);
            if (!seenRecord)
                throw FormatFailure(
                    (parsed.tooDeep ? QStringLiteral("流数据行的 JSON 嵌套超过 %1 层: ").arg(depth)
                                    : QStringLiteral("流数据行不是 JSON 对象: ")) +
                    shown);
            L::w((parsed.tooDeep ? QStringLiteral("跳过 JSON 嵌套超过 %1 层的流数据行: ").arg(depth)
                                 : QStringLiteral("跳过不是 JSON 对象的流数据行: ")) +
                     shown,
                 lcHttp());
            return std::nullopt;
        }
        seenRecord = true;
        try {
            return Envelope::single(parsed.value);
        } catch (const FormatFailure& failure) { // a line with an error still ends the stream
            L::w(QStringLiteral("跳过无法读取的流数据行: ") + failure.text(), lcHttp());
            return std::nullopt;
        }
    };
    for (;;) {
        if (reply->bytesAvailable() == 0 && !reply->isFinished())
            co_await qCoro(reply.get()).waitForReadyRead(std::chrono::milliseconds(-1));
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (cancelled || (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)))
            rethrow(replyFailure(reply.get(), cancelled, bytesRead > 0));
        if (!reply->isOpen())
            break; // aborted by a time-out: told below
        if (!inflater)
            inflater.emplace(reply->rawHeader("Content-Encoding"));
        const QByteArray chunk = reply->readAll();
        bytesRead += chunk.size();
        // Piece by piece: the lines of one piece are handed on before the next is inflated.
        inflater->setInput(chunk);
        for (QByteArrayView piece = inflater->next(); !piece.isEmpty(); piece = inflater->next())
            for (const QByteArray& line : lines.feed(piece)) {
                lineIdle.start();
                if (auto object = parse(line, false))
                    co_yield std::move(*object);
            }
        if (reply->isFinished() && reply->bytesAvailable() == 0)
            break;
    }
    if (auto failure = replyFailure(reply.get(), cancelled, bytesRead > 0))
        rethrow(failure);
    checkWholeBody(*reply, bytesRead);
    if (inflater)
        inflater->finish();
    for (const QByteArray& line : lines.finish())
        if (auto object = parse(line, true))
            co_yield std::move(*object);
}

void Requester::skipUnreadableRecord(const Failure& failure) {
    L::w(QStringLiteral("跳过无法读取的流数据记录: ") + failure.text(), lcHttp());
}
