#pragma once

#include <QList>

// One page of a tall picture: the band from `top`, `height` high.
struct PageBand {
    double top = 0;
    double height = 0;
};

// Cuts a picture `total` high into bands at most `limit` high. Each band ends at the lowest
// message boundary that fits, so a message that fits on one page is never cut; a message taller
// than a page begins right after the message before it and is cut at the lowest line boundary
// that fits, and only where there is none at all at the limit itself. Boundaries need not be sorted; those outside the picture are ignored.
QList<PageBand> splitIntoPages(double total, QList<double> messageBounds, QList<double> lineBounds,
                               double limit);
