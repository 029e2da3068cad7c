#pragma once

#include <QString>

struct cmark_node;

// Links open only in the system browser (http, https) or as routes of our own scheme.
bool isOpenableLink(const QString& url);
// Images load only over http and https.
bool isLoadableImage(const QString& url);

// Makes a parsed document safe to render: raw HTML becomes plain text, links that may not
// open lose their link, images that may not load are replaced by their description.
void defuseMarkdownTree(cmark_node* root);
