// Exports a chat of 1,000 messages (Markdown and JSON, written whole through a temporary file)
// and compares it with writing the same bytes with one plain file write, in the same run. The
// export is timed from the records in memory to the file on disk, as the chat views and
// mirelo-cli run it; the folder is the first argument (a temporary one by default).
#include "bench_timing.h"
#include "module_core/share/atomic_file.h"
#include "module_core/share/chat_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int messageCount = 1000;
constexpr int runs = 21;

// Questions and answers of the sizes a real chat has: short questions, answers of a few
// paragraphs with a code block, in Chinese and English.
ExportedChat sampleChat() {
    ExportedChat chat;
    chat.session = SessionDO::newSession({.sessionId = 1, .title = QStringLiteral("性能测试")});
    chat.session.updateAt = 1772357400000;
    for (int i = 0; i < messageCount; ++i) {
        MessageResultDO m;
        GptDetailDO detail;
        if (i % 2 == 0) {
            m = MessageResultDO::fromMe(
                QStringLiteral("第 %1 个问题: how do I sort a list in Go?").arg(i), {});
            m.detail->created = 1772357400000 + i * 1000;
        } else {
            m.id = QStringLiteral("answer-%1").arg(i);
            m.text = QStringLiteral("可以用 `sort.Slice`。Here is an example:\n\n```go\n"
                                    "sort.Slice(items, func(a, b int) bool {\n"
                                    "    return items[a] < items[b]\n})\n```\n\n")
                         .repeated(3) +
                     QStringLiteral("这样就按升序排好了, and it is stable enough for most uses.");
            detail.created = 1772357400 + i;
            detail.model = QStringLiteral("demo");
            m.detail = detail;
        }
        chat.messages.append(m);
    }
    return chat;
}

void plainWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("plain write failed: %s", qPrintable(file.errorString()));
}

void compare(const char* name, const ExportedChat& chat, ExportFormat format,
             const QString& folder) {
    const QByteArray bytes = exportChat(chat, format);
    const QString exportPath = folder + QStringLiteral("/export.") + exportSuffix(format);
    const QString plainPath = folder + QStringLiteral("/plain.") + exportSuffix(format);
    // A new file each time: rewriting a file in place makes some file systems flush it first.
    const double plain = medianSeconds(
        runs, [&] { QFile::remove(plainPath); }, [&] { plainWrite(plainPath, bytes); });
    const double exported = medianSeconds(
        runs, [] {}, [&] { writeFileAtomically(exportPath, exportChat(chat, format)); });
    // The two parts on their own: making the text, and writing it whole.
    const double formatted = medianSeconds(
        runs, [] {}, [&] { (void)exportChat(chat, format); });
    const double written = medianSeconds(
        runs, [] {}, [&] { writeFileAtomically(exportPath, bytes); });
    std::printf("%-9s %7.1f KB  export %7.2f ms  one write %7.2f ms  ratio %5.2fx (target <= 2x)\n"
                "          making the text %7.2f ms, writing it whole %7.2f ms\n",
                name, bytes.size() / 1024.0, exported * 1e3, plain * 1e3, exported / plain,
                formatted * 1e3, written * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const ExportedChat chat = sampleChat();
    std::printf("export of a %d-message chat against one file write of the same bytes\n",
                messageCount);
    compare("Markdown", chat, ExportFormat::markdown, folder);
    compare("JSON", chat, ExportFormat::json, folder);
    return 0;
}
