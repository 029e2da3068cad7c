/*
 * Sends real HTTP requests through Requester to loopback servers and checks what was sent, what
 * came back and how failures are told. Most routes are fixed in initTestCase(); the streaming
 * route plays a script that each case fills in under a mutex, because the handlers run on server
 * threads. readStream() collects the records of a stream together with its failure, and
 * failureKind() turns that failure into a short text that tables can hold. The service address,
 * the token and the announced length are shared by the cases, so whoever changes one must see that
 * it is put back.
 */
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/remote/requester.h"
#include "component_data/data_source/remote/service_json.h"
#include "core/gzip_writer.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/persist/value_store.h"
#include "scripted_server.h"

#include <QCoro/QCoroTimer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <atomic>
#include <fstream>
#include <sys/resource.h>

using namespace std::chrono_literals;

using devserver::GzipWriter;

namespace {

// What the streaming route sends: chunks with a pause before each, then a clean end or a cut.
struct StreamScript {
    int status = 200;
    // A chunk is what is written at once; it may hold part of a line or several lines.
    std::vector<std::string> chunks;
    std::chrono::milliseconds pause{0};
    // A cut leaves the chunked body without its closing mark, so the client can tell it from a
    // finished one.
    bool cutAtEnd = false;
};

// Passes the data through unchanged, so the cases see exactly what the requester took out of the
// envelope.
Decoder<Json> asJson = [](const Json& j) { return j; };

// Reads a whole stream; returns the records' "text" fields and the failure, if any.
struct StreamOutcome {
    // Filled up to the moment of the failure, so a case can check which records arrived before it.
    QStringList texts;
    std::exception_ptr failure;
};

// Cancels after `cancelAfter` records; the default of -1 equals no list size, so it does not
// cancel. The path is taken by value because a coroutine may outlive a temporary passed to it by
// reference.
QCoro::Task<StreamOutcome> readStream(QPointer<CancelToken> cancel = {}, int cancelAfter = -1,
                                      QString path = QStringLiteral("/stream")) {
    StreamOutcome out;
    try {
        // The spaces around "hi" are there to be trimmed: the cases expect the server to receive
        // "hi".
        auto stream = Requester::instance().postAsStream<Json>(std::move(path), asJson, cancel,
                                                               {{"text", " hi "}});
        auto it = co_await stream.begin();
        while (it != stream.end()) {
            out.texts << QString::fromStdString((*it).value("text", ""));
            // The cancelling happens between two records, so the step to the next one is where the
            // failure is thrown.
            if (out.texts.size() == cancelAfter && cancel)
                cancel->cancel();
            co_await ++it;
        }
    } catch (...) {
        // Kept instead of passed on, since throwing would lose the records already read.
        out.failure = std::current_exception();
    }
    co_return out;
}

// Gives texts such as "biz 403" or "http K S", where K is the number of the failure kind and S the
// HTTP status. S is 0 when the failure carries no status, as for a refused connection.
QString failureKind(const std::exception_ptr& e) {
    if (!e)
        return QStringLiteral("none");
    try {
        std::rethrow_exception(e);
    } catch (const BizException& b) {
        return "biz " + b.code;
    } catch (const HttpFailure& h) {
        return QStringLiteral("http %1 %2").arg(int(h.kind)).arg(h.status.value_or(0));
    } catch (const FormatFailure&) {
        return QStringLiteral("format");
    } catch (const HttpProtocolFailure&) {
        return QStringLiteral("protocol");
    } catch (...) {
        return QStringLiteral("other");
    }
}

// Makes one line as the service streams it: line("你") gives {"data":{"text":"你"}} and a line
// break.
std::string line(const char* text) {
    return Json{{"data", {{"text", text}}}}.dump() + "\n";
}

// The answer a compressing server streams: each line the whole text so far, as the service sends.
std::string growingText(int lines) {
    // Built from the start on each call, so the text for n+1 begins with the whole text for n.
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "第" + std::to_string(i) + "段：这是一段用来测试很长的回答的文字，一直往下写。\n";
    return text;
}

constexpr int growingLines = 900; // about 33 MB of text inflated, each line up to 75 KB

// The second number in statm is the resident size in pages, hence the multiplication by the page
// size.
qsizetype residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return qsizetype(resident) * qsizetype(sysconf(_SC_PAGESIZE));
}

// Linux gives ru_maxrss in KiB. It is the highest value since the process began, so it also
// catches a peak that was over before the call.
qsizetype peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qsizetype(usage.ru_maxrss) * 1024;
}

} // namespace

// The test thread sends the requests while the route handlers run on server threads. What both
// sides touch is therefore atomic, guarded by a mutex, or set up before the servers start.
class RequesterTest : public QObject {
    Q_OBJECT

    ScriptedServer m_server;
    ScriptedServer m_elsewhere; // another origin: the same host on another port
    // Counted on the other server's thread and read by the test; it must stay 0 as long as no
    // redirect leaves the origin.
    std::atomic<int> m_elsewhereHits = 0;
    MemoryValueStore m_values;
    StreamScript m_script;
    std::size_t m_announcedLength = 0; // sent as Content-Length instead of chunking, when set
    // Guards m_script and m_announcedLength, which cases write while the server may still be
    // serving an earlier request.
    std::mutex m_scriptMutex;
    // Set by a handler whose write fails, which is how a case learns that the client closed the
    // connection.
    std::atomic<bool> m_clientWentAway = false;
    // Read through the token source set in initTestCase(), so changing it here takes effect with
    // the next request.
    std::optional<QString> m_token;
    int m_expired = 0;

private slots:
    // All routes are in place before either server starts, so none is added while a server thread
    // looks them up.
    void initTestCase() {
        auto& routes = m_server.routes();
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            m_server.remember(req);
            res.set_content(R"({"data":{"ok":true}})", "application/json");
        };
        routes.Get("/api/echo", echo);
        routes.Post("/api/echo", echo);
        // The status is taken from the path: /status/404 answers 404 with an empty JSON object.
        routes.Get("/api/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("{}", "application/json");
        });
        // The HTTP status stays 200 here; the expired login is told only inside the body.
        routes.Get("/api/expired", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"error":{"code":403,"message":"登录已过期"}})", "application/json");
        });
        routes.Post("/api/stream", [this](const httplib::Request& req, httplib::Response& res) {
            m_server.remember(req);
            StreamScript script;
            std::size_t announcedLength = 0;
            {
                // The handler works on its own copy, so the lock is not held while it sleeps and
                // sends, and a later case can set a new script without changing an answer under
                // way.
                std::lock_guard lock(m_scriptMutex);
                script = m_script;
                announcedLength = m_announcedLength;
            }
            res.status = script.status;
            if (announcedLength > 0) {
                std::string body;
                for (const std::string& chunk : script.chunks)
                    body += chunk;
                // Everything there is, then the connection drops short of the announced length.
                res.set_content_provider(announcedLength, "text/event-stream",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The first call writes the whole body; on the next
                                             // one the offset has reached its end, and returning
                                             // false drops the connection with bytes still owed.
                                             if (offset < body.size())
                                                 sink.write(body.data() + offset,
                                                            body.size() - offset);
                                             return offset < body.size();
                                         });
                return;
            }
            // The provider is called repeatedly after the handler has returned, so its position
            // lives on the heap, shared by the copies of the lambda.
            auto sent = std::make_shared<std::size_t>(0);
            res.set_chunked_content_provider(
                "text/event-stream", [this, script, sent](size_t, httplib::DataSink& sink) {
                    // Each call sends one chunk; the call after the last one either ends the body
                    // properly or cuts it.
                    if (*sent == script.chunks.size()) {
                        if (script.cutAtEnd)
                            return false;
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(script.pause);
                    const std::string& chunk = script.chunks[(*sent)++];
                    // A write can still succeed just after the client has closed, so the
                    // connection is asked as well.
                    if (!sink.write(chunk.data(), chunk.size()) || !sink.is_writable()) {
                        m_clientWentAway = true;
                        return false;
                    }
                    return true;
                });
        });
        // Compressed answers: each piece deflated as it is sent, as a compressing proxy does.
        routes.Post("/api/gzip/stream/([a-z-]+)", [this](const httplib::Request& req,
                                                         httplib::Response& res) {
            m_server.remember(req);
            // The last part of the path picks the answer; any other name than "endless-line" gives
            // the growing text.
            const bool endless = req.matches[1] == "endless-line";
            // One writer serves all the calls, so the pieces together form a single gzip stream.
            auto writer = std::make_shared<GzipWriter>();
            auto sent = std::make_shared<int>(0);
            res.set_header("Content-Encoding", "gzip");
            res.set_chunked_content_provider(
                "text/event-stream",
                [this, endless, writer, sent](size_t, httplib::DataSink& sink) {
                    std::string plain;
                    bool last = false;
                    if (endless) { // one line that never ends, 1 GiB and more inflated
                        // Only the first piece opens the line. Each piece adds 1 MiB of text, so
                        // 1024 of them make 1 GiB without a line break.
                        plain = *sent == 0 ? std::string("{\"data\":{\"text\":\"") : std::string();
                        plain += std::string(1 << 20, 'x');
                        last = ++*sent == 1024;
                    } else {
                        // The counter goes up before its use, so the lines run from 1 to
                        // growingLines and the last one holds the complete text.
                        const std::string text = growingText(++*sent);
                        plain = Json{{"data", {{"id", "long"}, {"text", text}}}}.dump() + "\n";
                        last = *sent == growingLines;
                    }
                    // The last piece also closes the gzip stream; the others are flushed so that
                    // the client can inflate them at once.
                    const std::string piece = last ? writer->end(plain) : writer->piece(plain);
                    if (!sink.write(piece.data(), piece.size())) {
                        m_clientWentAway = true;
                        return false;
                    }
                    if (last)
                        sink.done();
                    return true;
                });
        });
        // An envelope of N MiB of text, compressed, or as it is after a "-" (the content type is
        // one the server library does not compress by itself).
        routes.Get("/api/gzip/envelope/(-?)(\\d+)",
                   [](const httplib::Request& req, httplib::Response& res) {
                       // The size comes from the path: 12 becomes 12 << 20, or 12,582,912 bytes of
                       // text. A "-" before the number selects the uncompressed answer.
                       const std::size_t mib = std::stoul(req.matches[2]);
                       const std::string body =
                           "{\"data\":{\"text\":\"" + std::string(mib << 20, 'y') + "\"}}";
                       if (req.matches[1] == "-") {
                           res.set_content(body, "application/vnd.test+json");
                           return;
                       }
                       res.set_header("Content-Encoding", "gzip");
                       res.set_content(GzipWriter::compress(body), "application/vnd.test+json");
                   });
        // Redirects: the status and the address to go to are in the path.
        auto redirect = [this](const httplib::Request& req, httplib::Response& res) {
            // The second group takes the rest of the path, so redirects can be chained:
            // /redirect/307/redirect/307/echo leads to /api/redirect/307/echo, which leads to
            // /api/echo.
            const std::string target = req.matches[2];
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", target == "elsewhere"
                                           ? m_elsewhere.baseUrl().toStdString() + "/echo"
                                           : "/api/" + target);
        };
        routes.Get("/api/redirect/(\\d+)/(.+)", redirect);
        routes.Post("/api/redirect/(\\d+)/(.+)", redirect);
        auto elsewhere = [this](const httplib::Request& req, httplib::Response& res) {
            m_elsewhere.remember(req);
            ++m_elsewhereHits;
            res.set_content(R"({"data":{"ok":true}})", "application/json");
        };
        m_elsewhere.routes().Get("/api/echo", elsewhere);
        m_elsewhere.routes().Post("/api/echo", elsewhere);
        m_elsewhere.start();
        m_server.start();
        // The port is fixed when the server object is made, and start() returns once the server
        // runs, so requests can go out from here on.
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        ValueStore::setCurrent(&m_values);
        Requester::instance().setAccessTokenSource([this] { return m_token; });
        Requester::instance().setUserExpiredCallback([this] { ++m_expired; });
    }

    // An announced length takes precedence over the chunked answer, so one left behind would
    // change the next streaming case. The script itself is set anew by each case that uses it.
    void cleanup() {
        std::lock_guard lock(m_scriptMutex);
        m_announcedLength = 0;
    }

    // The handlers use members declared after the servers, which are destroyed before them;
    // stopping here ends the server threads while those members still exist.
    void cleanupTestCase() {
        m_server.stop();
        m_elsewhere.stop();
    }

    void headersCarryIdentityLanguageAndToken() {
        // Without a stored language the header is expected to fall back to "zh", and without a
        // token there must be no Authorization header at all.
        m_values.remove(QStringLiteral("UserBLoC/locale"));
        m_token.reset();
        awaitTask(Requester::instance().getAsSingle<Json>(QStringLiteral("/echo"), asJson));
        httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.get_header_value("X-CLIENT-ID"), std::string("unknown"));
        QCOMPARE(seen.get_header_value("X-PLATFORM"), std::string("linux"));
        QCOMPARE(seen.get_header_value("X-LOCALE"), std::string("zh"));
        QCOMPARE(seen.get_header_value("Content-Type"), std::string("application/json"));
        QVERIFY(!seen.has_header("Authorization"));

        // The interceptors read the language and the token when each request starts.
        m_values.write(QStringLiteral("UserBLoC/locale"), "en");
        m_token = QStringLiteral("tok-123");
        awaitTask(Requester::instance().getAsSingle<Json>(QStringLiteral("/echo"), asJson));
        seen = m_server.lastRequest();
        QCOMPARE(seen.get_header_value("X-LOCALE"), std::string("en"));
        QCOMPARE(seen.get_header_value("Authorization"), std::string("Bearer tok-123"));
        // Takes the token away again so that later requests go out without it.
        m_token.reset();
    }

    // The same cleaning applies to a query and to a JSON body: strings lose their outer spaces and
    // null entries are left out, while a number is kept and reads "5" in the query.
    void parametersAreTrimmedAndNullsDropped() {
        awaitTask(Requester::instance().getAsList<Json>(
            QStringLiteral("/echo"), asJson, {{"a", "  x  "}, {"b", nullptr}, {"n", 5}}));
        httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.get_param_value("a"), std::string("x"));
        QCOMPARE(seen.get_param_value("n"), std::string("5"));
        QVERIFY(!seen.has_param("b"));

        awaitTask(Requester::instance().postAsBean(QStringLiteral("/echo"),
                                                   {{"a", " y "}, {"b", nullptr}}));
        // The parsed body is compared, so spacing does not matter and a leftover null entry would
        // show.
        QVERIFY(Json::parse(m_server.lastRequest().body) == (Json{{"a", "y"}}));
    }

    // Form fields are treated differently from other parameters: a null is sent as an empty field,
    // and outer spaces are kept.
    void formDataKeepsNullFieldsAndSendsFiles() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("PNGDATA");
        // Closing writes the content to disk so that the requester can read it; the file itself
        // stays until the object is destroyed.
        file.close();
        awaitTask(Requester::instance().postFormAsBean(
            QStringLiteral("/echo"),
            {{QStringLiteral("image"), FilePart{file.fileName(), std::nullopt}},
             {QStringLiteral("note"), Json(nullptr)},
             {QStringLiteral("text"), Json(" keep ")}}));
        const httplib::Request seen = m_server.lastRequest();
        QVERIFY(seen.has_file("note"));
        QCOMPARE(seen.get_file_value("note").content, std::string(""));
        QCOMPARE(seen.get_file_value("text").content, std::string(" keep "));
        QCOMPARE(seen.get_file_value("image").content, std::string("PNGDATA"));
        // No file name was given with the part, so the name of the file on disk is sent, without
        // its directory.
        QCOMPARE(QString::fromStdString(seen.get_file_value("image").filename),
                 QFileInfo(file.fileName()).fileName());
    }

    void httpFailuresAreTold_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::newRow("404")
            << "/status/404"
            << QStringLiteral("http %1 404").arg(int(HttpFailure::Kind::BadResponse));
        QTest::newRow("502")
            << "/status/502"
            << QStringLiteral("http %1 502").arg(int(HttpFailure::Kind::BadResponse));
        // The body is "{}", with neither data nor an error in it, and that counts as a success.
        QTest::newRow("body that is no JSON object") << "/status/200"
                                                     << "none";
    }
    void httpFailuresAreTold() {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        std::exception_ptr failure;
        try {
            awaitTask(Requester::instance().getAsSingle<Json>(path, asJson));
        } catch (...) {
            failure = std::current_exception();
        }
        QCOMPARE(failureKind(failure), kind);
    }

    // Nothing is expected to listen on port 1, so connecting fails before there is any HTTP
    // status, and the failure shows 0 in its place.
    void refusedConnectionIsAConnectionError() {
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"),
                                     QStringLiteral("http://127.0.0.1:1/api"));
        std::exception_ptr failure;
        try {
            awaitTask(Requester::instance().getAsSingle<Json>(QStringLiteral("/echo"), asJson));
        } catch (...) {
            failure = std::current_exception();
        }
        // Put back before the comparison, because a failed comparison returns at once and would
        // leave the wrong address to the later cases.
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        QCOMPARE(failureKind(failure),
                 QStringLiteral("http %1 0").arg(int(HttpFailure::Kind::ConnectionError)));
    }

    // A proxy refusing an upload over its size limit answers 413 before the service sees it.
    void uploadRefusedAsTooLargeSaysSo() {
        ScriptedServer strict;
        // The limit is 1 KiB and the picture has 64 KiB, so the server library answers 413 itself
        // and the route below is not reached.
        strict.routes().set_payload_max_length(1024);
        strict.routes().Post("/api/public/upload-image",
                             [](const httplib::Request&, httplib::Response& res) {
                                 res.set_content(R"({"data":{"url":"x"}})", "application/json");
                             });
        strict.start();
        QTemporaryFile picture;
        QVERIFY(picture.open());
        picture.write(QByteArray(64 * 1024, 'p'));
        picture.close();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), strict.baseUrl());
        std::exception_ptr failure;
        try {
            awaitTask(Requester::instance().postFormAsBean(
                QStringLiteral("/public/upload-image"),
                {{QStringLiteral("image"), FilePart{picture.fileName(), std::nullopt}}}));
        } catch (...) {
            failure = std::current_exception();
        }
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
        QCOMPARE(failureKind(failure),
                 QStringLiteral("http %1 413").arg(int(HttpFailure::Kind::BadResponse)));
        // The message shown to the user must say that the upload was too large, not merely that a
        // request failed.
        QCOMPARE(toastTextFor(failure, false).text,
                 QStringLiteral("上传的内容太大，服务拒绝接收 413"));
    }

    // The code 403 comes inside an answer with HTTP status 200, so it is told as a business
    // failure, and the callback has to run exactly once for it.
    void expiredLoginCallsTheReactionOnce() {
        m_expired = 0;
        std::exception_ptr failure;
        try {
            awaitTask(Requester::instance().getAsSingle<Json>(QStringLiteral("/expired"), asJson));
        } catch (...) {
            failure = std::current_exception();
        }
        QCOMPARE(failureKind(failure), QStringLiteral("biz 403"));
        QCOMPARE(m_expired, 1);
    }

    // A proxy compressing the stream: each line repeats the answer so far, so the body inflates
    // far past anything a ratio check would let through. Every line arrives, the last one whole.
    void compressedStreamArrivesWhole() {
        // Counts the text of all lines, to prove that a large amount was really inflated.
        std::size_t inflated = 0;
        // Does not use readStream(), which would keep all the texts, over 30 MB, where only the
        // last is compared. The lambda lives until awaitTask() returns, so its captured reference
        // stays valid while the coroutine runs.
        const auto outcome = awaitTask([&inflated]() -> QCoro::Task<StreamOutcome> {
            StreamOutcome out;
            try {
                auto stream = Requester::instance().postAsStream<Json>(
                    QStringLiteral("/gzip/stream/growing"), asJson, {}, {});
                auto it = co_await stream.begin();
                while (it != stream.end()) {
                    const std::string text = (*it).value("text", "");
                    inflated += text.size();
                    out.texts = QStringList{QString::fromStdString(text)}; // the last one
                    co_await ++it;
                }
            } catch (...) {
                out.failure = std::current_exception();
            }
            co_return out;
        }());
        QCOMPARE(failureKind(outcome.failure), QStringLiteral("none"));
        QCOMPARE(outcome.texts, QStringList{QString::fromStdString(growingText(growingLines))});
        QVERIFY2(inflated > 30'000'000, qPrintable(QString::number(inflated)));
        // The requester has to ask for gzip by itself; the case sets no header.
        QCOMPARE(m_server.lastRequest().get_header_value("Accept-Encoding"), std::string("gzip"));
    }

    // One line that never ends, inflating to a gigabyte from a megabyte on the wire: the stream
    // fails with a sentence once the line passes its limit, and memory stays bounded.
    void compressedEndlessLineFailsWithinBoundedMemory() {
        m_clientWentAway = false;
        // Taken before the stream begins. The later value is a peak, so memory that was used and
        // freed in between still counts.
        const qsizetype before = residentBytes();
        const StreamOutcome out =
            awaitTask(readStream({}, -1, QStringLiteral("/gzip/stream/endless-line")));
        const qsizetype grown = peakResidentBytes() - before;
        // Holding the inflated gigabyte, or a good part of it, would go far beyond this bound.
        QVERIFY2(grown < 200 * 1024 * 1024,
                 qPrintable(QStringLiteral("grew by %1 MiB").arg(grown / (1024 * 1024))));
        // The line has no end, so no record may be made from what had arrived.
        QVERIFY(out.texts.isEmpty());
        try {
            std::rethrow_exception(out.failure);
        } catch (const TextFailure& failure) {
            // The failure's own sentence is what the user gets to see, and it names the limit that
            // was passed.
            QCOMPARE(toastTextFor(out.failure, false).text, failure.text());
            QVERIFY2(failure.text().contains(QStringLiteral("一行超过 16 MiB")),
                     qPrintable(failure.text()));
        } catch (...) {
            QFAIL(qPrintable(failureText(out.failure)));
        }
        // The server notices the closed connection only when a write fails, so this has to wait.
        QTRY_VERIFY_WITH_TIMEOUT(m_clientWentAway.load(), 5000); // the request was stopped
    }

    // Envelopes are one document: kept whole up to a limit, whatever their compression ratio.
    void largeEnvelopes_data() {
        // A negative size asks for the uncompressed answer: -64 gives the path /gzip/envelope/-64,
        // where the "-" is read as a mark and 64 as the size.
        QTest::addColumn<int>("mib");
        QTest::addColumn<bool>("fits");
        QTest::newRow("12 MiB at a ratio near 1000") << 12 << true;
        QTest::newRow("64 MiB") << 64 << false;
        QTest::newRow("64 MiB as it is, not compressed") << -64 << false;
    }
    void largeEnvelopes() {
        QFETCH(int, mib);
        QFETCH(bool, fits);
        try {
            const Json data = awaitTask(Requester::instance().getAsSingle<Json>(
                QStringLiteral("/gzip/envelope/%1").arg(mib), asJson));
            // Coming this far means that no failure was thrown, which is right only for the row
            // that fits.
            QVERIFY(fits);
            QCOMPARE(qsizetype(data.value("text", "").size()), qsizetype(std::abs(mib)) << 20);
        } catch (const TextFailure& failure) {
            QVERIFY2(!fits, qPrintable(failure.text()));
            QVERIFY2(failure.text().contains(QStringLiteral("过大")), qPrintable(failure.text()));
        }
    }

    void streams_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QStringList>("texts");
        // Holds a text from failureKind(), or "failed" where any failure will do.
        QTest::addColumn<QString>("failure");

        const QByteArray a = QByteArray::fromStdString(line("你"));
        const QByteArray b = QByteArray::fromStdString(line("你好"));
        QTest::newRow("whole lines")
            << 200 << QList<QByteArray>{a, b} << false << QStringList{"你", "你好"} << "none";
        QTest::newRow("leading empty lines") << 200 << QList<QByteArray>{"\n\r\n", a, b} << false
                                             << QStringList{"你", "你好"} << "none";
        QList<QByteArray> bytes;
        // Cuts between all bytes, so inside the multi-byte characters and before each line break
        // too.
        for (char c : a + b)
            bytes << QByteArray(1, c);
        QTest::newRow("one byte at a time")
            << 200 << bytes << false << QStringList{"你", "你好"} << "none";
        // The last line lacks its break but is complete JSON, so it still counts as a record.
        QTest::newRow("no final line break") << 200 << QList<QByteArray>{a, b.chopped(1)} << false
                                             << QStringList{"你", "你好"} << "none";
        QTest::newRow("empty line after content is skipped")
            << 200 << QList<QByteArray>{a, "\n", b} << false << QStringList{"你", "你好"} << "none";
        // Three ways for a line to be unusable: broken JSON, a list where an object is expected,
        // and plain text. After a first good line they cost only themselves.
        QTest::newRow("malformed lines in the middle are skipped")
            << 200 << QList<QByteArray>{a, "{\"data\":\n", "[1]\n", "无\n", b} << false
            << QStringList{"你", "你好"} << "none";
        QTest::newRow("unreadable record in the middle is skipped")
            << 200
            << QList<QByteArray>{a,
                                 R"({"data":[1,2]})"
                                 "\n",
                                 b}
            << false << QStringList{"你", "你好"} << "none";
        // Five bytes, {"dat, are no complete JSON. At the end of the body that is taken as a
        // broken connection, not as a line to skip.
        QTest::newRow("last line broken off without its line end")
            << 200 << QList<QByteArray>{a, b.left(5)} << false << QStringList{"你"}
            << QStringLiteral("http %1 0").arg(int(HttpFailure::Kind::ConnectionError));
        // An error sent by the service ends the stream, unlike an unreadable line, and the records
        // before it stay delivered.
        QTest::newRow("expired login inside a line")
            << 200
            << QList<QByteArray>{a, R"({"error":{"code":403,"message":"x"}})"
                                    "\n"}
            << false << QStringList{"你"} << "biz 403";
        // These two bytes are not valid UTF-8. This fails the stream even after a good line, where
        // broken JSON would be skipped.
        QTest::newRow("malformed utf-8")
            << 200 << QList<QByteArray>{a, "\xC0\xAF\n"} << false << QStringList{"你"} << "format";
        // The same list is skipped in the middle of a stream; as the first line it shows that the
        // answer is no record stream at all.
        QTest::newRow("line that is not an object")
            << 200 << QList<QByteArray>{"[1]\n"} << false << QStringList{} << "format";
        // One MiB is far above a usual line but below the limit of 16 MiB, so it has to come
        // through whole.
        QTest::newRow("very long line")
            << 200
            << QList<QByteArray>{QByteArray::fromStdString(line(std::string(1 << 20, 'x').c_str()))}
            << false << QStringList{QString(1 << 20, u'x')} << "none";
        // The body holds a valid line, yet none of it may come out as a record when the status is
        // an error.
        QTest::newRow("server error status")
            << 500 << QList<QByteArray>{a} << false << QStringList{}
            << QStringLiteral("http %1 500").arg(int(HttpFailure::Kind::BadResponse));
        QTest::newRow("cut in the middle of the body")
            << 200 << QList<QByteArray>{a, b.left(5)} << true << QStringList{"你"} << "failed";
    }
    void streams() {
        QFETCH(int, status);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(bool, cut);
        QFETCH(QStringList, texts);
        QFETCH(QString, failure);
        m_expired = 0;
        {
            std::lock_guard lock(m_scriptMutex);
            m_script = {status, {}, 0ms, cut};
            for (const QByteArray& c : chunks)
                m_script.chunks.push_back(c.toStdString());
        }
        const StreamOutcome out = awaitTask(readStream());
        QCOMPARE(out.texts, texts);
        if (failure == QLatin1String("failed"))
            QVERIFY(out.failure);
        else
            QCOMPARE(failureKind(out.failure), failure);
        QCOMPARE(m_expired, 0); // streamed lines never call the expired-login reaction
        // Compares what the server received with the " hi " that readStream() sent, so trimming is
        // checked for streams as well.
        QVERIFY(Json::parse(m_server.lastRequest().body) == (Json{{"text", "hi"}}));
        QCOMPARE(m_server.lastRequest().get_header_value("Accept"),
                 std::string("text/event-stream"));
    }

    // Bytes that keep coming without a line end do not keep a stream alive: the idle time-out
    // counts from the last whole line.
    void lineThatTricklesInTimesOut() {
        {
            std::lock_guard lock(m_scriptMutex);
            // Each pause is 30 ms, well below the time-out of 400 ms, while the 60 single bytes
            // take about 1.8 seconds. Only a time-out that ignores these bytes can end the stream.
            m_script = {200, {line("你"), "{\"data\":{\"text\":\""}, 30ms, false};
            for (int i = 0; i < 60; ++i)
                m_script.chunks.push_back("x");
        }
        Requester::instance().overrideStreamIdleTimeoutForTest(400ms);
        const StreamOutcome out = awaitTask(readStream());
        // Put back before the checks, which return early when they fail.
        Requester::instance().overrideStreamIdleTimeoutForTest(Requester::streamIdleTimeout);
        QCOMPARE(out.texts, QStringList{"你"});
        // The status is 200 because the head of the answer had arrived before the time-out.
        QCOMPARE(failureKind(out.failure),
                 QStringLiteral("http %1 200").arg(int(HttpFailure::Kind::ReceiveTimeout)));
    }

    // A line nested deeper than any record could be is refused as a malformed line is: in the
    // middle of a stream it is skipped with a warning naming the bound and the later lines
    // still arrive; as the first line it fails the stream with that bound. Nothing crashes.
    void deepLineIsRefusedLikeAMalformedOne_data() {
        QTest::addColumn<QByteArray>("deep");
        QTest::addColumn<bool>("first");
        const QByteArray open(100'000, '['), close(100'000, ']');
        // The brackets all match, so the line is valid JSON and can be refused only for its depth.
        // The objects built below are balanced in the same way.
        const QByteArray lists = "{\"a\":" + open + close + ",\"b\":0}\n";
        QByteArray objects = "{\"data\":";
        for (int i = 0; i < 100'000; ++i)
            objects += "{\"a\":";
        objects += "0" + QByteArray(100'000, '}') + "}\n";
        for (const bool first : {false, true}) {
            const char* where = first ? "first line" : "middle line";
            QTest::addRow("100,000 lists, %s", where) << lists << first;
            QTest::addRow("100,000 objects under data, %s", where) << objects << first;
        }
    }
    void deepLineIsRefusedLikeAMalformedOne() {
        QFETCH(QByteArray, deep);
        QFETCH(bool, first);
        // Streams a bad line between two good ones, or ahead of them, so that an ordinary
        // malformed line and a deep one can be compared under equal conditions.
        const auto streamWith = [this, first](const QByteArray& bad) {
            {
                std::lock_guard lock(m_scriptMutex);
                m_script = {200, {line("你"), bad.toStdString(), line("你好")}, 0ms, false};
                if (first)
                    std::swap(m_script.chunks[0], m_script.chunks[1]);
            }
            return awaitTask(readStream());
        };
        // Run first to get the outcome to compare with. Its own warning has a different text and
        // must not be mistaken for the one announced below.
        const StreamOutcome malformed = streamWith("{\"data\":\n");
        const QString bound = QString::number(maxServiceJsonDepth);
        // The message has to be announced before it is given; Qt Test also fails the case if it
        // does not come.
        if (!first)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression("跳过 JSON 嵌套超过 " + bound + " 层的流数据行"));
        const StreamOutcome refused = streamWith(deep);
        QCOMPARE(refused.texts, malformed.texts);
        QCOMPARE(failureKind(refused.failure), failureKind(malformed.failure));
        // In the middle the stream goes on, so there is no failure to look into; both good lines
        // must be there.
        if (!first) {
            QCOMPARE(refused.texts, (QStringList{"你", "你好"}));
            return;
        }
        try {
            std::rethrow_exception(refused.failure);
        } catch (const FormatFailure& failure) {
            QVERIFY2(failure.text().contains(bound), qPrintable(failure.text()));
        }
    }

    // The network layer does not always notice a body cut short of its Content-Length; the
    // requester counts the bytes itself.
    void bodyShorterThanItsLengthFails() {
        const std::string a = line("你");
        const std::string b = line("你好");
        // Repeated because the network layer notices the missing bytes only sometimes; one good
        // run would prove little.
        for (int run = 0; run < 20; ++run) {
            {
                std::lock_guard lock(m_scriptMutex);
                m_script = {200, {a, b}, 0ms, false};
                // Promises 40 bytes more than the two lines have. cleanup() sets it back to 0.
                m_announcedLength = a.size() + b.size() + 40;
            }
            const StreamOutcome out = awaitTask(readStream());
            // Both lines arrived whole, so they are delivered before the failure is told.
            QCOMPARE(out.texts, (QStringList{"你", "你好"}));
            QCOMPARE(failureKind(out.failure),
                     QStringLiteral("http %1 200").arg(int(HttpFailure::Kind::ConnectionError)));
        }
    }

    // Redirects are followed only within the service's origin, so the token never leaves it.
    void redirects_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("outcome"); // "ok" or the failure
        // A redirect that is not followed is told as a bad response with the redirect's own
        // status.
        QTest::newRow("307 to another origin")
            << true << "/redirect/307/elsewhere"
            << QStringLiteral("http %1 307").arg(int(HttpFailure::Kind::BadResponse));
        QTest::newRow("302 GET to another origin")
            << false << "/redirect/302/elsewhere"
            << QStringLiteral("http %1 302").arg(int(HttpFailure::Kind::BadResponse));
        QTest::newRow("307 POST within the origin") << true << "/redirect/307/echo"
                                                    << "ok";
        QTest::newRow("308 POST within the origin") << true << "/redirect/308/echo"
                                                    << "ok";
        QTest::newRow("302 GET within the origin") << false << "/redirect/302/echo"
                                                   << "ok";
        // A 303 asks for the next request to be a GET, which would drop the question, so it is
        // told as a failure and not followed.
        QTest::newRow("303 POST would lose its body")
            << true << "/redirect/303/echo"
            << QStringLiteral("http %1 303").arg(int(HttpFailure::Kind::BadResponse));
        // The chain has six redirects and does end at /echo; the 307 shows that the requester
        // gives up before it gets there.
        QTest::newRow("endless redirects")
            << false
            << "/redirect/307/redirect/307/redirect/307/redirect/307/redirect/307/"
               "redirect/307/echo"
            << QStringLiteral("http %1 307").arg(int(HttpFailure::Kind::BadResponse));
    }
    void redirects() {
        QFETCH(bool, post);
        QFETCH(QString, path);
        QFETCH(QString, outcome);
        // A token is set so that each row would really have something to give away.
        m_token = QStringLiteral("tok-secret");
        m_elsewhereHits = 0;
        std::exception_ptr failure;
        try {
            if (post)
                awaitTask(Requester::instance().postAsSingle<Json>(path, asJson, {{"text", "hi"}}));
            else
                awaitTask(Requester::instance().getAsSingle<Json>(path, asJson));
        } catch (...) {
            failure = std::current_exception();
        }
        m_token.reset();
        QCOMPARE(failure ? failureKind(failure) : QStringLiteral("ok"), outcome);
        // Checked for all rows: the other server must not even be contacted, with or without the
        // token.
        QCOMPARE(m_elsewhereHits.load(), 0);
        if (outcome != QLatin1String("ok"))
            return;
        // The redirect route does not record its requests, so this is the one that reached /echo
        // after the redirect. It must have kept the method, the token and, for a POST, the body.
        const httplib::Request seen = m_server.lastRequest();
        QCOMPARE(seen.method, std::string(post ? "POST" : "GET"));
        QCOMPARE(seen.get_header_value("Authorization"), std::string("Bearer tok-secret"));
        if (post)
            QVERIFY(Json::parse(seen.body) == (Json{{"text", "hi"}}));
    }

    // A 307 inside the origin re-sends the question and its answer streams in whole, every time.
    void streamFollowsARedirectWithinTheOrigin() {
        const std::string a = line("你");
        const std::string b = line("你好");
        {
            std::lock_guard lock(m_scriptMutex);
            m_script = {200, {a, b}, 0ms, false};
        }
        // The script stays the same for all ten runs, as each request copies it and keeps its own
        // position.
        for (int run = 0; run < 10; ++run) {
            const StreamOutcome out =
                awaitTask(readStream({}, -1, QStringLiteral("/redirect/307/stream")));
            QCOMPARE(failureKind(out.failure), QStringLiteral("none"));
            QCOMPARE(out.texts, (QStringList{"你", "你好"}));
            QVERIFY(Json::parse(m_server.lastRequest().body) == (Json{{"text", "hi"}}));
        }
    }

    void cancellingEndsTheStreamAndTheRequest() {
        {
            std::lock_guard lock(m_scriptMutex);
            // Forty chunks at 50 ms each last about two seconds, so the server is still sending
            // when the reader cancels after two records.
            m_script = {200, {}, 50ms, false};
            for (int i = 0; i < 40; ++i)
                m_script.chunks.push_back(line("tick"));
        }
        m_clientWentAway = false;
        CancelToken token;
        const StreamOutcome out = awaitTask(readStream(&token, 2));
        QCOMPARE(out.texts.size(), 2);
        // The status 200 shows that the answer had begun; the kind tells a cancelled stream from a
        // broken one.
        QCOMPARE(failureKind(out.failure),
                 QStringLiteral("http %1 200").arg(int(HttpFailure::Kind::Cancel)));
        // Ending the reading is not enough: the connection has to be closed too, and the server
        // sees that at one of its next writes.
        QTRY_VERIFY_WITH_TIMEOUT(m_clientWentAway.load(), 3000);
    }

    // Here no cancel token is involved; destroying the stream alone must end the request.
    void abandonedStreamClosesTheConnection() {
        {
            std::lock_guard lock(m_scriptMutex);
            m_script = {200, {}, 50ms, false};
            for (int i = 0; i < 40; ++i)
                m_script.chunks.push_back(line("tick"));
        }
        m_clientWentAway = false;
        const bool gotOne = awaitTask([]() -> QCoro::Task<bool> {
            auto stream =
                Requester::instance().postAsStream<Json>(QStringLiteral("/stream"), asJson, {}, {});
            auto it = co_await stream.begin();
            // The result is worked out first; then the coroutine ends and destroys the iterator
            // and the stream while the server is still sending.
            co_return it != stream.end();
        }()); // the reader stops after one record and lets the stream go
        QVERIFY(gotOne);
        QTRY_VERIFY_WITH_TIMEOUT(m_clientWentAway.load(), 3000);
    }
};

QTEST_GUILESS_MAIN(RequesterTest)
#include "tst_requester.moc"
