/*
 * Composes the texts of the offline demo answers. demoScript takes a creation brief first, then a
 * command at the start of the question, and otherwise the general Markdown showcase, which `/long`
 * repeats and `/error` cuts in half. Two of the commands pair their text with a failure. The only
 * state kept between calls is the atomic counter behind `/count`, so several threads can ask for
 * scripts at once.
 */
#include "answers/demo_answers.h"

#include "answers/text_pieces.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <functional>

namespace devserver {

namespace {
// `language` goes behind the opening fence of the code block. Keywords are looked for as plain
// substrings of the lowercased question, so one with a capital letter would never match.
struct CodeSample {
    const char* language;
    std::vector<const char*> keywords; // lower case
    const char* code;
};

// "go " and "java " end in a space so that "google" and "javascript" don't match them. The order
// counts: when a question names more than three languages, the earlier entries win. The array size
// must equal the number of entries, since a spare one would hold null pointers that showcase would
// then append.
const std::array<CodeSample, 7> codeSamples{{
    {"python", {"python"}, R"code(def fibonacci(n: int) -> list[int]:
    """前 n 个斐波那契数"""
    numbers = [0, 1]
    while len(numbers) < n:
        numbers.append(numbers[-1] + numbers[-2])
    return numbers[:n]


print(fibonacci(10))  # [0, 1, 1, 2, 3, 5, 8, 13, 21, 34]
)code"},
    {"go", {"golang", "go ", "go语言"}, R"code(package main

import (
	"fmt"
	"net/http"
)

func main() {
	http.HandleFunc("/hello", func(w http.ResponseWriter, r *http.Request) {
		fmt.Fprintln(w, "你好, Mirelo")
	})
	_ = http.ListenAndServe(":8080", nil)
}
)code"},
    {"dart", {"dart", "flutter"}, R"code(class Message {
  final String role;
  final String text;
  const Message(this.role, this.text);

  bool get isFromMe => role == 'user';
}

void main() {
  const messages = [Message('user', '你好'), Message('assistant', '你好！有什么可以帮你？')];
  for (final m in messages.where((m) => !m.isFromMe)) {
    print(m.text);
  }
}
)code"},
    {"java", {"java "}, R"code(import java.util.List;

public class WordCount {
    public static void main(String[] args) {
        List<String> words = List.of("流", "式", "回", "答");
        long count = words.stream().filter(w -> !w.isBlank()).count();
        System.out.printf("共 %d 个字%n", count);
    }
}
)code"},
    {"scala", {"scala"}, R"code(case class Answer(id: String, text: String, finished: Boolean)

object Demo extends App {
  val answers = List(Answer("a1", "你好", finished = true), Answer("a2", "写到一半", finished = false))
  answers.filter(_.finished).foreach(a => println(s"${a.id}: ${a.text}"))
}
)code"},
    {"cpp", {"c++", "cpp"}, R"code(#include <iostream>
#include <string>

int main() {
    std::string text;
    for (const char* piece : {"逐", "行", "增", "长"}) {
        text += piece;
        std::cout << text << '\n';
    }
}
)code"},
    {"bash", {"shell", "bash", "curl"}, R"code(curl -N -X POST http://127.0.0.1:8765/api/chat/send \
  -H 'Content-Type: application/json' \
  -d '{"text": "你好", "stream": 1, "system_prompt": "", "context": []}'
)code"},
}};

std::string lowerCase(std::string text) {
    // Taking the byte as unsigned matters, because tolower is undefined for negative values such
    // as the bytes of Chinese text where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The command must be the whole question or be followed by white space: "/help me" matches,
// "/helpful" doesn't. Neither does " /help", as only position 0 is tried.
bool startsWithCommand(const std::string& question, const std::string& command) {
    if (question.rfind(command, 0) != 0)
        return false;
    return question.size() == command.size() ||
           std::isspace(static_cast<unsigned char>(question[command.size()]));
}

// Three samples: those the question names first, then a rotation chosen by the question.
std::vector<const CodeSample*> samplesFor(const std::string& question) {
    // The added space lets "Learn Go" match the keyword "go " at its very end.
    const std::string lowered = lowerCase(question) + " ";
    std::vector<const CodeSample*> chosen;
    for (const CodeSample& sample : codeSamples) {
        for (const char* keyword : sample.keywords) {
            if (lowered.find(keyword) != std::string::npos) {
                chosen.push_back(&sample);
                // One hit is enough; going on would add a sample twice for a question with both
                // "dart" and "flutter".
                break;
            }
        }
    }
    // The same question gets the same start throughout a run. If it names no language and start is
    // 5, the picks are entries 5, 6 and 0: cpp, bash and python. Had it named python, that would
    // come first, followed by cpp and bash.
    const std::size_t start = std::hash<std::string>{}(question) % codeSamples.size();
    // Each entry is tried at most once, which is enough to reach three from a table of seven.
    for (std::size_t i = 0; chosen.size() < 3 && i < codeSamples.size(); ++i) {
        const CodeSample* next = &codeSamples[(start + i) % codeSamples.size()];
        if (std::find(chosen.begin(), chosen.end(), next) == chosen.end())
            chosen.push_back(next);
    }
    // Only a question that names four or more languages gets here with too many.
    if (chosen.size() > 3)
        chosen.erase(chosen.begin() + 3, chosen.end());
    return chosen;
}

// Without a line break, find gives npos and substr takes the whole text. The limit counts
// characters, not bytes: a line of 24 stays as it is, one of 25 becomes its first 24 and "…".
std::string firstLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    return characterCount(line) > 24 ? firstCharacters(line, 24) + "…" : line;
}

std::string showcase(const AnswerRequest& request) {
    std::string text = "## 关于「" + firstLine(request.question) + "」\n\n";
    text += "这是 **Mirelo 开发服务** 内置的*离线演示模型*给出的回答。它并不真正理解问题, "
            "而是用一段内容丰富的 Markdown 检验客户端的渲染: 标题、列表、表格、引用、"
            "`行内代码`、~~删除线~~、[链接](https://commonmark.org/help/) 和多种语言的代码块。\n\n";
    text += "> 本次提问带有 " + std::to_string(request.context.size()) + " 条上下文消息";
    if (!request.systemPrompt.empty())
        text += ", 助手设定为“" + firstCharacters(request.systemPrompt, 30) +
                (characterCount(request.systemPrompt) > 30 ? "…" : "") + "”";
    text += "。\n\n";
    text += R"md(### 要点

1. 回答以流的方式逐行到达, 每一行都携带**到目前为止的全部文本**;
2. 最后一行带有结束原因 `stop`, 光标随之消失;
3. 中文与 English 混排时也应当正常换行。

- 嵌套列表
  - 第二层的条目
  - 另一个条目, 带有 *强调*
- [x] 已完成的任务
- [ ] 尚未完成的任务

### 对比表

| 语言 | 类型系统 | 典型用途 |
|:-----|:-------:|--------:|
| Python | 动态 | 数据分析、脚本 |
| Go | 静态 | 网络服务 |
| Dart | 静态 | 跨平台界面 |
| Java | 静态 | 企业后端 |

### 示例代码

)md";
    // Each sample's code ends in a line break, which puts the closing fence on a line of its own.
    for (const CodeSample* sample : samplesFor(request.question))
        text += std::string("```") + sample->language + "\n" + sample->code + "```\n\n";
    text += "---\n\n以上就是演示回答。想看看别的效果? 发送 `/help` 查看演示命令。";
    return text;
}

std::string helpText() {
    return R"md(### 演示命令

| 命令 | 效果 |
|------|------|
| `/help` | 显示本表 |
| `/echo` | 原样返回收到的问题、系统提示与上下文 |
| `/long` | 一段很长的回答 |
| `/error` | 回答到一半时返回服务错误 |
| `/expired` | 在流中返回登录过期 (403) |
| `/count` | 每次都不同的回答 (适合试一试重新生成) |

其他任何问题都会得到一段包含标题、列表、表格和代码块的演示回答。)md";
}

std::string echoText(const AnswerRequest& request) {
    // Starting from an explicit array makes a request without context show `[]` instead of null.
    Json context = Json::array();
    for (const ChatTurn& turn : request.context)
        context.push_back(Json{{"role", turn.role}, {"content", turn.content}});
    const Json received{
        {"text", request.question}, {"system_prompt", request.systemPrompt}, {"context", context}};
    // With `replace`, invalid UTF-8 in the question becomes a replacement character, where dump
    // would otherwise throw. The `false` keeps Chinese text readable instead of escaping it.
    return "收到的请求如下:\n\n```json\n" +
           received.dump(2, ' ', false, Json::error_handler_t::replace) + "\n```";
}

// Every answer differs from the one before, as a real model's do when asked again.
std::string countText() {
    // Atomic because answers are written on several threads; each call gets its own number, from 1
    // upwards, until the process ends.
    static std::atomic<int> answered{0};
    return "### 计数回答\n\n这是本次运行中的第 " + std::to_string(++answered) +
           " 个计数回答。同一个问题再问一次, 数字就会变。";
}

std::string longText(const AnswerRequest& request) {
    std::string text = "# 长回答\n\n";
    // The twelve sections differ only in their heading, as showcase gives the same text for the
    // same request.
    for (int section = 1; section <= 12; ++section) {
        text += "## 第 " + std::to_string(section) + " 部分\n\n";
        text += showcase(request) + "\n\n";
    }
    return text;
}

std::string creationText(const CreationBrief& brief) {
    std::string text = "# " + brief.templateName + "\n\n";
    text += "> 以下内容由离线演示模型根据您填写的表单生成。\n\n";
    for (const auto& [label, value] : brief.fields)
        text += "- **" + label + "**: " + value + "\n";
    // The first filled field serves as the subject. The test keeps front() from being called on an
    // empty list when no field was filled in.
    const std::string subject =
        brief.fields.empty() ? brief.templateName : brief.fields.front().second;
    text += "\n## 正文\n\n";
    text += "围绕「" + subject +
            "」, 我们先把要说的话分成三层: 背景、重点与行动。"
            "背景交代来龙去脉, 重点突出最值得关注的内容, 行动说明接下来要做什么。\n\n";
    text += "1. **背景**: 说明写作的起因与对象, 让读者一眼知道这篇" + brief.templateName +
            "讲的是什么;\n";
    text += "2. **重点**: 用具体的事例和数字代替空泛的形容;\n";
    text += "3. **行动**: 给出清晰的下一步与时间安排。\n\n";
    text += "写作时保持语句简洁、段落短小, 每段只讲一件事。最后通读一遍, 删去重复的词句, "
            "一篇得体的" +
            brief.templateName + "就完成了。\n";
    return text;
}
} // namespace

DemoScript demoScript(const AnswerRequest& request) {
    // Comes before the commands, so the question of a creation request is never read as one.
    if (request.creation)
        return {creationText(*request.creation), std::nullopt};
    const std::string& question = request.question;
    if (startsWithCommand(question, "/help"))
        return {helpText(), std::nullopt};
    if (startsWithCommand(question, "/echo"))
        return {echoText(request), std::nullopt};
    if (startsWithCommand(question, "/long"))
        return {longText(request), std::nullopt};
    if (startsWithCommand(question, "/count"))
        return {countText(), std::nullopt};
    if (startsWithCommand(question, "/error")) {
        // Half is counted in characters, so the cut can't split a Chinese one: 1001 characters
        // leave 500. It may still fall inside a table or code block.
        const std::string full = showcase(request);
        return {firstCharacters(full, characterCount(full) / 2),
                AnswerFailure{500, "演示: 回答中途出错, 请稍后重试"}};
    }
    // Unlike `/error`, this failure comes with no text before it.
    if (startsWithCommand(question, "/expired"))
        return {"", AnswerFailure{403, "登录已过期, 请重新登录"}};
    // Unknown commands such as "/foo" end up here as well.
    return {showcase(request), std::nullopt};
}

} // namespace devserver
