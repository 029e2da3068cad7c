/*
 * Judges whether a reply is a redirect and whether it may be followed; it sends nothing itself.
 * The requester asks after each reply, passing the number of redirects already followed, and gets
 * an absolute address, nothing, or an exception.
 */
#include "redirects.h"

#include "framework/failure.h"

#include <QNetworkReply>

namespace {

int defaultPort(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

[[noreturn]] void refuse(int status, const QString& why) {
    throw HttpFailure(HttpFailure::Kind::BadResponse, why, status);
}

} // namespace

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

std::optional<QUrl> followedRedirect(const QNetworkReply& reply, bool post, int redirectsSoFar) {
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a status counts as 0, which is no redirect, so a network error is left for
    // replyFailure to report.
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const bool keepsMethod = status == 307 || status == 308;
    if (!keepsMethod && status != 301 && status != 302 && status != 303)
        return std::nullopt;
    const QUrl from = reply.request().url();
    const QUrl location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (location.isEmpty())
        refuse(status, QStringLiteral("服务返回了重定向 %1, 但没有给出目标地址").arg(status));
    const QUrl target = from.resolved(location);
    if (!sameOrigin(from, target))
        refuse(status, QStringLiteral("服务把请求重定向到另一个来源 %1, 为保护登录信息未跟随")
                           .arg(target
                                    .adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                              QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                    .toString()));
    if (post && !keepsMethod)
        refuse(status,
               QStringLiteral("服务以 %1 重定向了一个 POST 请求, 跟随会丢掉请求内容, 未跟随")
                   .arg(status));
    // The count starts at 0, so 0 to 4 pass and the sixth redirect is refused.
    if (redirectsSoFar >= maxRedirects)
        refuse(status, QStringLiteral("重定向次数过多 (超过 %1 次)").arg(maxRedirects));
    return target;
}
