/*
 * Makes the body of a simulated streamed answer: JSON lines that each carry the whole text so far,
 * the last at most finalLineBytes long. answerBody() collects sections until there is enough text,
 * trims it so that its JSON form fits, then wraps growing prefixes of it with line().
 */
#include "answer_body.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// One section of the answer; `n` varies the text from section to section.
std::string section(int n) {
    const std::string k = std::to_string(n);
    return "## 第 " + k +
           " 节: 流式回答的结构\n\n"
           "这是一段**中文说明**, 其中夹着 `inline code`、英文单词 streaming "
           "和一个[链接](https://example.com/" +
           k +
           ")。回答会一行一行地变长, 每一行都带着到目前为止的全部文字。\n\n"
           "- 第一点: keep the UI thread responsive\n"
           "- 第二点: 只重新排版正在增长的那一块\n"
           "- 第三点: numbers like 3.14159 and " +
           k +
           "\n\n"
           "| 语言 | Language | 说明 |\n|------|----------|------|\n"
           "| 中文 | Chinese | 常用于界面 |\n| 英文 | English | used in code |\n\n"
           "```python\ndef grow(text: str, piece: str) -> str:\n    \"\"\"拼接第 " +
           k +
           " 段\"\"\"\n    return text + piece\n```\n\n"
           "> 引用: \"quoted\" text with a tab\there and a backslash \\ too.\n\n";
}

// The longest start of `text` that has at most `bytes` bytes and ends on a whole character.
std::string prefix(const std::string& text, std::size_t bytes) {
    bytes = std::min(bytes, text.size());
    // Steps back while the first byte left out is a UTF-8 continuation byte. With "a中" and a limit
    // of 3 it goes 3, 2, 1 and returns "a". Half a character would make dump() throw.
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

QByteArray line(const std::string& text, bool last) {
    const Json detail{
        {"id", "chatcmpl-7f3a"},
        {"object", "chat.completion.chunk"},
        {"created", 1700000000},
        {"model", "demo"},
        {"choices", Json::array({Json{{"index", 0},
                                      {"finish_reason", last ? Json("stop") : Json(nullptr)}}})}};
    const Json envelope{
        {"data",
         {{"id", "chatcmpl-7f3a"}, {"role", "assistant"}, {"text", text}, {"detail", detail}}}};
    // Without an indent, dump() writes one line and escapes newlines in the text, so a raw newline
    // can end each line of the body.
    return QByteArray::fromStdString(envelope.dump());
}

} // namespace

AnswerBody answerBody(int lineCount, qsizetype finalLineBytes) {
    std::string full;
    for (int n = 1; full.size() < std::size_t(finalLineBytes); ++n)
        full += section(n);
    // Escapes and the envelope make a line longer than its text: trim the text to fit.
    const std::size_t overhead = std::size_t(line(full, true).size()) - full.size();
    // If 20,600 bytes of text make a 21,500-byte line, the overhead is 900, and a limit of 20,480
    // leaves 19,580 for text. The cut drops escapes too, so the line can end up shorter than the
    // limit.
    full = prefix(full, std::size_t(finalLineBytes) - overhead);
    while (line(full, true).size() > finalLineBytes)
        full = prefix(full, full.size() - 16);

    AnswerBody body;
    for (int i = 1; i <= lineCount; ++i) {
        const std::size_t bytes = full.size() * std::size_t(i) / std::size_t(lineCount);
        body.lines.append(line(prefix(full, bytes), i == lineCount));
        body.bytes += body.lines.last();
        body.bytes += '\n';
    }
    return body;
}
