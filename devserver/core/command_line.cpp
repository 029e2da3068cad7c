/*
 * Turns the program's arguments into ServerOptions, or into a text that says why not.
 * QCommandLineParser first splits the arguments by the options declared here; then the values are
 * checked one after another and copied over. The first check that fails returns at once and drops
 * what was filled in so far. Environment variables are read through the function the caller passes
 * in, and only when a model endpoint is configured without a key file.
 */
#include "core/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <limits>

namespace devserver {

namespace {
// Becomes the description part of the help text, so its line breaks are seen by the user as they
// stand here.
const char* const description =
    R"(Mirelo development service: the program's endpoint table on a local address.

Answers come from an offline demo model unless --openai-base-url and --model name an
OpenAI-compatible chat-completions endpoint. Questions starting with /help, /echo, /long,
/error or /expired make the demo model show its special answers.
SMS codes are written to the log (standard error and devserver.log in the data directory).
The first line on standard output is "listening on http://HOST:PORT".)";

// The result for arguments that are refused: no options, the number 2 and the reason. Help also
// comes without options, but with 0, so callers can tell the two apart.
CommandLine failure(const QString& message) {
    return {std::nullopt, 2, "mirelo-devserver: " + message.toStdString()};
}

// Both bounds are inclusive. Text that is not wholly a decimal number or does not fit an int gives
// none, as does a value out of range: with 0 to 65535, "8080" gives 8080, while "80x" and "70000"
// give none.
std::optional<int> number(const QString& text, int minimum, int maximum) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}
} // namespace

// Expects the program name as the first argument, as QCommandLineParser skips it. Nothing is
// printed here and the process is not ended; both are left to the caller.
CommandLine parseCommandLine(const QStringList& arguments,
                             const std::function<std::string(const std::string&)>& environment) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Address to bind (default 127.0.0.1)."),
                                  QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("Port to bind; 0 picks a free one (default 8765)."),
        QStringLiteral("PORT"), QStringLiteral("8765"));
    const QCommandLineOption prefix(
        QStringLiteral("api-prefix"),
        QStringLiteral("Path the endpoints are served under (default /api)."),
        QStringLiteral("PATH"), QStringLiteral("/api"));
    // Has no default value, so the parser returns an empty text when the option is not given.
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Where users, tokens, uploads and the log are kept (default: a fresh "
                       "temporary directory, removed at exit)."),
        QStringLiteral("DIR"));
    const QCommandLineOption pace(
        QStringLiteral("pace-ms"),
        QStringLiteral("Pause between streamed lines of the demo model (default 25)."),
        QStringLiteral("MS"), QStringLiteral("25"));
    const QCommandLineOption baseUrl(
        QStringLiteral("openai-base-url"),
        QStringLiteral("OpenAI-compatible API root, e.g. https://api.openai.com/v1."),
        QStringLiteral("URL"));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Model name for --openai-base-url."),
                                   QStringLiteral("NAME"));
    const QCommandLineOption keyEnv(
        QStringLiteral("api-key-env"),
        QStringLiteral("Environment variable holding the API key (default OPENAI_API_KEY)."),
        QStringLiteral("NAME"), QStringLiteral("OPENAI_API_KEY"));
    const QCommandLineOption keyFile(
        QStringLiteral("api-key-file"),
        QStringLiteral("File holding the API key (wins over the environment)."),
        QStringLiteral("FILE"));
    const QCommandLineOption smsCode(
        QStringLiteral("sms-code"),
        QStringLiteral("Hand out this six-digit code instead of random ones."),
        QStringLiteral("CODE"));
    // 2592000 seconds are 30 * 24 * 3600. Defaults are texts like any given value and pass through
    // the same checks below.
    const QCommandLineOption tokenTtl(
        QStringLiteral("token-ttl"),
        QStringLiteral("Lifetime of login tokens in seconds (default 30 days)."),
        QStringLiteral("SECONDS"), QStringLiteral("2592000"));
    const QCommandLineOption chatLogin(
        QStringLiteral("chat-needs-login"),
        QStringLiteral("Refuse chat and creation without a valid token (code 403)."));
    const QCommandLineOption gzipStreams(
        QStringLiteral("gzip-streams"),
        QStringLiteral("Compress streamed answers with gzip for clients that ask for it, each "
                       "line flushed, as a compressing proxy does."));
    const QCommandLineOption latest(
        QStringLiteral("latest-version"),
        QStringLiteral("Newest version; older clients are offered an upgrade (default 1.0.0)."),
        QStringLiteral("VERSION"), QStringLiteral("1.0.0"));
    const QCommandLineOption forced(QStringLiteral("force-upgrade"),
                                    QStringLiteral("Make the upgrade offer a forced one."));
    const QCommandLineOption crashKey(
        QStringLiteral("crash-report-key"),
        QStringLiteral("Take crash reports only with this public key (32 hex digits)."),
        QStringLiteral("KEY"));
    // An option must be added before parse() runs, here or in the second call below; otherwise
    // parse() refuses it as unknown.
    parser.addOptions({help, host, port, prefix, dataDir, pace, baseUrl, model, keyEnv, keyFile,
                       smsCode, tokenTtl, chatLogin, latest, forced, crashKey});

    // The upgrade offer's link.
    const QCommandLineOption upgradeLinkKind(
        QStringLiteral("upgrade-link-kind"),
        QStringLiteral("Link kind of the upgrade offer: 0 a package or store entry, 1 a web "
                       "page (default: 0 for Android, 1 for the others)."),
        QStringLiteral("KIND"));
    const QCommandLineOption upgradeLink(
        QStringLiteral("upgrade-link"),
        QStringLiteral("Link of the upgrade offer (default: a package on this service for "
                       "Android, its download page for the others)."),
        QStringLiteral("URL"));
    parser.addOptions({upgradeLinkKind, upgradeLink, gzipStreams});

    // Uses parse() rather than process(), which would print the error and exit the program by
    // itself.
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    // No option-free arguments are taken, so a stray word such as a port without "--port" is
    // reported instead of being ignored.
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument ") +
                       parser.positionalArguments().first());
    // Comes after the parse and before the value checks: "--help --port x" shows the help, while
    // "--help" beside an unknown option reports that option.
    if (parser.isSet(help))
        return {std::nullopt, 0, parser.helpText().toStdString()};

    ServerOptions options;
    options.host = parser.value(host).toStdString();
    // 0 is within the range because it asks for a free port.
    const auto portNumber = number(parser.value(port), 0, 65535);
    if (!portNumber)
        return failure(QStringLiteral("--port must be a number from 0 to 65535"));
    options.port = *portNumber;

    QString apiPrefix = parser.value(prefix);
    // Brings the prefix into a form that endpoint paths can be appended to: "api/" and "/api" both
    // become "/api". A lone "/" becomes empty and stays so, which puts the endpoints at the root.
    while (apiPrefix.endsWith(QLatin1Char('/')))
        apiPrefix.chop(1);
    if (!apiPrefix.isEmpty() && !apiPrefix.startsWith(QLatin1Char('/')))
        apiPrefix.prepend(QLatin1Char('/'));
    options.apiPrefix = apiPrefix.toStdString();
    options.dataDir = parser.value(dataDir).toStdString();

    const auto paceMs = number(parser.value(pace), 0, 60000);
    if (!paceMs)
        return failure(QStringLiteral("--pace-ms must be a number from 0 to 60000"));
    options.paceMs = *paceMs;

    // The upper bound is the largest int, because number() works in int; 0 is refused, so a
    // lifetime is at least one second.
    const auto ttl = number(parser.value(tokenTtl), 1, std::numeric_limits<int>::max());
    if (!ttl)
        return failure(QStringLiteral("--token-ttl must be a positive number of seconds"));
    options.tokenLifetime = std::chrono::seconds(*ttl);

    // Checked only when given, so the field otherwise keeps its initial state. The code is copied
    // as text, not as a number, which preserves leading zeros as in "012345".
    if (parser.isSet(smsCode)) {
        if (!QRegularExpression(QStringLiteral("^[0-9]{6}$"))
                 .match(parser.value(smsCode))
                 .hasMatch())
            return failure(QStringLiteral("--sms-code must be six digits"));
        options.fixedSmsCode = parser.value(smsCode).toStdString();
    }
    options.chatNeedsLogin = parser.isSet(chatLogin);
    options.gzipStreams = parser.isSet(gzipStreams);
    options.latestVersion = parser.value(latest).toStdString();
    options.forceUpgrade = parser.isSet(forced);
    // Without the option the kind stays as ServerOptions sets it up. Giving the parser a default
    // here would hide that nobody chose a kind, and the kind depends on the client's platform.
    if (parser.isSet(upgradeLinkKind)) {
        const auto kind = number(parser.value(upgradeLinkKind), 0, 1);
        if (!kind)
            return failure(QStringLiteral("--upgrade-link-kind must be 0 or 1"));
        options.upgradeLinkKind = *kind;
    }
    // Empty when the option is not given, which stands for the link that fits the client's
    // platform.
    options.upgradeLink = parser.value(upgradeLink).toStdString();
    if (parser.isSet(crashKey)) {
        if (!QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                 .match(parser.value(crashKey))
                 .hasMatch())
            return failure(QStringLiteral("--crash-report-key must be 32 hexadecimal digits"));
        options.crashReportKey = parser.value(crashKey).toStdString();
    }

    // The two isSet() results differ when exactly one option is given, and that is refused. With
    // neither, the forwarder is not filled in; with both, it is set up below.
    if (parser.isSet(baseUrl) != parser.isSet(model))
        return failure(QStringLiteral("--openai-base-url and --model go together"));
    // The key options are looked at only in here. Without a model endpoint, "--api-key-file" is
    // accepted but the file is not opened.
    if (parser.isSet(baseUrl)) {
        ForwarderOptions forwarder;
        forwarder.baseUrl = parser.value(baseUrl).toStdString();
        forwarder.model = parser.value(model).toStdString();
        // A given key file decides alone: if it cannot be read, the start is refused rather than
        // falling back to the environment.
        if (parser.isSet(keyFile)) {
            QFile file(parser.value(keyFile));
            if (!file.open(QIODevice::ReadOnly))
                return failure(QStringLiteral("cannot read the API key file ") +
                               parser.value(keyFile));
            // Trimming drops the line break that editors leave at the end of a file; it must not
            // end up in the Authorization header.
            forwarder.apiKey = QString::fromUtf8(file.readAll()).trimmed().toStdString();
            forwarder.apiKeySource = "file " + parser.value(keyFile).toStdString();
        } else {
            const std::string variable = parser.value(keyEnv).toStdString();
            forwarder.apiKey =
                QString::fromStdString(environment(variable)).trimmed().toStdString();
            // Names where the key was looked for, never the key. The forwarder quotes this text to
            // the client when the endpoint answers 401 or 403.
            forwarder.apiKeySource = "environment variable " + variable;
        }
        // A missing key is no error, as an endpoint may work without one. The word "none" must
        // stay the same as in OpenAiForwarder::answer, which compares with it to say that no key
        // was given. It also covers a key file that holds only white space.
        if (forwarder.apiKey.empty())
            forwarder.apiKeySource = "none";
        options.forwarder = std::move(forwarder);
    }
    return {std::move(options), 0, {}};
}

} // namespace devserver
