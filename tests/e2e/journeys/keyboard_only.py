"""A whole chat with the keyboard alone: a new chat, a question sent with Enter, the answer
stopped with Esc, another answered in full and its code copied, the search over every chat and
one of its results opened, the settings, the shortcuts sheet and the text size."""
import json
import re

from harness import person
from harness.journey import DESKTOP, journey
from harness.waiting import wait_until


def _finished_answer(j):
    """The text of the last answer the service finished, as the program's log received it."""
    for line in reversed(j.stage.log_tail(10 ** 7).splitlines()):
        if "获取到流数据: " in line and '"finish_reason":"stop"' in line:
            return json.loads(line.split("获取到流数据: ", 1)[1])["data"]["text"]
    return None


def _last_code(markdown):
    blocks = re.findall(r"^```[^\n]*\n(.*?)^```", markdown, re.S | re.M)
    return blocks[-1] if blocks else None


@journey(form=DESKTOP, timeout=180)
def desktop_chat_with_the_keyboard_alone(j):
    j.start()
    j.find("push button", "新建会话")

    person.key("ctrl+n")
    composer = j.find("text", "输入内容, 开始与AI对话")
    wait_until(lambda: j.find("text", composer.name).focused, 5, "the new chat's field has the focus")
    person.type_text("python")
    person.key("Return")
    j.find("push button", "停止", timeout=10)
    person.key("Escape")
    j.tree.gone("push button", "停止", timeout=10)
    j.shot("stopped")

    # Shift+Enter breaks the line; Enter sends both lines as one question.
    person.key("ctrl+l")
    person.type_text("python")
    person.key("shift+Return")
    person.type_text("again")
    # The tree writes a line break in a field as the line separator.
    wait_until(lambda: j.find("text", composer.name).text().replace("\u2028", "\n") ==
               "python\nagain", 5,
               "Shift+Enter broke the line", lambda: repr(j.find("text", composer.name).text()))
    before = _finished_answer(j)
    person.key("Return")
    answer = wait_until(lambda: _finished_answer(j) != before and _finished_answer(j), 60,
                        "the second answer has come in full")
    code = _last_code(answer)
    assert code, "the demonstration answer carries code"
    j.tree.gone("push button", "停止", timeout=10)
    person.key("ctrl+shift+c")
    wait_until(lambda: person.clipboard().strip() == code.strip(), 5,
               "the answer's last code block is copied", person.clipboard)

    person.key("ctrl+k")
    wait_until(lambda: j.find("text", "搜索全部对话").focused, 5, "the search field has the focus")
    person.type_text("again")
    wait_until(lambda: [n for n in j.tree.nodes() if "again" in n.name and n.role != "text"], 10,
               "a result naming the question")
    person.key("Down", "Return")
    j.shot("result-opened")

    person.key("ctrl+slash")
    j.find("list", "快捷键")
    j.shot("shortcuts-sheet")
    person.key("Escape")
    j.tree.gone("list", "快捷键")

    person.key("ctrl+equal", "ctrl+equal", "ctrl+equal")
    j.shot("text-150")
    person.key("ctrl+0")

    person.key("ctrl+comma")
    j.find(None, "设置", timeout=10)
    j.shot("settings")
