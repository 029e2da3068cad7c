/*
 * Renders a chat as Markdown or JSON bytes and reads the JSON form back; Markdown goes one way
 * only. markdownOf joins pieces from small helpers, which end their text with the blank line the
 * next piece needs and return an empty string when there is nothing to say. jsonOf wraps the
 * stored records in an envelope with a format tag and a version, and readExportedJson checks both
 * before it touches the records.
 */
#include "chat_export.h"

#include "component_data/model/time_stamp.h"
#include "framework/failure.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Written by jsonOf and compared for equality by readExportedJson, so changing the tag or the
// version makes files exported earlier unreadable.
constexpr const char* formatTag = "mirelo-chat";
constexpr int formatVersion = 1;

const QString stampFormat = QStringLiteral("yyyy-MM-dd HH:mm");

QString stampText(std::optional<qint64> stamp) {
    return stamp ? dateTimeOfStamp(stamp).toString(stampFormat) : QString();
}

// Local times of many stamps. Finding the local offset is the costly part of a conversion, and
// it changes only on the hour, so it is looked up once per hour of stamps.
class LocalStamps {
public:
    // An empty result means the message has no time; heading and the start and end lines then
    // leave the time out.
    QString of(const MessageResultDO& message) {
        if (!message.detail || !message.detail->created)
            return {};
        const QDateTime utc = dateTimeOfStamp(message.detail->created).toUTC();
        // Stamps at 7200 and 10799 seconds both fall in hour 2 and share one lookup; 10800 starts
        // hour 3 and causes another.
        const qint64 hour = utc.toSecsSinceEpoch() / 3600;
        if (hour != m_hour) {
            m_hour = hour;
            m_offset = utc.toLocalTime().offsetFromUtc();
        }
        // The value is still marked as UTC but its clock digits are local, which is enough because
        // the format prints no zone. With an offset of 28800, 23:30 UTC prints as 07:30 of the
        // next day.
        return utc.addSecs(m_offset).toString(stampFormat);
    }

private:
    // Stamps from 1970 on give an hour of 0 or more, so the first of them never matches and looks
    // its offset up.
    qint64 m_hour = -1;
    int m_offset = 0;
};

// A fence longer than any run of backticks inside `code`, so the code can't close it early.
QString fenceFor(const QString& code) {
    // Code without backticks gets the usual three; a run of four inside it gives a fence of five.
    int longest = 0;
    int run = 0;
    for (const QChar c : code) {
        run = c == u'`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return QString(std::max(3, longest + 1), u'`');
}

// Every line of `text` as a quote; blank lines stay inside the quote.
QString quoted(const QString& text) {
    // "a", a blank line and "b" become "> a", ">" and "> b". Empty text still gives one ">" line,
    // so a question without text keeps its quote.
    QString out;
    for (const QString& line : text.split(u'\n'))
        out += line.isEmpty() ? QStringLiteral(">\n") : QStringLiteral("> ") + line + u'\n';
    return out;
}

QString heading(const QString& who, const QString& stamp) {
    return QStringLiteral("## ") + who +
           (stamp.isEmpty() ? QString() : QStringLiteral(" · ") + stamp) + QStringLiteral("\n\n");
}

QString attachmentText(const PromptAttachmentDO& attachment) {
    if (attachment.isEmpty())
        return {};
    QString out = QStringLiteral("附件:\n\n");
    if (attachment.file) {
        const QString path = attachment.file->filePath();
        // The path is percent-encoded because a bare space would end the link target. Both values
        // go into one arg call, so a "%2" inside a file name is not taken for a placeholder.
        out += QStringLiteral("- 文件: [%1](%2)\n")
                   .arg(attachment.file->fileName(),
                        QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()));
    }
    if (attachment.code) {
        const QString language =
            attachment.code->language ? codeLanguageText(*attachment.code->language) : QString();
        out += QStringLiteral("- 代码") +
               (language.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(language)) +
               QStringLiteral(":\n\n");
        const QString fence = fenceFor(attachment.code->code);
        // The closing fence counts only on a line of its own, so code that lacks a final newline
        // is given one.
        QString code = attachment.code->code;
        if (!code.endsWith(u'\n'))
            code += u'\n';
        out += fence + language + u'\n' + code + fence + u'\n';
    }
    return out + u'\n';
}

// Gives a line in italics such as "*(回答已停止)*", with the reason after a colon when there is one. An
// end other than stopped reads as interrupted.
QString endingText(const MessageResultDO& answer) {
    const auto end = answer.earlyEnd();
    if (!end)
        return {};
    const QString how = *end == MessageResultDO::EarlyEnd::stopped ? QStringLiteral("回答已停止")
                                                                   : QStringLiteral("回答已中断");
    const QString reason = answer.endReason().value_or(QString());
    return QStringLiteral("*(") + how +
           (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) +
           QStringLiteral(")*\n\n");
}

QString markdownOf(const ExportedChat& chat) {
    const SessionDO& session = chat.session;
    LocalStamps stamps;
    QString out;
    // Room for the messages and the marks around each, so the text is not copied as it grows.
    qsizetype size = 256;
    // Only an estimate: texts of 100 characters and none reserve 256 + 164 + 64 = 484. Attachments
    // are not counted, and the string simply grows if they need more.
    for (const MessageResultDO& message : chat.messages)
        size += message.text ? message.text->size() + 64 : 64;
    out.reserve(size);
    out += QStringLiteral("# ") + session.title.value_or(QStringLiteral("聊天")) +
           QStringLiteral("\n\n");
    if (session.systemPrompt && session.systemPrompt->title)
        out += QStringLiteral("- 助手: ") + *session.systemPrompt->title + u'\n';
    if (!chat.messages.isEmpty()) {
        // Relies on the messages being oldest first. With a single message both lines show the
        // same time.
        const QString first = stamps.of(chat.messages.first());
        const QString last = stamps.of(chat.messages.last());
        if (!first.isEmpty())
            out += QStringLiteral("- 开始: ") + first + u'\n';
        if (!last.isEmpty())
            out += QStringLiteral("- 最后一条: ") + last + u'\n';
    }
    if (session.updateAt)
        out += QStringLiteral("- 更新: ") + stampText(session.updateAt) + u'\n';
    out += QStringLiteral("- 消息: %1 条\n\n---\n\n").arg(chat.messages.size());

    for (const MessageResultDO& message : chat.messages) {
        const QString text = message.text.value_or(QString());
        if (message.isFromMe()) {
            out += heading(QStringLiteral("提问"), stamps.of(message));
            // The extra newline ends the quote; without it, a following attachment line could be
            // read as part of the quoted paragraph.
            out += quoted(text) + u'\n';
            out += attachmentText(message.attachment());
        } else {
            out += heading(QStringLiteral("回答"), stamps.of(message));
            out += text;
            // Leaves one blank line after the answer whether or not its text ended in a newline,
            // so the ending or the next heading starts a new block.
            out += text.endsWith(u'\n') ? QStringLiteral("\n") : QStringLiteral("\n\n");
            out += endingText(message);
        }
    }
    return out;
}

QByteArray jsonOf(const ExportedChat& chat) {
    // The ordered type keeps keys as inserted, which puts the format and version at the front of
    // the file. dump writes a single line without indentation.
    nlohmann::ordered_json json = {
        {"format", formatTag},
        {"version", formatVersion},
        {"session", chat.session.toJson()},
        {"messages", MessageResultDO::toJsonList(chat.messages)},
    };
    return QByteArray::fromStdString(json.dump()) + '\n';
}

} // namespace

// The comparison is case-sensitive, so "MD" gives nothing. The accepted names are the suffixes
// exportSuffix returns, and the two must stay in step.
std::optional<ExportFormat> exportFormatNamed(QStringView name) {
    if (name == u"md")
        return ExportFormat::markdown;
    if (name == u"json")
        return ExportFormat::json;
    return std::nullopt;
}

QString exportSuffix(ExportFormat format) {
    return format == ExportFormat::markdown ? QStringLiteral("md") : QStringLiteral("json");
}

QByteArray exportChat(const ExportedChat& chat, ExportFormat format) {
    return format == ExportFormat::markdown ? markdownOf(chat).toUtf8() : jsonOf(chat);
}

ExportedChat readExportedJson(const QByteArray& bytes) {
    // With exceptions turned off, malformed input comes back as a discarded value, so the user
    // gets the TextFailure below instead of a parser error.
    const auto json = nlohmann::ordered_json::parse(bytes.toStdString(), nullptr, false);
    // Compared as JSON values, so a field of another type is a mismatch, not a throw.
    if (json.is_discarded() || !json.is_object() || !json.contains("format") ||
        json.at("format") != formatTag)
        throw TextFailure(QStringLiteral("不是导出的聊天"));
    // Checked after the tag, so a chat export with version 2 is reported as an unsupported version
    // and not as a foreign file.
    if (!json.contains("version") || json.at("version") != formatVersion)
        throw TextFailure(QStringLiteral("不支持的导出版本"));
    if (!json.contains("session") || !json.contains("messages"))
        throw TextFailure(QStringLiteral("导出的聊天不完整"));
    return {.session = SessionDO::fromJson(json.at("session")),
            .messages = MessageResultDO::fromJsonList(json.at("messages"))};
}
