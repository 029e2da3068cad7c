#pragma once

#include "core/envelope.h"

#include <optional>
#include <string>

namespace devserver {

// The banner with the given code ("home"), or none for an unknown code.
std::optional<Json> bannerRecord(const std::string& code, const std::string& origin);
// The text page with the given code ("about", "terms", "privacy"), or none.
std::optional<Json> contentRecord(const std::string& code);

struct UpgradeOffer {
    std::string latestVersion;
    bool forced = false;
    std::optional<int> linkKind; // unset: by platform
    std::string link;            // empty: by platform
};

// The upgrade record for a client of `clientVersion` on `platform` (the X-PLATFORM header),
// or none when the client is up to date.
std::optional<Json> upgradeRecord(const UpgradeOffer& offer, const std::string& clientVersion,
                                  const std::string& platform, const std::string& origin);

// Compares dotted version texts part by part as numbers ("1.10" > "1.9"); missing parts
// count as 0. Negative, zero or positive like strcmp.
int compareVersions(const std::string& left, const std::string& right);

} // namespace devserver
