/*
 * Declares the QML element that ties a text document to a colouring grammar. Its two properties
 * can be set in either order, as both setters rebuild the highlighter and colouring starts once a
 * document and a non-empty language are there.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class CodeDocumentHighlighter;

// Colours the text of a TextEdit with the darcula colours, by the grammar of `language`
// ("" leaves it plain).
class CodeSyntaxHighlighter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* textDocument READ textDocument WRITE setTextDocument NOTIFY
                   textDocumentChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    explicit CodeSyntaxHighlighter(QObject* parent = nullptr);
    // Defined in the source file, because the delete needs the complete CodeDocumentHighlighter.
    ~CodeSyntaxHighlighter() override;

    QQuickTextDocument* textDocument() const { return m_textDocument; }
    void setTextDocument(QQuickTextDocument* document);
    QString language() const { return m_language; }
    void setLanguage(const QString& language);

signals:
    void textDocumentChanged();
    void languageChanged();

private:
    void rebuild();

    // Turns null by itself when QML destroys the document.
    QPointer<QQuickTextDocument> m_textDocument;
    QString m_language;
    // A child of the QTextDocument, so it may be gone before this object; it then reads null.
    QPointer<CodeDocumentHighlighter> m_highlighter;
};
