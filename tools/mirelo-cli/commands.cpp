/*
 * Maps each command name to a coroutine that calls the service and prints what comes back.
 * Handlers index their arguments directly, relying on the counts and forms checked by
 * parseArguments. They catch nothing: a failure passes through runCommand to runInvocation, which
 * prints it and sets the exit status to 1. A handler's success line is therefore reached only when
 * the calls awaited before it did not throw.
 */
#include "commands.h"

#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "component_data/data_source/remote/image_uploads.h"
#include "framework/failure.h"

#include <QFileInfo>

namespace {

Api& api() {
    return Api::instance();
}

// What the program shows after a plain post succeeds: the service's message.
void printBean(const Bean& bean, CliOutput& output) {
    // A missing message and an empty one both print as `ok`, so a successful post never leaves a
    // blank line.
    const QString message = bean.displayMessage().value_or(QString());
    output.line(message.isEmpty() ? QStringLiteral("ok") : message);
}

// A picture to upload, checked first so that a wrong path gets a plain message.
FilePart pictureFile(const QString& path) {
    // A directory fails the isFile() test, so it gets the same message as a missing file.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw TextFailure(QStringLiteral("无法读取文件: ") + path);
    return FilePart{file.absoluteFilePath(), std::nullopt};
}

QCoro::Task<> sendCode(const Invocation& invocation, CliOutput& output) {
    // The answer carries the code; it is neither shown nor logged.
    co_await api().postAuthSendLoginCode(invocation.arguments[0]);
    output.line(QStringLiteral("code sent"));
}

QCoro::Task<> login(const Invocation& invocation, CliOutput& output) {
    const QString& phone = invocation.arguments[0];
    const QString& code = invocation.arguments[1];
    // The code goes first here, the reverse of the command line. Both are strings, so a swap would
    // compile unnoticed.
    const TokenDO token = co_await api().postAuthLogin(code, phone);
    // Saved before anything is printed: if saving throws, no success line appears. The memory-only
    // state is asked for after this, and such a login still exits with 0, with just a note on
    // standard error.
    co_await Prefs::instance().saveToken(token);
    if (Prefs::instance().tokenInMemoryOnly())
        output.note(
            QStringLiteral("no credential store reachable: later runs will not be logged in"));
    output.line(token.isLogin() ? QStringLiteral("login: the account already existed")
                                : QStringLiteral("registered: a new account was created"));
}

QCoro::Task<> logout(const Invocation& invocation, CliOutput& output) {
    co_await DataSource::logout(invocation.clearData);
    output.line(invocation.clearData ? QStringLiteral("logged out, local data cleared")
                                     : QStringLiteral("logged out"));
}

QCoro::Task<> get(const Invocation& invocation, CliOutput& output) {
    // The chain has no final branch, since the parser has already refused names outside
    // getTargets. A new target needs an entry there and a branch here.
    const QString& what = invocation.arguments[0];
    if (what == QLatin1String("profile"))
        output.json((co_await api().getUserProfile()).toJson());
    else if (what == QLatin1String("prompts"))
        output.json(PromptDO::toJsonList(co_await api().getChatPrompts()));
    else if (what == QLatin1String("presets"))
        output.json(PresetMessageDO::toJsonList(co_await api().getChatPresetMessages()));
    else if (what == QLatin1String("templates"))
        output.json(CreationTemplateDO::toJsonList(co_await api().getCreationTemplates()));
    else if (what == QLatin1String("banner"))
        output.json((co_await api().getPublicBanner()).toJson());
    else if (what == QLatin1String("inviter"))
        output.json((co_await api().getUserInviter()).toJson());
    else if (what == QLatin1String("about"))
        output.json((co_await api().getPublicContent()).toJson());
    else if (what == QLatin1String("upgrade"))
        output.json((co_await api().postPublicCheckUpgrade()).toJson());
}

QCoro::Task<> nickname(const Invocation& invocation, CliOutput& output) {
    printBean(co_await api().postUserChangeNickname(invocation.arguments[0]), output);
}

QCoro::Task<> uploadAvatar(const Invocation& invocation, CliOutput& output) {
    // pictureFile throws before the request is made, so an unreadable path never reaches the
    // service.
    printBean(co_await api().postUserUploadAvatar(pictureFile(invocation.arguments[0])), output);
}

// The pictures are all uploaded first; the feedback then carries their addresses. When one
// upload fails nothing is sent.
QCoro::Task<> feedback(const Invocation& invocation, CliOutput& output) {
    QList<FilePart> pictures;
    // The first argument is the text, the rest are paths. All of them are checked before the first
    // upload starts, so a wrong third path stops the command with no picture sent.
    for (const QString& path : invocation.arguments.mid(1))
        pictures.append(pictureFile(path));
    const QStringList urls = co_await uploadImages(std::move(pictures));
    printBean(co_await api().postPublicFeedback(invocation.arguments[0], urls), output);
}

QCoro::Task<> setInviter(const Invocation& invocation, CliOutput& output) {
    printBean(co_await api().postUserSetInviter(invocation.arguments[0]), output);
}

} // namespace

QCoro::Task<> runCommand(const Invocation& invocation, CliOutput& output) {
    using Command = QCoro::Task<> (*)(const Invocation&, CliOutput&);
    // Built once, on the first call. All handlers share one signature, including those from other
    // files, so they fit a plain function pointer.
    static const QHash<QString, Command> commands = {
        {QStringLiteral("send-code"), sendCode},
        {QStringLiteral("login"), login},
        {QStringLiteral("logout"), logout},
        {QStringLiteral("get"), get},
        {QStringLiteral("nickname"), nickname},
        {QStringLiteral("upload-avatar"), uploadAvatar},
        {QStringLiteral("feedback"), feedback},
        {QStringLiteral("set-inviter"), setInviter},
        {QStringLiteral("chat"), runChat},
        {QStringLiteral("create"), runCreate},
        {QStringLiteral("send-test-report"), runSendTestReport},
        {QStringLiteral("export"), runExport},
    };
    // value() gives a null pointer for an absent name, so the command must be one the parser's
    // table knows. Handlers hold the invocation and output by reference across suspensions;
    // awaiting here keeps the caller's objects alive until the handler ends.
    co_await commands.value(invocation.command)(invocation, output);
}
