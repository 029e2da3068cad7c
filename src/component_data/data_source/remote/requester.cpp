#include "requester.h"

#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/devices.h"
#include "component_data/data_source/local/flags.h"
#include "component_data/data_source/local/packages.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/http_failure.h"
#include "component_data/data_source/remote/service_json.h"
#include "component_data/data_source/remote/stream_line_decoder.h"
#include "framework/logger.h"
#include "framework/persist/value_store.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkReply>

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
    if (ValueStore* store = ValueStore::current())
        if (const auto stored = store->read(QStringLiteral("UserBLoC/locale"));
            stored && stored->is_string())
            return QByteArray::fromStdString(stored->get<std::string>());
    return "zh";
}

// Aborts and frees a reply whose reader went away (a stream abandoned midway included).
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

[[noreturn]] void rethrow(const std::exception_ptr& failure) {
    std::rethrow_exception(failure);
}

} // namespace

Requester& Requester::instance() {
    static Requester* requester = new Requester; // lives for the whole process
    return *requester;
}

Requester::Requester() {
    m_defaultHeaders = {
        {"Content-Type", "application/json"},
        {"X-CLIENT-ID",
         Devices::instance().firstIdentity().value_or(QStringLiteral("unknown")).toUtf8()},
        {"X-PLATFORM", platformName()},
        {"X-APP-VERSION", Packages::instance().version().toUtf8()},
        {"X-APP-VERSION-CODE", Packages::instance().buildNumber().toUtf8()},
    };
    m_network.setAutoDeleteReplies(false);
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
    return request;
}

QCoro::Task<Json> Requester::fetchBody(Method method, QString path, Json parameters,
                                       std::optional<FormFields> form) {
    QNetworkRequest request = buildRequest(path, requestIdleTimeout);
    ReplyPtr reply;
    if (method == Method::Get) {
        QUrl url = request.url();
        url.setQuery(toQuery(prepareParameters(parameters)));
        request.setUrl(url);
        reply.reset(m_network.get(request));
    } else if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QVariant()); // the multipart sets its own
        QHttpMultiPart* multipart = buildMultipart(*form);
        reply.reset(m_network.post(request, multipart));
        multipart->setParent(reply.get());
    } else {
        reply.reset(m_network.post(
            request, QByteArray::fromStdString(prepareParameters(parameters).dump())));
    }
    L::d(QStringLiteral("请求: %1 %2").arg(method == Method::Get ? "GET" : "POST", path), lcHttp());
    co_await qCoro(reply.get()).waitForFinished();
    const QByteArray body = reply->readAll();
    if (auto failure = replyFailure(reply.get(), false, !body.isEmpty()))
        rethrow(failure);
    co_return Envelope::parseBody(body);
}

QCoro::Task<Json> Requester::decoded(Method method, QString path, Json parameters,
                                     std::optional<FormFields> form) {
    Json body = co_await fetchBody(method, std::move(path), std::move(parameters), std::move(form));
    co_return Envelope::decode(std::move(body), m_userExpired);
}

QCoro::Task<Bean> Requester::postAsBean(QString path, Json data) {
    Json body = co_await fetchBody(Method::Post, std::move(path), std::move(data), {});
    co_return Envelope::decodeBean(std::move(body), m_userExpired);
}

QCoro::Task<Bean> Requester::postFormAsBean(QString path, FormFields form) {
    Json body = co_await fetchBody(Method::Post, std::move(path), {}, std::move(form));
    co_return Envelope::decodeBean(std::move(body), m_userExpired);
}

QCoro::AsyncGenerator<Json> Requester::streamObjects(QString path, QPointer<CancelToken> cancel,
                                                     Json data) {
    if (cancel && cancel->isCancelled())
        throw HttpFailure(HttpFailure::Kind::Cancel, QStringLiteral("请求已取消"));
    QNetworkRequest request = buildRequest(path, streamIdleTimeout);
    request.setRawHeader("Accept", "text/event-stream");
    ReplyPtr reply(
        m_network.post(request, QByteArray::fromStdString(prepareParameters(data).dump())));
    bool cancelled = false;
    if (cancel)
        QObject::connect(cancel.data(), &CancelToken::cancelled, reply.get(),
                         [&cancelled, r = reply.get()] {
                             cancelled = true;
                             r->abort();
                         });

    StreamLineDecoder lines;
    bool received = false;
    auto parse = [](const QByteArray& line) {
        if (lcHttp().isInfoEnabled())
            L::i(QStringLiteral("获取到流数据: ") + QString::fromUtf8(line), lcHttp());
        const ServiceJson parsed = parseServiceJson(line);
        if (parsed.tooDeep)
            throw FormatFailure(
                QStringLiteral("流数据行的 JSON 嵌套超过 %1 层: ").arg(maxServiceJsonDepth) +
                QString::fromUtf8(line.left(200)));
        if (!parsed.value.is_object())
            throw FormatFailure(QStringLiteral("流数据行不是 JSON 对象: ") +
                                QString::fromUtf8(line.left(200)));
        return Envelope::single(parsed.value);
    };
    for (;;) {
        if (reply->bytesAvailable() == 0 && !reply->isFinished())
            co_await qCoro(reply.get()).waitForReadyRead(std::chrono::milliseconds(-1));
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (cancelled || (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)))
            rethrow(replyFailure(reply.get(), cancelled, received));
        const QByteArray chunk = reply->readAll();
        if (!chunk.isEmpty()) {
            received = true;
            for (const QByteArray& line : lines.feed(chunk))
                co_yield parse(line);
        }
        if (reply->isFinished() && reply->bytesAvailable() == 0)
            break;
    }
    if (auto failure = replyFailure(reply.get(), cancelled, received))
        rethrow(failure);
    for (const QByteArray& line : lines.finish())
        co_yield parse(line);
}
