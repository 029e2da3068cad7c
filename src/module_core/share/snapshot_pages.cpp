#include "snapshot_pages.h"

#include <algorithm>
#include <optional>

namespace {

// The lowest cut in (from, to], if any; `cuts` is sorted.
std::optional<double> lowestCut(const QList<double>& cuts, double from, double to) {
    const auto past = std::upper_bound(cuts.begin(), cuts.end(), to);
    if (past == cuts.begin() || *(past - 1) <= from)
        return std::nullopt;
    return *(past - 1);
}

} // namespace

QList<PageBand> splitIntoPages(double total, QList<double> messageBounds, QList<double> lineBounds,
                               double limit) {
    QList<PageBand> pages;
    if (total <= 0 || limit <= 0)
        return pages;
    std::sort(messageBounds.begin(), messageBounds.end());
    std::sort(lineBounds.begin(), lineBounds.end());
    // Half a pixel of slack: measured positions come from layouts in fractions.
    constexpr double slack = 0.5;
    double top = 0;
    while (total - top > slack) {
        double end = total;
        if (total - top > limit) {
            const double reach = top + limit;
            end = lowestCut(messageBounds, top + slack, reach)
                      .value_or(lowestCut(lineBounds, top + slack, reach).value_or(reach));
        }
        pages.append({.top = top, .height = end - top});
        top = end;
    }
    return pages;
}
