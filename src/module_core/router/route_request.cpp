/*
 * Parses a route's name as a URL to separate its path from its query parameters.
 */
#include "route_request.h"

#include <QUrl>
#include <QUrlQuery>

QString RouteRequest::path() const {
    return QUrl(name).path();
}

QVariantMap RouteRequest::mergedArguments() const {
    QVariantMap merged = arguments;
    const QUrlQuery query(QUrl(name).query());
    // insert() overwrites: with the argument message = "a", the name "/core/chat?message=hi" gives
    // "hi". Values from the query are strings.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        merged.insert(key, value);
    return merged;
}
