#pragma once

#include "component_data/box/box_key.h"
#include "component_data/box/box_value.h"

#include <string>
#include <utility>
#include <vector>

// The batches of the write storm, each a function of its number alone. Every fifth batch
// removes two keys; the others put one to four entries over 64 integer keys, with the text key
// "batch" holding the batch number in the middle of the batch, so that a batch kept only in
// part shows. Padding up to 3,000 bytes makes many batches span several memory pages.
struct StormBatch {
    std::vector<std::pair<BoxKey, BoxValue>> puts; // empty for a removal batch
    std::vector<BoxKey> removals;
};

inline bool isRemovalBatch(int number) {
    return number % 5 == 4;
}

inline StormBatch stormBatch(int number) {
    StormBatch batch;
    if (isRemovalBatch(number)) {
        batch.removals = {BoxKey(std::uint32_t(number * 3 % 64)),
                          BoxKey(std::uint32_t(number * 11 % 64))};
        return batch;
    }
    const int entries = 1 + number % 4;
    for (int j = 0; j < entries; ++j) {
        const auto key = std::uint32_t((number * 7 + j * 13) % 64);
        const auto padding = std::size_t((number * 31 + j * 977) % 3000);
        batch.puts.emplace_back(
            key,
            BoxValue{{"batch", number}, {"j", j}, {"pad", std::string(padding, char('a' + j))}});
        if (j == entries / 2)
            batch.puts.emplace_back("batch", number);
    }
    return batch;
}
