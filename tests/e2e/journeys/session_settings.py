"""A chat's settings changed as a person changes them (title, role, an avatar picked through the
program's own file dialog), then a question sent: the messages stay on show all through the
answer."""
import os
import struct
import zlib

from harness import person, steps
from harness.journey import DESKTOP, journey
from harness.waiting import wait_until

FAST = ["--pace-ms", "5"]
ANSWER = "Mirelo: *"


def write_picture(path, size=64, rgb=(40, 120, 200)):
    """A small PNG of one colour, for the person to pick as an avatar."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def messages_on_show(j):
    """The chat's messages whose rows lie in the window, beside the session list."""
    width, height = j.stage.form.size
    return [n for n in j.tree.find_all("list item", "我: *") + j.tree.find_all("list item", ANSWER)
            if n.rect and n.rect[2] > 0 and n.rect[3] > 0 and n.rect[1] < height and
            n.rect[1] + n.rect[3] > 0]


def whole_answers(j):
    return [a for a in j.tree.find_all("list item", "Mirelo: 长回答*") if "第 12 部分" in a.name]


def whole_long_answer(j):
    j.tree.wait_for("list item", "Mirelo: 正在回答", timeout=15)
    wait_until(lambda: not j.tree.find_all("list item", "Mirelo: 正在回答") and whole_answers(j), 60,
               "the long answer has ended")


def replace_text(j, role, name, text):
    field = j.find(role, name)
    person.click(field)
    person.key("ctrl+a")
    person.type_text(text)
    wait_until(lambda: j.find(role, name).text() == text, 5, "the field %r holds %r" % (name, text),
               lambda: j.find(role, name).text())


@journey(form=DESKTOP, service_args=FAST, timeout=180)
def change_the_settings_then_send(j):
    write_picture(os.path.join(j.stage.home, "头像.png"))
    j.start()
    a_chat_with_a_long_answer(j)
    settings_then_send(j)


@journey(form=DESKTOP, service_args=FAST, timeout=180)
def reopen_a_chat_then_change_its_settings_and_send(j):
    """The same, in a chat read back from the store after a new start."""
    write_picture(os.path.join(j.stage.home, "头像.png"))
    j.start()
    a_chat_with_a_long_answer(j)
    j.restart()
    # The chat is the first row of the session list, beside the rail.
    rows = wait_until(lambda: [n for n in j.tree.find_all("list item") if n.rect and n.rect[0] < 374],
                      10, "the session list shows the chat")
    person.click(min(rows, key=lambda n: n.rect[1]))
    wait_until(lambda: whole_answers(j) or j.tree.find_all("list item", "Mirelo: 关于「你好」*"), 10,
               "the chat's answers show again")
    settings_then_send(j)


def a_chat_with_a_long_answer(j):
    person.click(j.find("push button", "新建会话"))
    steps.send(j, "/long 设置之前")
    whole_long_answer(j)
    steps.send(j, "你好")
    j.tree.wait_for("list item", "Mirelo: 关于「你好」*", timeout=30)


def settings_then_send(j):
    person.click(j.find("push button", "会话设置"))
    replace_text(j, "text", "会话标题", "改过的标题")
    replace_text(j, "text", "角色设定", "你是一位耐心的老师")
    person.click(j.find("push button", "更换头像"))
    person.click(j.find("list item", "头像.png"))
    person.click(j.find("push button", "打开"))
    j.tree.gone("push button", "打开")
    j.shot("settings-changed")
    person.click(j.find("push button", "确认"))
    j.tree.gone("text", "会话标题")

    steps.send(j, "/long 设置之后")
    j.tree.wait_for("list item", "Mirelo: 正在回答", timeout=15)
    # All through the answer the message area shows messages, never a blank.
    checks = []

    def ended_with_messages_on_show():
        assert messages_on_show(j), "the message area shows no message (check %d)" % len(checks)
        checks.append(1)
        return not j.tree.find_all("list item", "Mirelo: 正在回答") and whole_answers(j)

    wait_until(ended_with_messages_on_show, 90, "the second long answer has ended")
    j.shot("answered")
    assert messages_on_show(j), "the message area is blank after the answer"
    assert "destroyed during incubation" not in j.stage.log_tail(10 ** 8), \
        "a view was torn down while it was being built"
    assert j.tree.find_all(None, "改过的标题"), "the chat does not show its new title"
