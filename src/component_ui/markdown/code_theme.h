#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// Colours for the elements the highlighting library names ("keyword", "string", ...).
struct CodeTheme {
    QColor foreground;
    QColor background;
    QHash<QString, QColor> elements;

    // The foreground for elements the theme leaves uncoloured.
    QColor colorOf(const QString& element) const { return elements.value(element, foreground); }

    // The a11y-dark and darcula colours of the highlight.js collection.
    static const CodeTheme& a11yDark();
    static const CodeTheme& darcula();
};
