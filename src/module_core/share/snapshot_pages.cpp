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

// Whether the message starting at `top` (a message boundary) fits on one page.
bool fitsOnAPage(const QList<double>& messageBounds, double top, double total, double limit) {
    const auto next = std::upper_bound(messageBounds.begin(), messageBounds.end(), top);
    return (next == messageBounds.end() ? total : *next) - top <= limit;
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
            const std::optional<double> message = lowestCut(messageBounds, top + slack, reach);
            const std::optional<double> line = lowestCut(lineBounds, top + slack, reach);
            end = message.value_or(line.value_or(reach));
            // A message taller than a page is cut anyway: it starts on this page rather than
            // leaving the page half empty.
            if (message && line && *line > *message &&
                !fitsOnAPage(messageBounds, *message, total, limit))
                end = *line;
        }
        pages.append({.top = top, .height = end - top});
        top = end;
    }
    return pages;
}
