#pragma once

#include <QString>
#include <QVariantMap>

// A route asked for by name ("/core/chat" or "mirelo:///core/chat?message=hi") and arguments.
struct RouteRequest {
    QString name;
    QVariantMap arguments;

    // The name's path (its query and scheme dropped).
    QString path() const;
    // The arguments with the name's query parameters put over them.
    QVariantMap mergedArguments() const;
};
