#pragma once

#include "framework/observable/kinds.h"
#include "framework/persist/persisted.h"

#include <QList>

// A catalogue the service offers (assistants, writing templates): a list with its own fetch,
// kept in the persisted-values box under `key` so the last one shows at once on the next start.
// It has no value until one is restored or loaded, so views show their loading skeleton rather
// than the empty placeholder; an empty list from the service is a value like any other.
template <typename Record> class CatalogueList : public Fetchable<QList<Record>> {
public:
    CatalogueList(QString label, QString key, typename Fetchable<QList<Record>>::Fetch fetch)
        : Fetchable<QList<Record>>(std::move(label), std::move(fetch), std::nullopt,
                                   {.acceptEmpty = true}) {
        persist<QList<Record>>(
            *this, std::move(key),
            {.reader = [](const Json& json) { return Record::fromJsonList(json); },
             .writer = [](const QList<Record>& list) { return Record::toJsonList(list); }});
    }

    // The record at `row` of the latest list, if there is one.
    std::optional<Record> at(qsizetype row) const {
        const auto& list = this->value();
        if (!list || row < 0 || row >= list->size())
            return std::nullopt;
        return list->at(row);
    }
};
