/*
 * Feeds encoded bodies to BodyInflater in pieces of different sizes and checks the plain bytes,
 * the size of the pieces that come out and the kind of failure for bad input. The bodies are made
 * in memory with GzipWriter, so no server takes part. inflateInPieces() keeps the order of calls
 * the cases rely on: setInput() with some bytes, next() until it gives nothing more, and finish()
 * once after the last input.
 */
#include "component_data/data_source/remote/body_inflater.h"
#include "core/gzip_writer.h"
#include "framework/failure.h"

#include <QTest>

using devserver::GzipWriter;

namespace {

// Everything the inflater gives for `body` fed in pieces of `pieceSize`; checks each piece's
// size on the way.
QByteArray inflateInPieces(const QByteArray& encoding, const QByteArray& body, qsizetype pieceSize,
                           qsizetype* largest = nullptr) {
    BodyInflater inflater(encoding);
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += pieceSize) {
        // Held in a variable so that the bytes stay alive through all the next() calls below, not
        // just during setInput().
        const QByteArray input = body.mid(at, pieceSize);
        inflater.setInput(input);
        // An empty piece means that this input is used up; more input may follow.
        for (QByteArrayView piece = inflater.next(); !piece.isEmpty(); piece = inflater.next()) {
            if (largest)
                *largest = std::max(*largest, piece.size());
            out.append(piece);
        }
    }
    // Only here is it known that no more input comes, so a body that stops too early can be told
    // from one still arriving.
    inflater.finish();
    return out;
}

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

} // namespace

class BodyInflaterTest : public QObject {
    Q_OBJECT

private slots:
    void inflatesWhateverTheCuts_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("plain");
        QByteArray text;
        // The running number makes each line different, and the multi-byte characters let small
        // cuts fall inside a character.
        for (int i = 0; i < 2000; ++i)
            text += "{\"data\":{\"text\":\"你好" + QByteArray::number(i) + "\"}}\n";
        const std::string plain = text.toStdString();
        QTest::newRow("identity") << QByteArray() << text << text;
        QTest::newRow("gzip") << QByteArray("gzip") << bytes(GzipWriter::compress(plain)) << text;
        QTest::newRow("x-gzip, upper case")
            << QByteArray(" X-GZIP ") << bytes(GzipWriter::compress(plain)) << text;
        QTest::newRow("deflate (zlib wrapper)")
            << QByteArray("deflate") << bytes(GzipWriter::compress(plain, true)) << text;
        // Some servers compress each flush as a gzip member of its own.
        QTest::newRow("two gzip members") << QByteArray("gzip")
                                          << bytes(GzipWriter::compress(plain.substr(0, 1000)) +
                                                   GzipWriter::compress(plain.substr(1000)))
                                          << text;
        // One writer flushed every 999 bytes gives a single gzip stream with many flush points,
        // unlike the two separate members above.
        GzipWriter flushed;
        std::string pieces;
        for (std::size_t at = 0; at < plain.size(); at += 999)
            pieces += flushed.piece(plain.substr(at, 999));
        pieces += flushed.end();
        QTest::newRow("flushed as it is written") << QByteArray("gzip") << bytes(pieces) << text;
    }
    void inflatesWhateverTheCuts() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, plain);
        // One byte at a time cuts through the gzip header and trailer as well as the data; the
        // last size gives the body in one go.
        for (const qsizetype pieceSize :
             {qsizetype(1), qsizetype(13), qsizetype(4096), body.size()})
            QCOMPARE(inflateInPieces(encoding, body, pieceSize), plain);
    }

    // A few bytes that inflate to a great many come out one bounded piece at a time.
    void bombComesOutInBoundedPieces() {
        const std::string zeros(64 * 1024 * 1024, '\0');
        const QByteArray bomb = bytes(GzipWriter::compress(zeros));
        // Makes sure the body really is a bomb: 64 MiB must have shrunk to less than about 328
        // KiB.
        QVERIFY(bomb.size() * 200 < qsizetype(zeros.size()));
        qsizetype largest = 0;
        QCOMPARE(inflateInPieces("gzip", bomb, bomb.size(), &largest).size(),
                 qsizetype(zeros.size()));
        // Equality shows both that the bound is kept and that pieces are filled up to it.
        QCOMPARE(largest, BodyInflater::pieceBytes);
    }

    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // "format" or "cut"
        const std::string whole = GzipWriter::compress(std::string(5000, 'a') + "end");
        QTest::newRow("not gzip at all")
            << QByteArray("gzip") << QByteArray("plain text") << "format";
        // Eight bytes are replaced by eight others, so the length stays right and only the content
        // is damaged.
        QTest::newRow("corrupt in the middle")
            << QByteArray("gzip") << bytes(whole.substr(0, 12) + "garbage!" + whole.substr(20))
            << "format";
        // A gzip trailer has eight bytes; dropping six leaves the compressed data complete and
        // cuts only the trailer.
        QTest::newRow("cut before its end")
            << QByteArray("gzip") << bytes(whole.substr(0, whole.size() - 6)) << "cut";
        QTest::newRow("trailing bytes after the end")
            << QByteArray("gzip") << bytes(whole + "junk") << "format";
        QTest::newRow("an encoding never asked for")
            << QByteArray("br") << QByteArray("x") << "format";
    }
    // Bytes that make no sense must give a FormatFailure, and a body that ends early a connection
    // error, as for a dropped connection. Each handler compares its own kind with the row, so the
    // wrong type fails too.
    void refusesWhatItCannotRead() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        try {
            inflateInPieces(encoding, body, 7);
            QFAIL("no failure");
        } catch (const FormatFailure&) {
            QCOMPARE(failure, QStringLiteral("format"));
        } catch (const HttpFailure& cut) {
            QCOMPARE(failure, QStringLiteral("cut"));
            QCOMPARE(int(cut.kind), int(HttpFailure::Kind::ConnectionError));
        }
    }
};

QTEST_GUILESS_MAIN(BodyInflaterTest)
#include "tst_body_inflater.moc"
