/*
 * Runs a development server inside the test process and talks to it over HTTP on the loopback
 * address. Requests go through one client, and send() turns each result into a Reply. The log
 * lines and the clock offset are shared with the server's callbacks, so a test can read what the
 * server wrote. Logging in depends on this: it asks for a code and then finds it in the log.
 */
#include "server_harness.h"

#include <QBuffer>
#include <QImage>

#include <regex>
#include <sstream>

using devserver::Json;

// Gives 0 when the body is not a JSON object or has no error object, so 0 means that no error was
// reported.
int ServerHarness::Reply::errorCode() const {
    if (!json.is_object() || !json.contains("error") || !json["error"].is_object())
        return 0;
    return json["error"].value("code", 0);
}

std::string ServerHarness::Reply::errorMessage() const {
    // The message is tied to the code: an error object without a code, or with code 0, yields an
    // empty message.
    if (!errorCode())
        return {};
    return json["error"].value("message", std::string());
}

ServerHarness::ServerHarness(const Adjust& adjust, const std::string& dataDir)
    : m_offsetSeconds(std::make_shared<std::atomic<long long>>(0))
    , m_logMutex(std::make_shared<std::mutex>())
    , m_log(std::make_shared<std::vector<std::string>>()) {
    devserver::ServerOptions options;
    // Port 0 lets the system pick a free port, so harnesses running side by side do not collide.
    options.port = 0;
    options.paceMs = 0;
    options.dataDir = dataDir;
    options.logToStderr = false;
    // The callback owns shares of the mutex and the list, and locks because the server may log
    // from its own threads while a test reads.
    options.logSink = [mutex = m_logMutex, log = m_log](const std::string& line) {
        std::lock_guard lock(*mutex);
        log->push_back(line);
    };
    // Real time plus the offset: an offset of 3600 puts the server one hour ahead without any
    // waiting.
    options.clock = [offset = m_offsetSeconds] {
        return std::chrono::system_clock::now() + std::chrono::seconds(offset->load());
    };
    // Runs after the defaults, so a test can replace any of them. Replacing the log sink leaves
    // smsCodeFor() with nothing to read.
    if (adjust)
        adjust(options);
    m_server = std::make_unique<devserver::DevServer>(std::move(options));
    // Has to come before the client is made, because the client needs the port chosen at start.
    m_server->start();
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
    m_client->set_read_timeout(std::chrono::seconds(20));
}

ServerHarness::~ServerHarness() {
    m_server->stop();
}

ServerHarness::Reply ServerHarness::get(const std::string& path, const httplib::Params& params,
                                        const std::string& token) {
    return send(m_client->Get(path, params, headers(token)));
}

ServerHarness::Reply ServerHarness::post(const std::string& path, const Json& body,
                                         const std::string& token) {
    return postRaw(path, body.dump(), "application/json", token);
}

ServerHarness::Reply ServerHarness::postRaw(const std::string& path, const std::string& body,
                                            const std::string& contentType,
                                            const std::string& token) {
    return send(m_client->Post(path, headers(token), body, contentType));
}

ServerHarness::Reply ServerHarness::upload(const std::string& path, const std::string& bytes,
                                           const std::string& token) {
    const httplib::MultipartFormDataItems items{{"image", bytes, "picture.png", "image/png"}};
    return send(m_client->Post(path, headers(token), items));
}

// Goes through the whole log and keeps the last match, so after several requests the newest code
// is returned; with no match the result is empty.
std::string ServerHarness::smsCodeFor(const std::string& mobile) const {
    const std::regex pattern("SMS code for " + mobile + ": ([0-9]{6})");
    std::string code;
    for (const std::string& line : logLines()) {
        std::smatch match;
        if (std::regex_search(line, match, pattern))
            code = match[1];
    }
    return code;
}

ServerHarness::Login ServerHarness::login(const std::string& mobile) {
    // The code must be requested first, since the login request below reads it from the log. A
    // reply without data gives an empty Login.
    post(api("/auth/send-login-code"), Json{{"mobile", mobile}});
    const Reply reply =
        post(api("/auth/login"), Json{{"mobile", mobile}, {"code", smsCodeFor(mobile)}});
    if (!reply.json.is_object() || !reply.json.contains("data"))
        return {};
    const Json& data = reply.json["data"];
    return {data.value("access_token", std::string()), data.value("type", std::string())};
}

std::vector<std::string> ServerHarness::logLines() const {
    std::lock_guard lock(*m_logMutex);
    // Copies under the lock, so the caller can go through the lines while the server keeps
    // logging.
    return *m_log;
}

ServerHarness::Reply ServerHarness::send(const httplib::Result& result) {
    Reply reply;
    // Without an HTTP response, the Reply keeps its default values.
    if (!result)
        return reply;
    reply.status = result->status;
    reply.raw = result->body;
    reply.contentType = result->get_header_value("Content-Type");
    // Parsing with exceptions turned off: a body that is not JSON gives a discarded value, for
    // which is_object() is false.
    reply.json = Json::parse(reply.raw, nullptr, false);
    return reply;
}

httplib::Headers ServerHarness::headers(const std::string& token) const {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is how a request without a login
    // is made.
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    return headers;
}

std::vector<Json> jsonLines(const std::string& body) {
    std::vector<Json> lines;
    std::istringstream stream(body);
    std::string line;
    // A line that is not JSON is kept as a discarded value, so the result has one entry per line;
    // a final line break adds none.
    while (std::getline(stream, line))
        lines.push_back(Json::parse(line, nullptr, false));
    return lines;
}

// Encodes a small one-colour picture in memory, so uploads have real PNG data without a file on
// disk.
std::string pngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
