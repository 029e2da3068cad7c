// The text put in front of a question for its attachment: headings, the file size limit and
// files that cannot be sent as text.
#include "component_data/model/chat/prompt_attachment_do.h"
#include "framework/failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The expected heading is spelled out here, not taken from the code under test, so a change of its
// wording or of its blank line makes the rows fail.
const QString fileHeading = QStringLiteral("这是一份文件, 请以它为上下文进行回答\n\n");

// QCoro::waitFor never returns from a task that fails, so tests await like a caller does.
QCoro::Task<> awaitInto(QCoro::Task<QString> task, std::optional<QString>& prompt,
                        std::exception_ptr& error, bool& done) {
    // co_await throws the task's failure again at this point. Catching it here lets the coroutine
    // reach its last line on both paths.
    try {
        prompt = co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    // Must come last: build() reads the prompt and the error as soon as it sees this flag.
    done = true;
}

// Owns both the attachment and the temporary directory of its file, so the file can be read as
// long as the builder lives and is deleted with it.
class PromptBuilder {
public:
    // Writes `content` to a file named `name` in a fresh directory and attaches it.
    void attachFile(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        // The QFile closes when this method returns, which writes out its buffer. A build
        // therefore has to come after the return.
        attachment.file = QFileInfo(path);
    }
    QString build() const {
        std::optional<QString> prompt;
        std::exception_ptr error;
        bool done = false;
        // A QCoro task starts at once and keeps running when the returned object is dropped. The
        // coroutine holds references to the locals above, so this method must not leave before
        // `done` is set.
        awaitInto(attachment.buildPrompt(), prompt, error, done);
        // A task that finishes without suspending has set the flag already and skips the loop.
        // Otherwise each pass sleeps until an event arrives, which may be the one that resumes the
        // task.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (error)
            std::rethrow_exception(error);
        // Without an error the prompt has been assigned, so the optional holds a value here.
        return *prompt;
    }
    // The user's message of a failed build, or a note that nothing failed.
    QString failure() const {
        // Another kind of exception is not caught and fails the test that called this.
        try {
            build();
        } catch (const TextFailure& failure) {
            return failure.text();
        }
        return QStringLiteral("(built)");
    }

    PromptAttachmentDO attachment;

private:
    QTemporaryDir m_dir;
};

} // namespace

class BuildPromptTest : public QObject {
    Q_OBJECT

private slots:
    void headings_data() {
        QTest::addColumn<int>("language"); // -1: no code, -2: code without language
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QString>("prompt");
        const int noCode = -1;
        const int noLanguage = -2;
        QTest::newRow("empty attachment") << noCode << QString() << QByteArray() << "";
        QTest::newRow("code with its language")
            << int(CodeLanguage::dart) << "void main() {}" << QByteArray()
            << "这是一段dart语言的代码\n\nvoid main() {}\n";
        QTest::newRow("code in an unknown language")
            << int(CodeLanguage::unknown) << "x" << QByteArray() << "这是一段语言的代码\n\nx\n";
        QTest::newRow("code without language") << noLanguage << "x" << QByteArray() << "x\n";
        QTest::newRow("file") << noCode << QString() << QByteArray("第一行\n第二行")
                              << fileHeading + "第一行\n第二行\n";
        // QByteArray("") is empty but not null, so this row attaches a file, while the rows with
        // QByteArray() attach none. The heading and the closing line break remain.
        QTest::newRow("empty file") << noCode << QString() << QByteArray("") << fileHeading + "\n";
        QTest::newRow("code, then file")
            << int(CodeLanguage::python) << "print(1)" << QByteArray("a")
            << "这是一段python语言的代码\n\nprint(1)\n" + fileHeading + "a\n";
    }
    void headings() {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(QByteArray, file);
        QFETCH(QString, prompt);
        PromptBuilder builder;
        // With -2 the code is attached but its language is null, which drops the heading. With -1
        // there is no code at all.
        if (language != -1)
            builder.attachment.code =
                CodeBlock{language >= 0 ? codeLanguageAt(language) : std::nullopt, code};
        if (!file.isNull())
            builder.attachFile(QStringLiteral("notes.txt"), file);
        QCOMPARE(builder.build(), prompt);
    }

    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        // 10 * 1024 * 1024 = 10485760 bytes: the limit itself is still accepted.
        QTest::newRow("exactly 10 MiB") << qint64(10'485'760) << true;
        QTest::newRow("one byte more") << qint64(10'485'761) << false;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        PromptBuilder builder;
        builder.attachFile(QStringLiteral("big.txt"), QByteArray(size, 'a'));
        // The content is ASCII, so one byte becomes one character. The extra 1 is the line break
        // that ends the file's part.
        if (accepted)
            QCOMPARE(builder.build().size(), fileHeading.size() + size + 1);
        else
            QCOMPARE(builder.failure(), u"请传入小于10 MB的文件"_qs);
    }

    void unusableFiles_data() {
        QTest::addColumn<QByteArray>("content"); // null: the file does not exist
        QTest::addColumn<QString>("failure");
        const QString notText = QStringLiteral("文件 data.bin 不是 UTF-8 编码的文本, 无法发送");
        // The explicit length of 10 keeps the two zero bytes, where a plain C string would end.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << notText;
        // 0xE9 announces a three-byte character in UTF-8, but the text ends there.
        QTest::newRow("Latin-1 text") << QByteArray("caf\xe9") << notText;
        // These are two of the three bytes that a character starting with 0xE4 needs.
        QTest::newRow("character cut at the end") << QByteArray("abc\xe4\xb8") << notText;
        // The two bytes would decode to "/", which UTF-8 allows only in its one-byte form.
        QTest::newRow("overlong encoding") << QByteArray("\xc0\xaf") << notText;
        // The bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << notText;
        QTest::newRow("missing file")
            << QByteArray() << "无法读取文件 data.bin: No such file or directory";
    }
    void unusableFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, failure);
        PromptBuilder builder;
        // Null content still creates an empty file first, so the attachment gets its path. The
        // file is then deleted, which leaves a path that leads nowhere.
        builder.attachFile(QStringLiteral("data.bin"), content.isNull() ? "" : content);
        if (content.isNull())
            QVERIFY(QFile::remove(builder.attachment.file->filePath()));
        QCOMPARE(builder.failure(), failure);
    }
};

QTEST_GUILESS_MAIN(BuildPromptTest)
#include "tst_build_prompt.moc"
