/*
 * Exports a stored chat from the chat views, either into a file the user picked or to the share
 * sheet. Both ways check the format name, load the chat with storedChat, render it with exportChat
 * and write it with writeFileAtomically. Failures travel as exceptions up to the QML-facing
 * methods: saveTo catches them and returns false, while share leaves them to runQuietAction around
 * its coroutine.
 */
#include "chat_exports.h"

#include "atomic_file.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_vendor/sharing/share_files.h"
#include "component_vendor/sharing/sharing.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/toasts.h"
#include "stored_chat.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

ExportFormat formatNamed(const QString& name) {
    const std::optional<ExportFormat> format = exportFormatNamed(name);
    if (!format)
        throw TextFailure(QStringLiteral("不支持的导出格式: ") + name);
    return *format;
}

// Only the title's letters, digits and a few marks reach the file name.
QString safeStem(const QString& title) {
    // A whole run of other characters becomes one underscore: "a/b: c?" turns into "a_b_ c_". An
    // empty title falls back to "mirelo-chat".
    static const QRegularExpression unsafe(QStringLiteral(R"([^\p{L}\p{N} _\-()（）]+)"));
    QString stem = title;
    stem.replace(unsafe, QStringLiteral("_"));
    stem = stem.trimmed().left(60);
    return stem.isEmpty() || stem.startsWith(u'.') ? QStringLiteral("mirelo-chat") : stem;
}

// The file is named before the co_await: GCC 12 destroys a braced temporary in one twice.
QCoro::Task<> shareExport(qint64 sessionId, QString formatName) {
    // Checked first, so an unknown format throws before a directory is made.
    const ExportFormat format = formatNamed(formatName);
    const QString directory = makeShareFilesDirectory();
    const QString path =
        directory + QStringLiteral("/mirelo-chat-%1.%2").arg(sessionId).arg(exportSuffix(format));
    // The file must be complete before the sheet gets its path; a failed load or write throws here
    // and nothing is offered.
    writeFileAtomically(path, exportChat(storedChat(sessionId), format));
    SharedFile file{.path = path,
                    .bytes = {},
                    .name = QFileInfo(path).fileName(),
                    .mimeType = format == ExportFormat::markdown
                                    ? QStringLiteral("text/markdown")
                                    : QStringLiteral("application/json")};
    co_await Sharing::instance().shareFile(std::move(file));
}

} // namespace

// A session that is not found or has no title ends up with the same name as a negative id. The
// suffix is expected without its dot, which is added here.
QUrl ChatExports::suggestedFile(qint64 sessionId, const QString& suffix) const {
    // A negative id stands for no session (a picture of something else).
    const std::optional<SessionDO> session =
        sessionId >= 0 ? Prefs::instance().getSession(sessionId) : std::nullopt;
    const QString title = session ? session->title.value_or(QString()) : QString();
    // A fresh account may have no documents folder yet; the dialog then opens at home.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder + u'/' + safeStem(title) + u'.' + suffix);
}

bool ChatExports::saveTo(qint64 sessionId, const QUrl& file, const QString& format) const {
    try {
        // The arguments are evaluated before the call, so an unknown format or a chat that fails
        // to load leaves the target file untouched.
        writeFileAtomically(file.toLocalFile(),
                            exportChat(storedChat(sessionId), formatNamed(format)));
    } catch (...) {
        handleError(std::current_exception());
        return false;
    }
    Toasts::instance()->show(QStringLiteral("已导出到 ") +
                             QDir::toNativeSeparators(file.toLocalFile()));
    return true;
}

void ChatExports::share(qint64 sessionId, const QString& format) const {
    // The id and name are parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures would live in the lambda object, which is gone once this statement
    // ends. Taking the name by value also frees it from the caller's reference.
    spawn([](qint64 id, QString name) -> QCoro::Task<> {
        co_await runQuietAction(shareExport(id, std::move(name)));
    }(sessionId, format));
}
