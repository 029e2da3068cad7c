/*
 * Keeps a standing sort on column 0 that reverses the source rows.
 */
#include "oldest_first.h"

OldestFirst::OldestFirst(QObject* parent)
    : QSortFilterProxyModel(parent) {
    sort(0);
}
