#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// One run of the client as the command line asks for it, already checked: a command that is
// here has the right number and form of arguments.
struct Invocation {
    QString baseUrl; // empty: the built-in service address
    QString dataDir; // empty: the program's own data directory
    bool verbose = false;
    QString command;
    QStringList arguments; // the command's own, options taken out

    bool clearData = false;                      // logout --clear-data
    std::optional<qint64> sessionId{};           // chat --session, export --session
    QString format = QStringLiteral("md");       // export --format
    qint64 templateId = 0;                       // create
    QList<std::pair<QString, QString>> fields{}; // create FIELD=VALUE, in the given order
};

struct ParsedArguments {
    std::optional<Invocation> invocation{};
    bool help = false;
    QString error; // set on bad usage
};

// `arguments` as QCoreApplication::arguments() gives them (the program name first).
ParsedArguments parseArguments(const QStringList& arguments);

QString usageText();
