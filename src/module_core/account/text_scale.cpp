/*
 * Finds the table step nearest to a factor; both the validity check and the stepping build on that
 * index.
 */
#include "text_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace TextScale {

namespace {
std::ptrdiff_t nearestStep(double factor) {
    std::ptrdiff_t nearest = 0;
    // The strict comparison leaves ties with the smaller step: 1.375 gives 1.25, not 1.5.
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::abs(steps[i] - factor) < std::abs(steps[nearest] - factor))
            nearest = std::ptrdiff_t(i);
    return nearest;
}
} // namespace

bool isStep(double factor) {
    return std::isfinite(factor) && std::abs(steps[nearestStep(factor)] - factor) < 1e-6;
}

double stepped(double current, int direction) {
    if (direction == 0 || !std::isfinite(current))
        return 1.0;
    const std::ptrdiff_t last = std::ptrdiff_t(steps.size()) - 1;
    // Only the sign of direction counts: 1.3 is nearest to 1.25, so going up gives 1.5. From 2.5,
    // index 9 is clamped to 8.
    return steps[std::clamp<std::ptrdiff_t>(nearestStep(current) + (direction > 0 ? 1 : -1), 0,
                                            last)];
}

} // namespace TextScale
