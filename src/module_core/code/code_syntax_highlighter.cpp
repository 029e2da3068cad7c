/*
 * Colours a text document line by line by the grammar of one language. The grammar is fixed when a
 * CodeDocumentHighlighter is built, so a change of document or language makes rebuild() delete the
 * old one and build another. Qt then calls highlightBlock() on the lines, each starting from the
 * state in which the line before it ended.
 */
#include "code_syntax_highlighter.h"

#include "code_highlighter.h"

#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <memory>

// One QTextDocument block is one line; the grammar's state between lines is the block state.
class CodeDocumentHighlighter : public QSyntaxHighlighter {
public:
    CodeDocumentHighlighter(QTextDocument* document, const QString& language)
        : QSyntaxHighlighter(document)
        , m_lines(language) {}

protected:
    void highlightBlock(const QString& text) override {
        // Qt reports -1 when no earlier line has left a state; the grammar is then given 0.
        const int before = qMax(previousBlockState(), 0);
        int after = 0;
        const CodeTheme& theme = CodeTheme::darcula();
        for (const CodeSpan& span : m_lines.highlightLine(text, before, &after))
            setFormat(int(span.start), int(span.length), theme.colorOf(span.element));
        // When this value changes, Qt highlights the next line again, so opening a multi-line
        // comment recolours the lines below it.
        setCurrentBlockState(after);
    }

private:
    CodeLineHighlighter m_lines;
};

CodeSyntaxHighlighter::CodeSyntaxHighlighter(QObject* parent)
    : QObject(parent) {}

CodeSyntaxHighlighter::~CodeSyntaxHighlighter() {
    // The document is the highlighter's parent, so without this the colouring would outlive this
    // object. If the document went first, the pointer is already null and the delete does nothing.
    delete m_highlighter;
}

void CodeSyntaxHighlighter::setTextDocument(QQuickTextDocument* document) {
    if (document == m_textDocument)
        return;
    m_textDocument = document;
    rebuild();
    emit textDocumentChanged();
}

void CodeSyntaxHighlighter::setLanguage(const QString& language) {
    if (language == m_language)
        return;
    m_language = language;
    rebuild();
    emit languageChanged();
}

void CodeSyntaxHighlighter::rebuild() {
    delete m_highlighter; // leaves the document's colours cleared
    if (m_textDocument && !m_language.isEmpty())
        m_highlighter = new CodeDocumentHighlighter(m_textDocument->textDocument(), m_language);
}
