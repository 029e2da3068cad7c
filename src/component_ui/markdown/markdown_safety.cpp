/*
 * Decides which addresses may be opened or loaded, and rewrites a parsed cmark tree to match
 * before it is rendered. The tree is walked once to collect raw HTML, links and images, and these
 * are then replaced or unwrapped in a second pass. The same link check is offered to QML, so
 * rendering and clicking follow one rule.
 */
#include "markdown_safety.h"

#include <QUrl>
#include <cmark-gfm.h>
#include <vector>

namespace {

// The host check refuses addresses such as "https:page", which have the right scheme but name no
// server.
bool isWebAddress(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") &&
           !parsed.host().isEmpty();
}

// cmark copies the literal, so the string may go away afterwards. The caller owns the node until
// it is put into a tree.
cmark_node* textNode(const char* literal) {
    cmark_node* node = cmark_node_new(CMARK_NODE_TEXT);
    cmark_node_set_literal(node, literal);
    return node;
}

// Moves the children of `node` in front of it and drops the node itself.
void unwrap(cmark_node* node) {
    // Inserting a child elsewhere unlinks it from `node`, so the first child is a new one each
    // time. This must come before the free, which would take remaining children along.
    while (cmark_node* child = cmark_node_first_child(node))
        cmark_node_insert_before(node, child);
    cmark_node_free(node);
}

// An HTML block shows its source as a paragraph of its lines.
void htmlBlockToParagraph(cmark_node* node) {
    cmark_node* paragraph = cmark_node_new(CMARK_NODE_PARAGRAPH);
    const char* literal = cmark_node_get_literal(node);
    std::string source = literal ? literal : "";
    // Without this, the final line end would add a line break and an empty text at the end of the
    // paragraph.
    while (!source.empty() && (source.back() == '\n' || source.back() == '\r'))
        source.pop_back();
    size_t begin = 0;
    while (true) {
        const size_t end = source.find('\n', begin);
        std::string line = source.substr(begin, end == std::string::npos ? end : end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        cmark_node_append_child(paragraph, textNode(line.c_str()));
        if (end == std::string::npos)
            break;
        // "<b>\nx\n" becomes two texts with one hard break between them, so the source lines do
        // not flow together.
        cmark_node_append_child(paragraph, cmark_node_new(CMARK_NODE_LINEBREAK));
        begin = end + 1;
    }
    // Replacing only unlinks the old node; it still has to be freed.
    cmark_node_replace(node, paragraph);
    cmark_node_free(node);
}

} // namespace

// Our own scheme needs all three slashes, so a route with a host part is refused. Upper and lower
// case are alike.
bool isOpenableLink(const QString& url) {
    return isWebAddress(url) || url.startsWith(u"mirelo:///", Qt::CaseInsensitive);
}

bool isLoadableImage(const QString& url) {
    return isWebAddress(url);
}

void defuseMarkdownTree(cmark_node* root) {
    // Collected first: the tree must not change under a running iterator.
    std::vector<cmark_node*> nodes;
    cmark_iter* iter = cmark_iter_new(root);
    for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
        // Containers such as links are also reported on exit. Taking only the entry lists each
        // node once, so none is freed twice.
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node* node = cmark_iter_get_node(iter);
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_INLINE:
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_LINK:
        case CMARK_NODE_IMAGE:
            nodes.push_back(node);
            break;
        default:
            break;
        }
    }
    cmark_iter_free(iter);

    // Children come after their parents; going backwards handles them while still attached.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // For a refused image inside a refused link, the image's description first moves up into
        // the link, then out of it with the link's other children.
        cmark_node* node = *it;
        const char* url = cmark_node_get_url(node);
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_INLINE: {
            cmark_node* text = textNode(cmark_node_get_literal(node));
            cmark_node_replace(node, text);
            cmark_node_free(node);
            break;
        }
        case CMARK_NODE_HTML_BLOCK:
            htmlBlockToParagraph(node);
            break;
        case CMARK_NODE_LINK:
            if (!isOpenableLink(QString::fromUtf8(url ? url : "")))
                unwrap(node);
            break;
        case CMARK_NODE_IMAGE:
            if (!isLoadableImage(QString::fromUtf8(url ? url : "")))
                unwrap(node);
            break;
        default:
            break;
        }
    }
}
