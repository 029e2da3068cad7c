/*
 * Builds the two colour themes as tables from element name to colour. Each is made on the first
 * call of its accessor and then shared as a constant. The names must match the grammar's element
 * names, and CodeLineHighlighter also takes from these tables the elements it collects.
 */
#include "code_theme.h"

namespace {

// Spreads one colour over several element names.
void paint(CodeTheme& theme, std::initializer_list<const char*> elements, const char* color) {
    // Inserting replaces an earlier entry, so an element painted twice keeps the later colour.
    for (const char* element : elements)
        theme.elements.insert(QString::fromLatin1(element), QColor(QString::fromLatin1(color)));
}

// The first colour is the foreground and the second the background. An element left out of the
// calls below gets the foreground through colorOf.
CodeTheme makeA11yDark() {
    CodeTheme theme{QColor(0xf8, 0xf8, 0xf2), QColor(0x2b, 0x2b, 0x2b), {}};
    paint(theme, {"comment", "todo"}, "#d4d0ab");
    paint(theme, {"regexp", "variable", "specialchar", "selector", "predef_var"}, "#ffa07a");
    paint(theme, {"number", "type", "usertype", "preproc", "predef_func", "url", "label"},
          "#f5ab35");
    paint(theme, {"property"}, "#ffd700");
    paint(theme, {"string", "value"}, "#abe338");
    paint(theme, {"function", "classname"}, "#00e0e0");
    paint(theme, {"keyword"}, "#dcc6e0");
    return theme;
}

// Groups the elements differently from the other theme: "preproc" shares the comment colour here
// and the number colour there.
CodeTheme makeDarcula() {
    CodeTheme theme{QColor(0xba, 0xba, 0xba), QColor(0x2b, 0x2b, 0x2b), {}};
    paint(theme, {"comment", "preproc", "todo"}, "#7f7f7f");
    paint(theme, {"number", "regexp", "url"}, "#6896ba");
    paint(theme, {"selector"}, "#a6e22e");
    paint(theme, {"keyword", "property", "variable"}, "#cb7832");
    paint(theme, {"string", "value", "specialchar"}, "#6a8759");
    paint(theme, {"type", "usertype", "classname", "predef_var", "predef_func", "label"},
          "#e0c46c");
    return theme;
}

} // namespace

const CodeTheme& CodeTheme::a11yDark() {
    // Lives until the program ends, so callers may keep the reference.
    static const CodeTheme theme = makeA11yDark();
    return theme;
}

const CodeTheme& CodeTheme::darcula() {
    static const CodeTheme theme = makeDarcula();
    return theme;
}
