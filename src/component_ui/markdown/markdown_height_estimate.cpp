#include "markdown_height_estimate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The delegates' 14 pt font: its line height, the average width of a Latin letter and the
// width of a Chinese character. Lines with Chinese are taller: their fallback font is.
struct TextMeasure {
    qreal lineHeight;
    qreal wideLineHeight;
    qreal narrowWidth;
    qreal wideWidth;
};

const TextMeasure& textMeasure() {
    static const TextMeasure measure = [] {
        QFont font;
        font.setPointSizeF(14);
        const QFontMetricsF metrics(font);
        return TextMeasure{metrics.lineSpacing(), metrics.lineSpacing() * 1.25,
                           metrics.averageCharWidth(), metrics.horizontalAdvance(QChar(0x4e2d))};
    }();
    return measure;
}

bool isWide(QChar c) {
    return c.unicode() >= 0x2e80;
}

bool startsLine(QStringView tag) {
    for (const char16_t* name : {u"p", u"li", u"br", u"tr", u"h"})
        if (tag.startsWith(name))
            return true;
    return false;
}

// The height of the shown text of rich text `width` wide at `scale` times the body size: tags
// are skipped, an entity is one letter, and paragraphs, list items, rows and breaks start a
// line.
qreal richTextHeight(const QString& html, qreal width, qreal scale) {
    const TextMeasure& measure = textMeasure();
    width = std::max<qreal>(1, width);
    qreal height = 0;
    qreal lineWidth = 0;
    bool wide = false;
    const auto endLine = [&] {
        if (lineWidth > 0)
            height += std::ceil(lineWidth * scale / width) *
                      (wide ? measure.wideLineHeight : measure.lineHeight) * scale;
        lineWidth = 0;
        wide = false;
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            const qsizetype end = close < 0 ? html.size() : close;
            if (startsLine(QStringView(html).mid(i + 1, end - i - 1)))
                endLine();
            i = end;
        } else if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i);
            if (semicolon > i && semicolon - i < 10)
                i = semicolon;
            lineWidth += measure.narrowWidth;
        } else if (c != u'\n') {
            wide = wide || isWide(c);
            lineWidth += isWide(c) ? measure.wideWidth : measure.narrowWidth;
        }
    }
    endLine();
    return std::max(height, measure.lineHeight * scale);
}

qreal codeHeight(const QString& code, qreal width) {
    const TextMeasure& measure = textMeasure();
    const qreal lettersPerLine = std::max<qreal>(1, width / measure.narrowWidth);
    qreal lines = 0;
    for (const QStringView line : QStringView(code).split(u'\n'))
        lines += std::max<qreal>(1, std::ceil(qreal(line.size()) / lettersPerLine));
    return lines * measure.lineHeight;
}

qreal headingScale(int level) {
    static constexpr std::array<qreal, 7> points{14, 22, 19, 17, 15.5, 14.5, 14};
    return points[size_t(std::clamp(level, 0, 6))] / 14;
}

qsizetype rowsOf(const QString& html) {
    return html.count(QStringLiteral("<tr"));
}

} // namespace

qreal estimatedBlockHeight(const MarkdownBlock& block, qreal width, qreal codeMargins) {
    // The frame's bar and the padding above and below the code, and its padding at the sides.
    constexpr qreal codeChrome = 32 + 2 * 16;
    constexpr qreal codeSides = 2 * 16;
    constexpr qreal ruleHeight = 17;
    constexpr qreal listMargins = 8;
    constexpr qreal quoteIndent = 12;
    constexpr qreal tableRowPadding = 15;
    switch (block.type) {
    case MarkdownBlockType::Code:
        return codeMargins + codeChrome + codeHeight(block.code, width - codeSides);
    case MarkdownBlockType::Rule:
        return ruleHeight;
    case MarkdownBlockType::Heading:
        return richTextHeight(block.text, width, headingScale(block.level));
    case MarkdownBlockType::List:
        return listMargins + richTextHeight(block.text, width, 1);
    case MarkdownBlockType::Quote:
        return richTextHeight(block.text, width - quoteIndent, 1);
    case MarkdownBlockType::Table:
        return tableRowPadding * qreal(rowsOf(block.text)) + richTextHeight(block.text, width, 1);
    case MarkdownBlockType::Paragraph:
        break;
    }
    return richTextHeight(block.text, width, 1);
}
