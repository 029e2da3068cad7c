/*
 * Answers platform questions from one source: platform() prefers the test override and otherwise
 * uses the choice made at compile time, and the other queries derive from it.
 */
#include "flags.h"

#include <optional>

namespace {

std::optional<Flags::Platform>& overridden() {
    static std::optional<Flags::Platform> platform;
    return platform;
}

constexpr Flags::Platform builtFor() {
#if defined(Q_OS_ANDROID) || defined(__ANDROID__)
    return Flags::Platform::Android;
#elif defined(__APPLE__)
#include <TargetConditionals.h>
#if TARGET_OS_IPHONE
    return Flags::Platform::IOS;
#else
    return Flags::Platform::MacOS;
#endif
#elif defined(_WIN32)
    return Flags::Platform::Windows;
#elif defined(__Fuchsia__)
    return Flags::Platform::Fuchsia;
#else
    // Targets matched by no branch above, such as the BSDs, count as Linux.
    return Flags::Platform::Linux;
#endif
}

} // namespace

Flags::Platform Flags::platform() {
    return overridden().value_or(builtFor());
}

bool Flags::isMobile() {
    const Platform p = platform();
    return p == Platform::Android || p == Platform::IOS;
}

bool Flags::isDesktop() {
    return !isMobile();
}

bool Flags::isApple() {
    const Platform p = platform();
    return p == Platform::IOS || p == Platform::MacOS;
}

// Setting Android on a Linux build makes isMobile() true and isDesktop() false until the override
// is cleared.
void Flags::overrideForTest(Platform platform) {
    overridden() = platform;
}

void Flags::clearOverrideForTest() {
    overridden().reset();
}
