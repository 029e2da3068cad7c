#include "module_core/chat/markdown_row_feed.h"

#include <QSignalSpy>
#include <QtTest>

// A row as a view's delegate sees it: one property per role.
class FakeRow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text NOTIFY textChanged)
    Q_PROPERTY(QString time MEMBER time NOTIFY timeChanged)

public:
    QString text, time;

signals:
    void textChanged();
    void timeChanged();
};

class MarkdownRowFeedTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheRowsText();
    void anotherRoleOrRowIsNotFed();
};

void MarkdownRowFeedTest::followsTheRowsText() {
    FakeRow row;
    row.text = QStringLiteral("# One");
    MarkdownBlocksModel blocks;
    MarkdownRowFeed feed;
    feed.setRow(&row);
    feed.setBlocks(&blocks); // given after the row: it gets the text there is
    QCOMPARE(blocks.markdown(), QStringLiteral("# One"));
    QCOMPARE(feed.length(), 5);

    row.text = QStringLiteral("# One\n\ntwo");
    emit row.textChanged();
    QCOMPARE(blocks.markdown(), QStringLiteral("# One\n\ntwo"));
    QCOMPARE(feed.text(), QStringLiteral("# One\n\ntwo"));
}

void MarkdownRowFeedTest::anotherRoleOrRowIsNotFed() {
    FakeRow first, second;
    first.text = QStringLiteral("first");
    second.text = QStringLiteral("second");
    MarkdownBlocksModel blocks;
    MarkdownRowFeed feed;
    feed.setBlocks(&blocks);
    feed.setRow(&first);
    QSignalSpy fed(&blocks, &MarkdownBlocksModel::markdownChanged);

    first.time = QStringLiteral("12:00");
    emit first.timeChanged(); // not the text: nothing is parsed again
    QCOMPARE(fed.size(), 0);

    feed.setRow(&second); // a row handed over: the old one is no longer followed
    first.text = QStringLiteral("first, later");
    emit first.textChanged();
    QCOMPARE(blocks.markdown(), QStringLiteral("second"));

    feed.setRole(QStringLiteral("missing")); // a row without that role shows nothing
    QCOMPARE(blocks.markdown(), QString());
    QCOMPARE(feed.length(), 0);
}

QTEST_MAIN(MarkdownRowFeedTest)
#include "tst_markdown_row_feed.moc"
