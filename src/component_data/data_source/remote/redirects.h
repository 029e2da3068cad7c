#pragma once

#include <QUrl>
#include <optional>

class QNetworkReply;

// The redirects the requester follows itself: only within the origin (scheme, host and port) the
// request went to, so the token in its headers never reaches another server; 307 and 308 again
// with the same method and body; 301, 302 and 303 only for GET, since turning a POST into a GET
// would drop its body; at most maxRedirects in a row.
inline constexpr int maxRedirects = 5;

// The address to ask next when `reply` is a redirect that may be followed; nothing when it is no
// redirect. A redirect that may not be followed throws an HttpFailure saying why.
std::optional<QUrl> followedRedirect(const QNetworkReply& reply, bool post, int redirectsSoFar);

// Whether two addresses share scheme, host and port (the default port of the scheme counted).
bool sameOrigin(const QUrl& a, const QUrl& b);
