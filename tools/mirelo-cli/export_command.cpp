// export: a stored session written out as Markdown or JSON, the same export the chat views make.
#include "commands.h"

#include "module_core/share/atomic_file.h"
#include "module_core/share/chat_export.h"
#include "module_core/share/stored_chat.h"

#include <QFileInfo>

QCoro::Task<> runExport(const Invocation& invocation, CliOutput& output) {
    const ExportFormat format =
        exportFormatNamed(invocation.format).value_or(ExportFormat::markdown);
    const QByteArray bytes = exportChat(storedChat(*invocation.sessionId), format);
    if (invocation.arguments.isEmpty()) {
        output.bytes(bytes);
        co_return;
    }
    const QString path = QFileInfo(invocation.arguments[0]).absoluteFilePath();
    writeFileAtomically(path, bytes);
    output.note(QStringLiteral("exported to ") + path);
}
