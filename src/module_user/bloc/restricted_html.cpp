/*
 * Rebuilds untrusted markup as a small set of tags instead of editing it in place.
 * restrictedHtml() walks the input with one pattern, passing the text between matches to
 * Writer.text() and the tags to Writer.open() or Writer.close(). Writer keeps a stack of open
 * elements, so what it emits is balanced even when the input is not. No input tag is copied
 * through: each output tag is written anew, and a link's address is the one attribute value
 * carried over, after decoding, checking and escaping.
 */
#include "restricted_html.h"

#include "markdown_safety.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Elements whose content is not text to show.
bool dropsContent(const QString& tag) {
    static const QStringList tags = {"script", "style",  "template", "textarea", "title",
                                     "iframe", "object", "noscript", "svg",      "math"};
    return tags.contains(tag);
}

// Maps a lower-case tag to the one written out; an empty result means the tag is dropped. As
// strong and b share one name, <strong>x</b> closes properly.
QString inlineTag(const QString& tag) {
    if (tag == QLatin1String("strong"))
        return QStringLiteral("b");
    if (tag == QLatin1String("em"))
        return QStringLiteral("i");
    if (tag == QLatin1String("b") || tag == QLatin1String("i") || tag == QLatin1String("p") ||
        tag == QLatin1String("a"))
        return tag;
    return {};
}

// Character references as characters; an unknown one stays as written.
QString decodeEntities(const QString& text) {
    // The digit limits keep the number within 32 bits: at most 9999999 in decimal or FFFFFF in
    // hexadecimal. Names match in lower case only, and the semicolon is required.
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype last = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt();
        else
            code = name == QLatin1String("amp")    ? U'&'
                   : name == QLatin1String("lt")   ? U'<'
                   : name == QLatin1String("gt")   ? U'>'
                   : name == QLatin1String("quot") ? U'"'
                   : name == QLatin1String("apos") ? U'\''
                                                   : U'\u00A0';
        // Zero, surrogates and values above 0x10FFFF are no valid characters, so such a reference
        // disappears: "a&#0;b" becomes "ab".
        if (code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
            out += QString::fromUcs4(&code, 1);
        // Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

QString linkTarget(const QString& attributes) {
    // The name must start the attributes or follow white space, so data-href does not count as
    // href.
    static const QRegularExpression href(
        QStringLiteral("(?:^|\\s)href\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = href.match(attributes);
    if (!match.hasMatch())
        return {};
    QString target;
    // One group exists per quoting style (double, single, none), and at most one of them is
    // filled.
    for (int group = 1; group <= 3 && target.isEmpty(); ++group)
        target = match.captured(group);
    // Decoding comes before the caller's link check, so that check sees the real address:
    // "&#106;avascript:" is judged as "javascript:".
    return decodeEntities(target).trimmed();
}

class Writer {
public:
    // Decoding first avoids double escaping: "&lt;b&gt;" becomes "<b>" and is written as
    // "&lt;b&gt;" again, so it shows as text and never turns into a tag.
    void text(const QString& raw) { m_out += decodeEntities(raw).toHtmlEscaped(); }

    void open(const QString& tag, const QString& attributes) {
        if (tag == QLatin1String("br")) {
            m_out += QStringLiteral("<br/>");
            return;
        }
        const QString kept = inlineTag(tag);
        if (kept.isEmpty())
            return;
        if (kept == QLatin1String("a")) {
            const QString target = linkTarget(attributes);
            if (!isOpenableLink(target))
                return; // its text stays, without the link
            // Escaping turns a double quote into &quot;, so the address cannot end the attribute
            // early.
            m_out += QStringLiteral("<a href=\"%1\">").arg(target.toHtmlEscaped());
        } else {
            if (kept == QLatin1String("p"))
                closeUntil(QStringLiteral("p")); // a paragraph ends the one before
            m_out += QLatin1Char('<') + kept + QLatin1Char('>');
        }
        // Only tags really written are pushed; br and refused links return earlier, so finish()
        // writes no end tag for them.
        m_open.append(kept);
    }

    void close(const QString& tag) {
        const QString kept = inlineTag(tag);
        // An end tag with no open partner is ignored; without this rule the output could close
        // elements it never opened.
        if (!kept.isEmpty() && m_open.contains(kept))
            closeUntil(kept);
    }

    QString finish() {
        while (!m_open.isEmpty())
            closeLast();
        return m_out;
    }

private:
    // Closes inner elements before the wanted one, so "<b><i>x</b>" becomes "<b><i>x</i></b>", and
    // a later </i> finds nothing to close.
    void closeUntil(const QString& tag) {
        if (!m_open.contains(tag))
            return;
        while (!m_open.isEmpty()) {
            const bool last = m_open.constLast() == tag;
            closeLast();
            if (last)
                return;
        }
    }
    void closeLast() { m_out += QStringLiteral("</") + m_open.takeLast() + QLatin1Char('>'); }

    QString m_out;
    QStringList m_open;
};

} // namespace

QString restrictedHtml(const QString& html) {
    // A comment, a declaration or processing instruction, or a start or end tag.
    static const QRegularExpression markup(
        QStringLiteral("<!--.*?(?:-->|$)|<[!?][^>]*>?|<(/?)([a-zA-Z][a-zA-Z0-9-]*)"
                       "((?:[^>\"']|\"[^\"]*\"|'[^']*')*)>"),
        QRegularExpression::DotMatchesEverythingOption);
    Writer writer;
    qsizetype position = 0;
    while (position < html.size()) {
        // Each match takes at least two characters, so the position advances and the loop ends. A
        // "<" that starts no markup, as in "a < b", stays part of the text.
        const QRegularExpressionMatch match = markup.match(html, position);
        if (!match.hasMatch()) {
            writer.text(html.mid(position));
            break;
        }
        writer.text(html.mid(position, match.capturedStart() - position));
        position = match.capturedEnd();
        if (match.captured(2).isEmpty())
            continue; // comments and declarations show nothing
        const QString tag = match.captured(2).toLower();
        if (!match.captured(1).isEmpty()) {
            writer.close(tag);
        } else if (dropsContent(tag)) {
            // The tag name goes into the pattern unescaped, which works because it consists of
            // letters, digits and hyphens.
            const QRegularExpression end(QStringLiteral("</%1\\s*>").arg(tag),
                                         QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch closing = end.match(html, position);
            // Without an end tag the whole rest of the input is dropped.
            position = closing.hasMatch() ? closing.capturedEnd() : html.size();
        } else {
            writer.open(tag, match.captured(3));
        }
    }
    return writer.finish();
}
