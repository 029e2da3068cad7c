#include "block_culler.h"
#include "framework/toasts.h"
#include "markdown_blocks_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// The modules are linked statically, so nothing loads their plugins at run time. These macros
// refer to them by name, which keeps them in the binary and lets "import Mirelo.UI" resolve.
Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)

namespace {

// Searches depth first and returns the first match, the root included, or null. It follows
// childItems(), the visual tree, because delegates made by a Repeater are found there whatever
// their QObject parent is. The root must not be null.
QQuickItem* findByName(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findByName(child, name))
            return found;
    return nullptr;
}

// The class name must match exactly. A QML type that adds properties gets a generated name with a
// suffix, so this finds only plain uses of the C++ type, such as a bare Column or Repeater.
QQuickItem* itemOfClass(QQuickItem* root, const char* className) {
    if (qstrcmp(root->metaObject()->className(), className) == 0)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemOfClass(child, className))
            return found;
    return nullptr;
}

// The delegate a Markdown row is drawn with, told by the properties it requires.
QString delegateKind(const QQuickItem* delegate) {
    // Reading a property the item does not declare gives an invalid QVariant, so a declared one
    // counts even while its value is empty.
    if (delegate->property("code").isValid())
        return QStringLiteral("code frame");
    return delegate->property("richText").isValid() ? QStringLiteral("text")
                                                    : QStringLiteral("rule");
}

QString delegateKindFor(MarkdownBlockType::Type type) {
    switch (type) {
    case MarkdownBlockType::Code:
        return QStringLiteral("code frame");
    case MarkdownBlockType::Rule:
        return QStringLiteral("rule");
    // Every block that is neither code nor a rule, such as a heading or a list, is expected in the
    // text delegate.
    default:
        return QStringLiteral("text");
    }
}

QList<QQuickItem*> textItems(QQuickItem* root) {
    QList<QQuickItem*> found;
    // The prefix takes in QQuickText and QQuickTextEdit alike, and also the suffixed names of QML
    // types built on them. Hidden items are counted too.
    if (QByteArray(root->metaObject()->className()).startsWith("QQuickText"))
        found.append(root);
    for (QQuickItem* child : root->childItems())
        found += textItems(child);
    return found;
}

// An answer of sixty numbered paragraphs, some thousands of pixels tall in a 500-pixel column.
QString longAnswer() {
    QString markdown;
    for (int i = 0; i < 60; ++i)
        markdown += QStringLiteral("第%1段: a paragraph long enough to wrap onto a second line "
                                   "of the view, so the answer is tall.\n\n")
                        .arg(i);
    return markdown;
}

// The text item of every block, in order, whether or not it is drawn now.
QList<QQuickItem*> blockTexts(QQuickItem* markdown) {
    QList<QQuickItem*> texts;
    QQuickItem* repeater = itemOfClass(markdown, "QQuickRepeater");
    for (int row = 0; repeater && row < repeater->property("count").toInt(); ++row) {
        QQuickItem* block = nullptr;
        QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, block),
                                  Q_ARG(int, row));
        if (block)
            texts.append(block->property("textItem").value<QQuickItem*>());
    }
    return texts;
}

// The block a text belongs to, whether or not the text is in the block's item tree now.
QQuickItem* blockOf(const QQuickItem* text) {
    return qobject_cast<QQuickItem*>(text->parent());
}

// Whether the item is in its window's scene and shown there.
bool drawn(const QQuickItem* item) {
    return item && item->window() && item->isVisible();
}

// Whether the picture holds anything but `background` inside `area` (text drawn there).
bool drawsIn(const QImage& picture, const QRectF& area, QRgb background) {
    const QRect pixels = area.toAlignedRect().intersected(picture.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (picture.pixel(x, y) != background)
                return true;
    return false;
}

} // namespace

class MarkdownViewTest : public QObject {
    Q_OBJECT

private:
    // One window and one QML engine serve the whole run. Views become visible by being parented to
    // its content item.
    QQuickView m_view;
    // The view made by the latest show(), or null if creating it failed. Pointers to items inside
    // it die with the next show().
    QQuickItem* m_markdown = nullptr;

    // A Markdown view in a shown window, with the given text and copy setting.
    void show(const QString& markdown, bool copyable) {
        // The old view goes first, so that a click or a search can meet only the new one. On the
        // first call the pointer is null and delete does nothing.
        delete m_markdown;
        QQmlComponent component(m_view.engine());
        // The parentheses around the padding value make QML read the braces as an object and not
        // as a block of statements.
        component.setData("import QtQuick\nimport Mirelo.UI\n"
                          "Markdown { width: 500; padding: ({top: 8, bottom: 8}) }",
                          QUrl(QStringLiteral("qrc:/view.qml")));
        m_markdown = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(m_markdown, qPrintable(component.errorString()));
        m_markdown->setProperty("copyable", copyable);
        m_markdown->setProperty("data", markdown);
        // Without a visual parent the item belongs to no window and would not be polished, so its
        // column would get no height.
        m_markdown->setParentItem(m_view.contentItem());
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        // The height arrives with the first polish, so the event loop has to run before a test may
        // read positions.
        QTRY_VERIFY(m_markdown->implicitHeight() > 0);
    }

private slots:
    void initTestCase() {
        // The modules are compiled into the resources under this path, which has to be known
        // before the first component imports them.
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Wider than the 500 of the view, so that a mouse click on any part of its width lands
        // inside the window.
        m_view.resize(520, 600);
        m_view.show();
    }

    void plainAnswerIsOneFourteenPointParagraph() {
        show(QStringLiteral("只是一句话"), true);
        // A failed QVERIFY inside show() returns only from show(). Without this check the test
        // would go on, possibly with a null view.
        QVERIFY(!QTest::currentTestFailed());
        const QList<QQuickItem*> texts = textItems(m_markdown);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0]->property("font").value<QFont>().pointSizeF(), 14.0);
    }

    // The answer bubble offers "复制代码"; the attachment preview keeps the bar empty.
    void codeFrameHeaderBar_data() {
        QTest::addColumn<bool>("copyable");
        QTest::newRow("answer") << true;
        QTest::newRow("attachment preview") << false;
    }

    void codeFrameHeaderBar() {
        QFETCH(bool, copyable);
        show(QStringLiteral("Before\n\n```python\nprint(\"hi\")\n```\n\nAfter"), copyable);
        QVERIFY(!QTest::currentTestFailed());
        QQuickItem* button = findByName(m_markdown, QStringLiteral("copyCodeButton"));
        QQuickItem* code = findByName(m_markdown, QStringLiteral("codeText"));
        QVERIFY(button && code);
        // The button item exists in both rows of the data, and only its visibility follows the
        // setting.
        QCOMPARE(button->isVisible(), copyable);
        QCOMPARE(code->y(), 32.0); // below the header bar, which is there either way
    }

    void copyButtonCopiesOnlyTheCode() {
        show(QStringLiteral("```python\nprint(\"hi\")\n```"), true);
        QVERIFY(!QTest::currentTestFailed());
        // Text left on the clipboard from before could otherwise satisfy the comparison below
        // without any copy.
        QGuiApplication::clipboard()->clear();
        QSignalSpy toasts(Toasts::instance(), &Toasts::currentChanged);
        QQuickItem* button = findByName(m_markdown, QStringLiteral("copyCodeButton"));
        QVERIFY(button);
        // mouseClick() takes window coordinates, while the button's size is in its own, so the
        // centre is mapped to the scene first.
        const QPointF centre = button->mapToScene(QPointF(button->width(), button->height()) / 2);
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, centre.toPoint());
        // The fence lines, the language name and the line break before the closing fence are not
        // part of the copy.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("print(\"hi\")"));
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(Toasts::instance()->text(), QStringLiteral("已复制"));
    }

    // A code block shows its colours while it grows (and when a stopped answer leaves it
    // without its closing fence), and keeps them, in the same delegate, when it closes.
    void codeIsHighlightedWhileItGrows() {
        show(QStringLiteral("```python\nx = 1\n"), true);
        QVERIFY(!QTest::currentTestFailed());
        QQuickItem* code = findByName(m_markdown, QStringLiteral("codeText"));
        QVERIFY(code);
        QCOMPARE(code->property("textFormat").toInt(), 1); // Text.RichText
        QVERIFY(code->property("text").toString().contains(
            QRegularExpression(QStringLiteral("<span style=\"[^\"]*color:#"))));
        m_markdown->setProperty("data", QStringLiteral("```python\nx = 1\n```"));
        QCOMPARE(code, findByName(m_markdown, QStringLiteral("codeText"))); // same delegate
        QCOMPARE(code->property("textFormat").toInt(), 1);                  // Text.RichText
        // The body is a selectable TextEdit: its text is the document written back as HTML.
        QVERIFY(code->property("text").toString().contains(
            QRegularExpression(QStringLiteral("<span style=\"[^\"]*color:#"))));
    }

    // A block may change its kind as the answer grows ("``" is a paragraph until the third
    // backtick opens a fence, "-" a list until "---" makes it a rule), and a view handed
    // another answer keeps its rows where it can; every row is still drawn by the delegate of
    // its kind, code by the code frame.
    void everyBlockHasTheDelegateOfItsKind_data() {
        // Each row lists the texts that one view is given one after the other. Only the state
        // after the last one is checked.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("paragraph becomes code")
            << QStringList{QStringLiteral("示例\n\n``"), QStringLiteral("示例\n\n```py"),
                           QStringLiteral("示例\n\n```python\nx = 1\n```")};
        // The last step turns the second block into a rule and adds a third block, so a changed
        // row and a new row come in one update.
        QTest::newRow("list becomes a rule")
            << QStringList{QStringLiteral("完\n\n-"), QStringLiteral("完\n\n--"),
                           QStringLiteral("完\n\n---\n\n以上")};
        // Both texts have three blocks: text, text, text becomes code, rule, text. The row count
        // alone would not show that the first two delegates must be exchanged.
        QTest::newRow("another answer: code and rule where text was")
            << QStringList{QStringLiteral("第一段\n\n第二段\n\n第三段"),
                           QStringLiteral("```go\nfunc main() {}\n```\n\n---\n\n完")};
        QTest::newRow("another answer: text where code and rule were")
            << QStringList{QStringLiteral("```go\nfunc main() {}\n```\n\n---\n\n完"),
                           QStringLiteral("第一段\n\n第二段\n\n第三段")};
    }

    void everyBlockHasTheDelegateOfItsKind() {
        QFETCH(QStringList, steps);
        show(steps.first(), true);
        QVERIFY(!QTest::currentTestFailed());
        // The first step repeats the text that show() has already set. No events are handled
        // between the steps, so the view gets the texts back to back.
        for (const QString& step : steps)
            m_markdown->setProperty("data", step);
        auto* blocks = m_markdown->property("blocks").value<QAbstractItemModel*>();
        QQuickItem* repeater = itemOfClass(m_markdown, "QQuickRepeater");
        QVERIFY(blocks && repeater);
        // Compared first, because the loop below goes by the model's rows and would not notice
        // surplus delegates.
        QCOMPARE(repeater->property("count").toInt(), blocks->rowCount());
        for (int row = 0; row < blocks->rowCount(); ++row) {
            const QModelIndex index = blocks->index(row, 0);
            const auto type = MarkdownBlockType::Type(
                blocks->data(index, MarkdownBlocksModel::BlockTypeRole).toInt());
            QQuickItem* delegate = nullptr;
            // The Repeater's C++ class is not in Qt's public headers, so itemAt() is called by
            // name. It gives null for a row without an item.
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, delegate),
                                      Q_ARG(int, row));
            QVERIFY(delegate);
            QCOMPARE(delegateKind(delegate), delegateKindFor(type));
            // The right kind of delegate could still show the code of the block that had this row
            // before, so the content is compared as well.
            if (type == MarkdownBlockType::Code)
                QCOMPARE(delegate->property("code"),
                         blocks->data(index, MarkdownBlocksModel::CodeRole));
        }
    }

    // A long answer scrolled into view is built over several frames; until it stands, the view
    // takes an estimated height, close enough that the list around it hardly moves when the
    // built blocks replace it, and every block comes.
    void deferredViewIsBuiltLaterAtAboutItsHeight_data() {
        QTest::addColumn<QString>("markdown");
        QString prose, chinese, mixed;
        for (int i = 0; i < 12; ++i) {
            prose += QStringLiteral("A paragraph of plain English that wraps over a few lines "
                                    "of the view, numbered %1, with a `span` of code.\n\n")
                         .arg(i);
            chinese += QStringLiteral("第%1段: 中文没有空格, 一行能放下的字数和英文不同, "
                                      "估计的高度也要照顾到这一点。\n\n")
                           .arg(i);
        }
        // One arg() call fills both places marked %1, so the round with i = 2 has the heading
        // "第2节" and the code "range(2)".
        for (int i = 0; i < 4; ++i)
            mixed += QStringLiteral("## 第%1节\n\n- one\n- 二\n- three\n\n"
                                    "```python\nfor n in range(%1):\n    print(n)\n```\n\n"
                                    "> 引用的一句话\n\n---\n\n")
                         .arg(i);
        QTest::newRow("English prose") << prose;
        QTest::newRow("Chinese prose") << chinese;
        QTest::newRow("headings, lists, code, quotes and rules") << mixed;
    }

    void deferredViewIsBuiltLaterAtAboutItsHeight() {
        QFETCH(QString, markdown);
        QQmlComponent component(m_view.engine());
        component.setData("import QtQuick\nimport Mirelo.UI\nMarkdown { width: 500 }",
                          QUrl(QStringLiteral("qrc:/deferred.qml")));
        // Initial properties are in place before the component completes. Set afterwards,
        // "deferred" would come too late to hold back the building. The pointer owns this view and
        // removes it when the test ends.
        std::unique_ptr<QQuickItem> view(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties(
                {{QStringLiteral("deferred"), true}, {QStringLiteral("data"), markdown}})));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setParentItem(m_view.contentItem());
        // No event has been handled since the creation, so neither creating the view nor giving it
        // a parent may build the blocks.
        QVERIFY(!view->property("built").toBool());
        const qreal estimate = view->implicitHeight();
        QVERIFY(estimate > 0);

        QTRY_VERIFY(view->property("built").toBool());
        QQuickItem* column = itemOfClass(view.get(), "QQuickColumn");
        QVERIFY(column);
        QTRY_VERIFY(column->implicitHeight() > 0); // laid out when next polished
        const qreal built = view->implicitHeight();
        // This view sets no padding, so its height must be that of the column alone once the
        // estimate has been replaced.
        QCOMPARE(built, column->implicitHeight());
        // The estimate may be off by a tenth of the built height: for 1000 built, anything from
        // 900 to 1100 passes.
        QVERIFY2(qAbs(built - estimate) <= 0.1 * built,
                 qPrintable(QStringLiteral("estimated %1, built %2").arg(estimate).arg(built)));
        auto* blocks = view->property("blocks").value<QAbstractItemModel*>();
        QQuickItem* repeater = itemOfClass(view.get(), "QQuickRepeater");
        QVERIFY(blocks && repeater);
        QCOMPARE(repeater->property("count").toInt(), blocks->rowCount());
        for (int row = 0; row < blocks->rowCount(); ++row) {
            QQuickItem* delegate = nullptr;
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, delegate),
                                      Q_ARG(int, row));
            QVERIFY(delegate);
        }
    }

    void rawHtmlIsShownAsText() {
        show(QStringLiteral("<img src=x onerror=alert(1)> and <b>bold</b>"), true);
        QVERIFY(!QTest::currentTestFailed());
        const QList<QQuickItem*> texts = textItems(m_markdown);
        QCOMPARE(texts.size(), 1);
        // For formatted text this property holds the markup, so tags that the reader is to see
        // must stand in it as entities.
        const QString shown = texts[0]->property("text").toString();
        QVERIFY2(shown.contains(u"&lt;img src=x onerror=alert(1)&gt;"), qPrintable(shown));
        QVERIFY(!shown.contains(u"<b>"));
    }

    void onlyOpenableLinksAreActivated_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("activated");
        QTest::newRow("web") << "https://example.com" << true;
        QTest::newRow("own route") << "mirelo:///core/chat" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }

    void onlyOpenableLinksAreActivated() {
        QFETCH(QString, url);
        QFETCH(bool, activated);
        show(QStringLiteral("text"), true);
        QVERIFY(!QTest::currentTestFailed());
        QSignalSpy spy(m_markdown, SIGNAL(linkActivated(QString)));
        QMetaObject::invokeMethod(m_markdown, "openLink", Q_ARG(QVariant, url));
        QCOMPARE(spy.size(), activated ? 1 : 0);
    }
    // Blocks far outside the window have their content hidden, the newest always show, and a
    // far block is drawn in the very frame that brings it into view, however it comes: the
    // list around it scrolls, the view moves in its bubble, the window grows.
    void farBlocksComeBackInTheFrameThatShowsThem_data() {
        QTest::addColumn<QString>("move");
        QTest::newRow("the list scrolls") << "scroll";
        QTest::newRow("the view moves in its bubble") << "move";
        QTest::newRow("the window grows") << "grow";
    }

    void farBlocksComeBackInTheFrameThatShowsThem() {
        QFETCH(QString, move);
        QQuickView window;
        window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.setColor(Qt::black);
        window.resize(520, 400);
        QQmlComponent component(window.engine());
        component.setData("import QtQuick\nimport Mirelo.UI\n"
                          "Flickable { clip: true; contentHeight: 10000\n"
                          "  width: parent ? parent.width : 0; height: parent ? parent.height : 0\n"
                          "  property alias view: view\n"
                          "  Markdown { id: view; width: 500; height: implicitHeight } }",
                          QUrl(QStringLiteral("qrc:/culled.qml")));
        std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(list, qPrintable(component.errorString()));
        auto* view = list->property("view").value<QQuickItem*>();
        view->setProperty("data", longAnswer());
        list->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(view->implicitHeight() > 3000);
        window.grabWindow();

        // The block reached: the first one wholly beyond twice the window's height.
        const QList<QQuickItem*> texts = blockTexts(view);
        QCOMPARE(texts.size(), 60);
        QQuickItem* far = nullptr;
        for (QQuickItem* text : texts)
            if (!far && blockOf(text)->mapToScene(QPointF(0, 0)).y() > 2 * window.height() + 100)
                far = text;
        QVERIFY(far);
        QVERIFY2(!drawn(far), "a block far below the window is still drawn");
        QVERIFY2(drawn(texts.first()), "a block in view is not drawn");
        QVERIFY2(drawn(texts.last()) && drawn(texts[texts.size() - 2]),
                 "the newest blocks are not drawn");

        const qreal farTop = blockOf(far)->mapToScene(QPointF(0, 0)).y();
        if (move == u"scroll") {
            list->setProperty("contentY", farTop - 100);
        } else if (move == u"move") {
            view->setY(100 - farTop);
        } else {
            window.resize(520, int(farTop) + 200);
            QTRY_VERIFY(window.contentItem()->height() > farTop);
        }
        const QImage frame = window.grabWindow();
        QVERIFY2(drawn(far), "the block brought into view is not drawn");
        const QRectF shown = far->mapRectToScene(QRectF(0, 0, far->width(), far->height()));
        QVERIFY2(drawsIn(frame, shown, qRgb(0, 0, 0)), "the frame shows a gap where the block is");
        QVERIFY(!drawn(texts.first()) || move == u"grow");
    }

    // A picture of the whole answer draws every block, wherever the window is: below an item
    // that asks for it (the share pages' conversation, whose line breaks are read from its
    // texts), or while a capture of it is taken.
    void picturesOfTheWholeDrawEveryBlock_data() {
        QTest::addColumn<bool>("asked");
        QTest::newRow("below an item that asks for it") << true;
        QTest::newRow("while it is captured") << false;
    }

    void picturesOfTheWholeDrawEveryBlock() {
        QFETCH(bool, asked);
        show(longAnswer(), true);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_VERIFY(m_markdown->implicitHeight() > 3000);
        m_markdown->setHeight(m_markdown->implicitHeight());
        m_view.grabWindow();
        const QList<QQuickItem*> texts = blockTexts(m_markdown);
        QQuickItem* far = texts[texts.size() / 2];
        QVERIFY2(!drawn(far), "a block far below the window is still drawn");

        std::unique_ptr<BlockCuller::ShowingAll> capturing;
        if (asked)
            qmlAttachedPropertiesObject<BlockCuller>(m_markdown)->setProperty("showsAll", true);
        else
            capturing = std::make_unique<BlockCuller::ShowingAll>(m_markdown);
        const QSharedPointer<QQuickItemGrabResult> grab = m_markdown->grabToImage();
        QVERIFY(grab);
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        QVERIFY(ready.wait());
        for (QQuickItem* text : texts)
            QVERIFY2(drawn(text), "a block of the whole is not drawn");
        const QRectF area =
            far->mapRectToItem(m_markdown, QRectF(0, 0, far->width(), far->height()));
        const QRgb background = grab->image().pixel(int(area.right()) - 1, int(area.top()) - 4);
        QVERIFY2(drawsIn(grab->image(), area, background),
                 "the picture has a gap where a far block is");
        if (asked)
            qmlAttachedPropertiesObject<BlockCuller>(m_markdown)->setProperty("showsAll", false);
    }

    // A point on a block far outside the window (a selection dragged that far) finds the same
    // place in its text as once the block is in view.
    void aPointOnAFarBlockFindsItsPlace() {
        show(longAnswer(), true);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_VERIFY(m_markdown->implicitHeight() > 3000);
        m_markdown->setHeight(m_markdown->implicitHeight());
        m_view.grabWindow();
        const QList<QQuickItem*> texts = blockTexts(m_markdown);
        QQuickItem* far = texts.value(40);
        QVERIFY(far && !drawn(far));
        const QPointF point = blockOf(far)->mapToItem(m_markdown, QPointF(60, 10));
        const auto placeAt = [this](QPointF at) {
            QVariant place;
            QMetaObject::invokeMethod(m_markdown, "pointAt", Q_RETURN_ARG(QVariant, place),
                                      Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y()),
                                      Q_ARG(QVariant, false));
            return place.toMap();
        };
        const QVariantMap farAway = placeAt(point);
        m_markdown->setY(100 - point.y());
        m_view.grabWindow();
        QVERIFY(drawn(far));
        const QVariantMap inView = placeAt(point);
        QCOMPARE(inView.value(QStringLiteral("block")).toInt(), 40);
        QVERIFY(inView.value(QStringLiteral("position")).toInt() > 0);
        QCOMPARE(farAway, inView);
        m_markdown->setY(0);
    }
};

QTEST_MAIN(MarkdownViewTest)
#include "tst_markdown_view.moc"
