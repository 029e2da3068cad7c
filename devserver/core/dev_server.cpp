/*
 * Assembles the development server and runs it on a background thread. start() opens the data
 * directory and the log, builds the stores and the answer source, registers the routes, binds the
 * socket and then launches the listening thread. The order matters: the stores keep their files in
 * the data directory, the routes are handed the finished services, and the origin is known only
 * once the port is bound. stop() raises the shared stop signal, stops the HTTP server and joins
 * the thread. All state sits in one Parts object, whose member order also fixes the order of
 * destruction.
 */
#include "core/dev_server.h"

#include "accounts/account_store.h"
#include "accounts/auth_routes.h"
#include "accounts/sms_codes.h"
#include "accounts/user_routes.h"
#include "answers/answer_routes.h"
#include "answers/demo_model.h"
#include "answers/openai_forwarder.h"
#include "content/catalogue_routes.h"
#include "content/feedback_store.h"
#include "content/public_routes.h"
#include "core/endpoint_router.h"
#include "core/server_log.h"
#include "core/service_context.h"
#include "core/stop_signal.h"
#include "crash/crash_report_store.h"
#include "crash/crash_routes.h"
#include "media/static_routes.h"
#include "media/upload_store.h"

#include <httplib.h>

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>
#include <thread>

namespace devserver {

namespace {
// Streams hold a worker thread each for as long as they run.
constexpr std::size_t workerThreads = 32;
// httplib refuses a larger request body with status 413.
constexpr std::size_t maxRequestBytes = 16 * 1024 * 1024;

std::string joined(const std::string& directory, const char* name) {
    return QDir(QString::fromStdString(directory))
        .filePath(QString::fromLatin1(name))
        .toStdString();
}
} // namespace

// Members are destroyed from the bottom up, so the options, the log and the stop signal outlive
// the services that are given them, and a temporary data directory is removed only after the
// stores are gone.
struct DevServer::Parts {
    explicit Parts(ServerOptions given)
        : options(std::move(given))
        , log(options.logToStderr, options.logSink) {
        // Filled in before buildServices() hands the clock to the accounts, the SMS codes and the
        // context, so none of them receives an empty function.
        if (!options.clock)
            options.clock = [] { return std::chrono::system_clock::now(); };
    }

    ServerOptions options;
    ServerLog log;
    StopSignal stopping;
    // Set only when no data directory was given; its destructor deletes the directory with its
    // contents.
    std::unique_ptr<QTemporaryDir> temporaryDir;
    std::string dataDir;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<SmsCodes> smsCodes;
    std::unique_ptr<UploadStore> uploads;
    std::unique_ptr<FeedbackStore> feedback;
    std::unique_ptr<CrashReportStore> crashReports;
    std::unique_ptr<AnswerSource> answers;
    std::unique_ptr<ServiceContext> context;
    // Declared after the services, so it is destroyed (and its workers joined) before them.
    httplib::Server server;
    std::unique_ptr<EndpointRouter> router;
    std::thread thread;
    // 0 until start() binds, then the bound port, or -1 after a failed bind.
    int port = 0;
    // True from a successful start() until stop(); repeated calls of either return early because
    // of it.
    bool started = false;

    void openDataDir();
    void buildServices();
    void addRoutes();
};

void DevServer::Parts::openDataDir() {
    if (options.dataDir.empty()) {
        // Qt replaces the trailing XXXXXX with random characters, so servers running side by side
        // get separate directories.
        temporaryDir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                       QStringLiteral("/mirelo-devserver-XXXXXX"));
        if (!temporaryDir->isValid())
            throw std::runtime_error("cannot create a temporary data directory");
        dataDir = temporaryDir->path().toStdString();
    } else {
        // Made absolute, so a later change of the working directory does not move the files.
        // mkpath() also creates missing parents and succeeds when the directory exists.
        dataDir = QDir(QString::fromStdString(options.dataDir)).absolutePath().toStdString();
        if (!QDir().mkpath(QString::fromStdString(dataDir)))
            throw std::runtime_error("cannot create the data directory " + dataDir);
    }
    // Comes last because opening the file creates it but not the directory around it.
    if (!log.openFile(joined(dataDir, "devserver.log")))
        throw std::runtime_error("cannot write the log in " + dataDir);
}

void DevServer::Parts::buildServices() {
    accounts = std::make_unique<AccountStore>(joined(dataDir, "state.json"), options.tokenLifetime,
                                              options.clock);
    // Finishes before the socket is bound, so no request can arrive ahead of it.
    accounts->load();
    smsCodes = std::make_unique<SmsCodes>(options.clock, options.fixedSmsCode);
    uploads = std::make_unique<UploadStore>(joined(dataDir, "uploads"));
    feedback = std::make_unique<FeedbackStore>(joined(dataDir, "feedback.jsonl"));
    crashReports = std::make_unique<CrashReportStore>(joined(dataDir, "crash_reports"));
    // The forwarder setting alone decides where answers come from. Both sources get the stop
    // signal, which stop() raises to end streams in progress.
    if (options.forwarder) {
        answers = std::make_unique<OpenAiForwarder>(*options.forwarder, log, stopping);
    } else {
        answers = std::make_unique<DemoModel>(std::chrono::milliseconds(options.paceMs), stopping);
    }
    // Dereferences the services, so they must all have been created by now.
    context = std::make_unique<ServiceContext>(ServiceContext{options, log, *accounts, *smsCodes,
                                                              *uploads, *feedback, *answers,
                                                              stopping, options.clock});
}

void DevServer::Parts::addRoutes() {
    // httplib calls this when it begins to listen and deletes the returned pool itself, hence the
    // bare new.
    server.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    server.set_payload_max_length(maxRequestBytes);
    router = std::make_unique<EndpointRouter>(server, options.apiPrefix, *accounts, log);
    addAuthRoutes(*router, *context);
    addUserRoutes(*router, *context);
    addCatalogueRoutes(*router);
    addPublicRoutes(*router, *context);
    addAnswerRoutes(*router, *context);
    // Registered on the server directly, so these routes do not pass through the router's token
    // check or enter its table of known paths.
    addCrashRoutes(server, options.apiPrefix, options.crashReportKey, *crashReports, log);
    router->installFallbacks();
    addStaticRoutes(server, *uploads);
}

DevServer::DevServer(ServerOptions options)
    : m(std::make_unique<Parts>(std::move(options))) {}

DevServer::~DevServer() {
    stop();
}

int DevServer::start() {
    if (m->started)
        return m->port;
    m->openDataDir();
    m->buildServices();
    m->addRoutes();

    const ServerOptions& options = m->options;
    // Port 0 lets the system pick a free port, which bind_to_any_port() returns. A fixed port that
    // cannot be bound becomes -1, so the one check below covers both cases.
    if (options.port == 0) {
        m->port = m->server.bind_to_any_port(options.host);
    } else if (m->server.bind_to_port(options.host, options.port)) {
        m->port = options.port;
    } else {
        m->port = -1;
    }
    if (m->port <= 0)
        throw std::runtime_error("cannot listen on " + options.host + ":" +
                                 std::to_string(options.port) +
                                 " (address in use or not available)");
    // Has to follow the bind, since with port 0 the origin would otherwise end in ":0", and
    // precede the thread, so the first request already finds it.
    m->router->setOwnOrigin(origin());
    // The socket listens from here on, so clients may connect before the thread runs.
    m->thread = std::thread([this] { m->server.listen_after_bind(); });
    m->started = true;

    m->log.info("data directory: " + m->dataDir);
    m->log.info("API under " + origin() + options.apiPrefix + ", pages under " + origin() +
                "/static/");
    if (options.forwarder) {
        // The key itself is never written anywhere; only where it came from.
        m->log.info("answers from " + options.forwarder->baseUrl + " (model " +
                    options.forwarder->model + ", API key: " + options.forwarder->apiKeySource +
                    ")");
    } else {
        m->log.info("answers from the offline demo model, " + std::to_string(options.paceMs) +
                    " ms between lines");
    }
    if (options.chatNeedsLogin)
        m->log.info("chat and creation need login");
    return m->port;
}

void DevServer::stop() {
    if (!m->started)
        return;
    m->started = false;
    // Raised before the join because listen_after_bind() returns only when its workers have
    // finished; a stream that did not see the signal would hold up the join.
    m->stopping.raise();
    m->server.stop();
    if (m->thread.joinable())
        m->thread.join();
    m->log.info("stopped");
}

int DevServer::port() const {
    return m->port;
}

std::string DevServer::origin() const {
    const std::string& host = m->options.host;
    // An IPv6 host contains colons itself and needs brackets to set it apart from the port: "::1"
    // with port 8080 becomes "[::1]:8080".
    const bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(m->port);
}

std::string DevServer::dataDir() const {
    return m->dataDir;
}

ServerLog& DevServer::log() {
    return m->log;
}

} // namespace devserver
