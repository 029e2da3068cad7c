/*
 * Turns the raw argument list into a checked invocation, a help request or an error text. Parsing
 * takes two passes: the first reads the options in front of the command and leaves what follows
 * alone, the second lets logout, chat and export read their own options from that rest. The number
 * of arguments is tested before their form, because the form checks index the first argument
 * directly. Errors travel as text, where empty means none, and the invocation is handed out only
 * when no step reported one.
 */
#include "cli_arguments.h"

#include "component_constant/resource/app_settings.h"
#include "module_core/share/chat_export.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

namespace {

// Argument limits of one command, counted after its own options are taken out: `export --session 5
// out.md` counts as one argument.
struct CommandShape {
    QLatin1StringView name;
    qsizetype minArguments;
    qsizetype maxArguments; // -1: no limit
};

// runCommand finds its handler by the same name, so a new command needs an entry in both tables.
// The minimum is also what lets a handler read arguments[0] without a check of its own.
constexpr CommandShape commandShapes[] = {
    {QLatin1StringView("send-code"), 1, 1}, {QLatin1StringView("login"), 2, 2},
    {QLatin1StringView("logout"), 0, 0},    {QLatin1StringView("get"), 1, 1},
    {QLatin1StringView("nickname"), 1, 1},  {QLatin1StringView("upload-avatar"), 1, 1},
    {QLatin1StringView("feedback"), 1, -1}, {QLatin1StringView("set-inviter"), 1, 1},
    {QLatin1StringView("chat"), 1, 1},      {QLatin1StringView("export"), 0, 1},
    {QLatin1StringView("create"), 1, -1},   {QLatin1StringView("send-test-report"), 0, 1},
};

// Must match the branches of get() in commands.cpp: a name found only here would pass the check,
// print nothing and still exit with 0.
const QStringList getTargets = {
    QStringLiteral("profile"),   QStringLiteral("prompts"), QStringLiteral("presets"),
    QStringLiteral("templates"), QStringLiteral("banner"),  QStringLiteral("inviter"),
    QStringLiteral("about"),     QStringLiteral("upgrade"),
};

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid; null means an unknown command.
const CommandShape* findShape(const QString& command) {
    for (const CommandShape& shape : commandShapes)
        if (command == shape.name)
            return &shape;
    return nullptr;
}

// The service address without trailing slashes (endpoint paths bring their own), or empty when
// it is not an http(s) address.
QString checkedBaseUrl(QString value) {
    while (value.endsWith(u'/'))
        value.chop(1);
    // Strict mode refuses a malformed address where the tolerant default would try to repair it.
    // The URL is used for checking only; the caller gets the trimmed text back.
    const QUrl url(value, QUrl::StrictMode);
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? value : QString();
}

// Accepts 0 and up. Empty text, `12a` and a number beyond 64 bits fail in the conversion; `-3`
// converts but is dropped by the sign test.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

// Only `logout`, `chat` and `export` have options of their own; every other command takes its
// arguments as given, so a text starting with "-" stays a text. Returns the usage error, if any.
QString takeCommandOptions(Invocation& invocation, const QStringList& rest) {
    const bool isLogout = invocation.command == QLatin1String("logout");
    const bool isExport = invocation.command == QLatin1String("export");
    if (!isLogout && !isExport && invocation.command != QLatin1String("chat")) {
        invocation.arguments = rest;
        return {};
    }
    QCommandLineParser parser;
    const QCommandLineOption clearData(QStringLiteral("clear-data"));
    const QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("ID"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    // Registering only the options that fit makes `logout --session 5` or `chat --format md` a
    // usage error. The isSet() calls below are guarded by command in the same way, so the parser
    // is asked only about options it was given.
    parser.addOption(isLogout ? clearData : session);
    if (isExport)
        parser.addOption(format);
    // The parser skips the first entry as a program name, so the command stands in for it; without
    // it the first real argument would be lost. Options may come after arguments here, as in
    // `export out.md --session 5`, and a chat text starting with a dash has to follow `--`.
    if (!parser.parse(QStringList{invocation.command} + rest))
        return parser.errorText();
    invocation.arguments = parser.positionalArguments();
    invocation.clearData = isLogout && parser.isSet(clearData);
    if (!isLogout && parser.isSet(session)) {
        // A repeated --session counts with its last value. An id that is no whole number ends in
        // an error, so it is never mistaken for a missing option, which for chat means a new
        // session.
        invocation.sessionId = wholeNumber(parser.value(session));
        if (!invocation.sessionId)
            return QStringLiteral("--session needs a session id (a whole number)");
    }
    if (isExport) {
        if (!invocation.sessionId)
            return QStringLiteral("export needs --session ID");
        if (parser.isSet(format))
            invocation.format = parser.value(format);
        // The default `md` goes through this check too, so runExport receives a name that
        // exportFormatNamed knows.
        if (!exportFormatNamed(invocation.format))
            return QStringLiteral("--format needs md or json, not: ") + invocation.format;
    }
    return {};
}

// Checks the arguments of commands that need a particular form. Returns the usage error, if any.
QString checkCommandArguments(Invocation& invocation) {
    const QString& command = invocation.command;
    // Reading arguments[0] relies on parseArguments having compared the count with the command's
    // minimum.
    if (command == QLatin1String("get") && !getTargets.contains(invocation.arguments[0]))
        return QStringLiteral("get needs one of: ") + getTargets.join(QStringLiteral(", "));
    if (command == QLatin1String("create")) {
        const auto id = wholeNumber(invocation.arguments[0]);
        if (!id)
            return QStringLiteral("create needs a template id (a whole number) first");
        invocation.templateId = *id;
        for (const QString& field : invocation.arguments.mid(1)) {
            const qsizetype equals = field.indexOf(u'=');
            // Catches both a missing sign (-1) and an empty name (0, as in `=x`).
            if (equals <= 0)
                return QStringLiteral("create takes fields as FIELD=VALUE, not: ") + field;
            // Only the first sign splits: `a=b=c` gives field `a` with value `b=c`, and `title=`
            // gives an empty value. Repeated names are all kept here; runCreate then lets the
            // later one win.
            invocation.fields.append({field.left(equals), field.mid(equals + 1)});
        }
    }
    return {};
}

} // namespace

// Each failed step returns at once with the error set and no invocation, which is how the caller
// tells bad usage from a run.
ParsedArguments parseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption baseUrl(QStringLiteral("base-url"), QString(), QStringLiteral("URL"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({baseUrl, dataDir, verbose, help});

    ParsedArguments parsed;
    // A parse error goes before help: an unknown option next to --help is still reported as an
    // error.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Tested before the command is looked for, so --help works alone. After a command it is no
    // longer seen here: `get --help` treats it as the thing to get and is refused.
    if (parser.isSet(help)) {
        parsed.help = true;
        return parsed;
    }
    Invocation invocation;
    invocation.verbose = parser.isSet(verbose);
    if (parser.isSet(baseUrl)) {
        invocation.baseUrl = checkedBaseUrl(parser.value(baseUrl));
        // An empty baseUrl stands for the built-in address, so a refused one must stop here or the
        // run would quietly go to the default service.
        if (invocation.baseUrl.isEmpty()) {
            parsed.error = QStringLiteral("--base-url needs an http or https address");
            return parsed;
        }
    }
    if (parser.isSet(dataDir)) {
        // Empty is refused for the same reason: it would mean the program's own data directory.
        if (parser.value(dataDir).isEmpty()) {
            parsed.error = QStringLiteral("--data-dir needs a directory");
            return parsed;
        }
        // A relative directory is resolved against the working directory at this moment.
        invocation.dataDir = QFileInfo(parser.value(dataDir)).absoluteFilePath();
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        parsed.error = QStringLiteral("missing command");
        return parsed;
    }
    invocation.command = positional.first();
    const CommandShape* shape = findShape(invocation.command);
    if (!shape) {
        parsed.error = QStringLiteral("unknown command: ") + invocation.command;
        return parsed;
    }
    parsed.error = takeCommandOptions(invocation, positional.mid(1));
    if (!parsed.error.isEmpty())
        return parsed;
    const qsizetype count = invocation.arguments.size();
    // A negative maximum switches the upper limit off. `chat how are you` has three arguments
    // against a maximum of one, so a text with spaces must be quoted.
    if (count < shape->minArguments || (shape->maxArguments >= 0 && count > shape->maxArguments)) {
        parsed.error = QStringLiteral("wrong number of arguments for ") + invocation.command;
        return parsed;
    }
    parsed.error = checkCommandArguments(invocation);
    if (parsed.error.isEmpty())
        parsed.invocation = std::move(invocation);
    return parsed;
}

QString usageText() {
    // %1 is the one place marker, filled with the default service address. Commands, get targets
    // and formats are written out by hand and have to follow the tables and checks above.
    return QStringLiteral(
               "Usage: mirelo-cli [--base-url URL] [--data-dir DIR] [--verbose] COMMAND ...\n"
               "\n"
               "A headless client of the Mirelo service, for scripting and diagnostics.\n"
               "\n"
               "Commands:\n"
               "  send-code PHONE              send a login code to PHONE\n"
               "  login PHONE CODE             log in and keep the login; prints \"login\" for an\n"
               "                               existing account, \"registered\" for a new one\n"
               "  logout [--clear-data]        forget the login; --clear-data also removes the\n"
               "                               sessions and everything the program keeps\n"
               "  get WHAT                     print records as JSON; WHAT is one of profile,\n"
               "                               prompts, presets, templates, banner, inviter,\n"
               "                               about, upgrade\n"
               "  nickname TEXT                change the nickname\n"
               "  upload-avatar FILE           make the picture FILE the avatar\n"
               "  feedback TEXT [IMAGE...]     send feedback, with pictures\n"
               "  set-inviter CODE             enter the invitation code of who invited you\n"
               "  chat [--session ID] TEXT     ask TEXT and print the answer as it grows;\n"
               "                               --session sends along that session's assistant\n"
               "                               and its messages of the last hour\n"
               "  export --session ID [--format md|json] [FILE]\n"
               "                               write the session as Markdown (default) or as\n"
               "                               JSON to FILE, or to standard output\n"
               "  create TEMPLATE_ID FIELD=VALUE...\n"
               "                               write with a template, printed as it grows\n"
               "  send-test-report [ADDRESS]   send a made-up crash report to ADDRESS\n"
               "                               (https://KEY@HOST/PROJECT, default: the\n"
               "                               program's own) and print its event id\n"
               "\n"
               "Options:\n"
               "  --base-url URL   the service up to its API root (default: %1)\n"
               "  --data-dir DIR   where the local store lives (default: the program's own)\n"
               "  --verbose        log everything, not only warnings and errors\n"
               "  -h, --help       show this text\n"
               "\n"
               "Results go to standard output; log lines and failures to standard error.\n"
               "Exit status: 0 done, 1 failed (the message the program would show), 2 bad usage.\n")
        .arg(AppSettings::serviceBaseUrl());
}
