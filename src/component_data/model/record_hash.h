#pragma once

#include <QHashFunctions>
#include <optional>

// Records with an id hash by it, so equal records (same id) hash alike.
template <class Id> size_t qHashOfId(const std::optional<Id>& id, size_t seed) {
    return id ? qHash(*id, seed) : seed;
}
