/*
 * Checks that StreamLineDecoder turns a byte stream into the same lines however the stream is cut
 * into chunks, and that bad input fails without losing the lines before it. A test builds one
 * decoder per stream, feeds it the chunks in order and calls finish() at the end, since a last
 * line without a break only comes out there. decodeInPieces() does this for given cuts, and the
 * data rows name the body and what is expected of it.
 */
#include "component_data/data_source/remote/stream_line_decoder.h"
#include "framework/failure.h"

#include <QTest>

namespace {

// Feeds `body` cut at the given byte positions and collects every line.
QStringList texts(const QList<QByteArray>& lines) {
    QStringList out;
    for (const QByteArray& line : lines)
        out << QString::fromUtf8(line);
    return out;
}

// Cuts are positions in the whole body, in rising order and within 0 to body.size(), since
// sliced() takes no negative length. Cut 2 of "a\nb\n" feeds "a\n" and then "b\n"; a cut at 0 or
// at the end feeds one empty chunk, so empty input is covered too.
QStringList decodeInPieces(const QByteArray& body, const QList<int>& cuts) {
    StreamLineDecoder decoder;
    QStringList lines;
    int from = 0;
    for (int cut : cuts) {
        lines += texts(decoder.feed(QByteArrayView(body).sliced(from, cut - from)));
        from = cut;
    }
    lines += texts(decoder.feed(QByteArrayView(body).sliced(from)));
    lines += texts(decoder.finish());
    return lines;
}

} // namespace

class StreamLineDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void splitsLines_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("cr") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("no final break") << QByteArray("a\nb") << QStringList{"a", "b"};
        // A LF, a CR LF and a CR, three empty lines ended in three ways, come before the first
        // text.
        QTest::newRow("leading empty lines dropped")
            << QByteArray("\n\r\n\ra\nb") << QStringList{"a", "b"};
        QTest::newRow("later empty lines kept")
            << QByteArray("a\n\nb\n") << QStringList{"a", "", "b"};
        QTest::newRow("chinese") << QByteArray("你好\n世界") << QStringList{"你好", "世界"};
        QTest::newRow("astral") << QByteArray("\xF0\x9F\x98\x80\n") << QStringList{"😀"};
        QTest::newRow("empty body") << QByteArray() << QStringList{};
    }
    void splitsLines() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, lines);
        QCOMPARE(decodeInPieces(body, {}), lines);
        // Any single cut gives the same lines: characters and CR LF pairs are joined across chunks.
        for (int cut = 0; cut <= body.size(); ++cut)
            QCOMPARE(decodeInPieces(body, {cut}), lines);
        // One byte at a time.
        QList<int> everyByte;
        // Starts at 1, as a cut at 0 would only add an empty chunk: a body of 4 bytes gets cuts 1,
        // 2 and 3.
        for (int i = 1; i < body.size(); ++i)
            everyByte << i;
        QCOMPARE(decodeInPieces(body, everyByte), lines);
    }

    void refusesMalformedUtf8_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("lone continuation") << QByteArray("a\x80\n");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF\n");
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF\n");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80\n");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80\n");
        QTest::newRow("invalid lead") << QByteArray("\xFF\n");
        // Two bytes of a three-byte character are no error while more may follow; only the end of
        // the stream shows that the third is not coming.
        QTest::newRow("cut-off character at the end") << QByteArray("ok\n\xE4\xBD");
        QTest::newRow("lead without continuation") << QByteArray("\xE4\x41\x42\n");
    }
    void refusesMalformedUtf8() {
        QFETCH(QByteArray, body);
        for (int cut = 0; cut <= body.size(); ++cut)
            QVERIFY_THROWS_EXCEPTION(FormatFailure, decodeInPieces(body, {cut}));
    }

    void linesBeforeABadByteStillArrive() {
        StreamLineDecoder decoder;
        // The chunk holding the bad byte still returns its two whole lines; the failure waits for
        // the next call. The decoder stays failed after that, so even the well-formed "three\n"
        // and finish() throw.
        QCOMPARE(texts(decoder.feed("one\ntwo\n\xFF\n")), (QStringList{"one", "two"}));
        QVERIFY_THROWS_EXCEPTION(FormatFailure, decoder.feed("three\n"));
        QVERIFY_THROWS_EXCEPTION(FormatFailure, decoder.finish());
    }

    // A line that never ends fails once it passes the limit, however it is cut, and the lines
    // before it still arrive; a line exactly at the limit is taken.
    void lineLongerThanTheLimitFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("fails");
        QTest::newRow("at the limit") << QByteArray("ok\n" + QByteArray(16, 'x') + "\n")
                                      << QStringList{"ok", QString(16, u'x')} << false;
        QTest::newRow("one byte past it, ended")
            << QByteArray("ok\n" + QByteArray(17, 'x') + "\n") << QStringList{"ok"} << true;
        QTest::newRow("never ended")
            << QByteArray("ok\n" + QByteArray(1000, 'x')) << QStringList{"ok"} << true;
    }
    void lineLongerThanTheLimitFails() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, before);
        QFETCH(bool, fails);
        // Chunks of 1 byte, of 7 and of the whole body let the limit be passed at the edge of a
        // chunk as well as inside one.
        for (const int piece : {1, 7, int(body.size())}) {
            StreamLineDecoder decoder(16);
            // Declared outside the try, so the lines that arrived before a throw can still be
            // compared.
            QStringList lines;
            bool failed = false;
            try {
                for (int at = 0; at < body.size(); at += piece)
                    lines += texts(decoder.feed(QByteArrayView(body).sliced(at).first(
                        std::min<qsizetype>(piece, body.size() - at))));
                lines += texts(decoder.finish());
            } catch (const TextFailure& failure) {
                failed = true;
                QVERIFY2(failure.text().contains(QStringLiteral("一行超过")),
                         qPrintable(failure.text()));
            }
            QCOMPARE(failed, fails);
            QCOMPARE(lines, before);
        }
    }
};

QTEST_GUILESS_MAIN(StreamLineDecoderTest)
#include "tst_stream_line_decoder.moc"
