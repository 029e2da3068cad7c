#pragma once

// Framework-wide defaults that the interface kit may change at start-up.
struct ObservableDefaults {
    static inline int firstPage = 1; // first page number of paged lists
};
