#pragma once

#include "component_data/data_source/remote/cancel_token.h"
#include "component_data/data_source/remote/envelope.h"
#include "component_data/data_source/remote/request_data.h"
#include "framework/failure.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QPointer>
#include <chrono>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

template <typename T> using Decoder = std::function<T(const Json&)>;

// The one gateway to the service: identifying headers, token and language on every request, the
// service's envelope checked, service errors turned into BizException, the expired login
// reported. Addresses are ServiceBaseUrl followed by the endpoint path.
class Requester {
public:
    // No answer byte for this long ends a request (a connect that hangs included); no new line for
    // streamIdleTimeout ends a stream. A long answer that keeps arriving is never cut.
    static constexpr std::chrono::seconds requestIdleTimeout{30};
    static constexpr std::chrono::seconds streamIdleTimeout{120};
    // A reply that is one document (an envelope) is kept whole; past this, inflated, it fails.
    // Streams are bounded per line instead (StreamLineDecoder).
    static constexpr qsizetype maxBodyBytes = 16 * 1024 * 1024;
    // Tests wait less for a stream that went quiet.
    void overrideStreamIdleTimeoutForTest(std::chrono::milliseconds timeout) {
        m_streamIdleTimeout = timeout;
    }

    static Requester& instance();

    void setUserExpiredCallback(std::function<void()> callback) {
        m_userExpired = std::move(callback);
    }
    // Where the auth interceptor reads the access token at the start of each request.
    void setAccessTokenSource(std::function<std::optional<QString>()> source) {
        m_accessToken = std::move(source);
    }

    template <typename T>
    QCoro::Task<T> getAsSingle(QString path, Decoder<T> decoder, Json query = Json::object()) {
        const Json body = co_await decoded(Method::Get, std::move(path), std::move(query), {});
        co_return decoder(Envelope::single(body));
    }

    template <typename T>
    QCoro::Task<QList<T>> getAsList(QString path, Decoder<T> decoder, Json query = Json::object()) {
        const Json body = co_await decoded(Method::Get, std::move(path), std::move(query), {});
        QList<T> records;
        for (const Json& item : Envelope::list(body))
            records.append(decoder(item));
        co_return records;
    }

    template <typename T>
    QCoro::Task<T> postAsSingle(QString path, Decoder<T> decoder, Json data = Json::object()) {
        const Json body = co_await decoded(Method::Post, std::move(path), std::move(data), {});
        co_return decoder(Envelope::single(body));
    }

    template <typename T>
    QCoro::Task<T> postFormAsSingle(QString path, Decoder<T> decoder, FormFields form) {
        const Json body = co_await decoded(Method::Post, std::move(path), {}, std::move(form));
        co_return decoder(Envelope::single(body));
    }

    QCoro::Task<Bean> postAsBean(QString path, Json data = Json::object());
    QCoro::Task<Bean> postFormAsBean(QString path, FormFields form);

    // The records of a streamed answer, one per line. Nothing is sent until the first record is
    // asked for; cancelling `cancel` aborts the request.
    template <typename T>
    QCoro::AsyncGenerator<T> postAsStream(QString path, Decoder<T> decoder,
                                          QPointer<CancelToken> cancel, Json data) {
        auto lines = streamObjects(std::move(path), std::move(cancel), std::move(data));
        auto it = co_await lines.begin();
        while (it != lines.end()) {
            // One record that cannot be read is skipped like a malformed line; later ones follow.
            std::optional<T> record;
            try {
                record = decoder(*it);
            } catch (const FormatFailure& failure) {
                skipUnreadableRecord(failure);
            }
            if (record)
                co_yield std::move(*record);
            co_await ++it;
        }
    }

    // The data object of every streamed line (after the envelope check of each line).
    QCoro::AsyncGenerator<Json> streamObjects(QString path, QPointer<CancelToken> cancel,
                                              Json data);

    // The headers every request carries, before the interceptors add theirs.
    const QList<std::pair<QByteArray, QByteArray>>& defaultHeaders() const {
        return m_defaultHeaders;
    }

private:
    enum class Method { Get, Post };
    Requester();

    QCoro::Task<Json> decoded(Method method, QString path, Json parameters,
                              std::optional<FormFields> form);
    QCoro::Task<Json> fetchBody(Method method, QString path, Json parameters,
                                std::optional<FormFields> form);
    QNetworkRequest buildRequest(const QString& path, std::chrono::milliseconds idleTimeout) const;
    // Sends one request; a multipart body is built anew for each, so a redirect can resend it.
    QNetworkReply* send(Method method, const QNetworkRequest& request, const QByteArray& json,
                        const std::optional<FormFields>& form);
    static void skipUnreadableRecord(const Failure& failure);

    QNetworkAccessManager m_network;
    QList<std::pair<QByteArray, QByteArray>> m_defaultHeaders;
    std::function<void()> m_userExpired;
    std::function<std::optional<QString>()> m_accessToken;
    std::chrono::milliseconds m_streamIdleTimeout = streamIdleTimeout;
};
