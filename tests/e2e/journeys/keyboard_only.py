"""A whole chat with the keyboard alone: a login through the user menu, a new chat, a question
sent with Enter, the answer stopped with Esc, another answered in full and its code copied, the
search over every chat and one of its results opened, the shortcuts sheet, the text size, the
settings, and the logout; and the text size kept across starts."""
import re

from harness import person, steps, stream_log
from harness.journey import DESKTOP, journey
from harness.waiting import wait_until

MAX_STOPS = 40


def _focused(j):
    found = [n for n in j.tree.nodes() if n.focused and n.rect]
    return found[-1] if found else None


def _move_to(j, role, name, key="Tab"):
    """Presses `key` until the control `role` `name` has the focus, as a person tabs along once
    it shows (a dialog may still be on its way)."""
    j.find(role, name)
    for _ in range(MAX_STOPS):
        node = _focused(j)
        if node and node.role == role and node.name == name:
            return node
        person.key(key)
    raise AssertionError("%s never reaches %s %r; the focus is on %r" % (key, role, name,
                                                                         _focused(j)))


def _keyboard_login(j):
    _move_to(j, "push button", "用户信息")
    person.key("space")
    _move_to(j, "menu item", "登录", key="Down")
    person.key("Return")
    wait_until(lambda: _focused(j) and _focused(j).name == "请输入手机号码", 10,
               "the login dialog's first field has the focus")
    person.type_text(steps.NUMBER)
    _move_to(j, "push button", "获取验证码")
    person.key("space")
    code = wait_until(lambda: j.stage.sms_code(steps.NUMBER), 10, "an SMS code")
    _move_to(j, "text", "请输入验证码", key="shift+Tab")
    person.type_text(code)
    _move_to(j, "check box", "我已阅读并同意Mirelo的用户协议和隐私协议")
    person.key("space")
    _move_to(j, "push button", "登录")
    person.key("space")
    j.tree.gone("text", "请输入验证码", timeout=10)
    _move_to(j, "push button", "跳过")  # a first login is asked for a friend's code
    person.key("space")
    j.tree.gone("push button", "跳过")


def _keyboard_logout(j):
    _move_to(j, "push button", "用户信息")
    person.key("space")
    _move_to(j, "menu item", "退出登录", key="Down")
    person.key("Return")
    _move_to(j, "push button", "好的")
    person.key("space")
    j.tree.gone("push button", "好的")


def _finished_answer(j):
    """The text of the last answer the service finished, as the program's log received it."""
    return stream_log.finished_answer(j.stage.log_tail(10 ** 7))


def _last_code(markdown):
    blocks = re.findall(r"^```[^\n]*\n(.*?)^```", markdown, re.S | re.M)
    return blocks[-1] if blocks else None


@journey(form=DESKTOP, timeout=180)
def desktop_chat_with_the_keyboard_alone(j):
    j.start()
    j.find("push button", "新建会话")
    _keyboard_login(j)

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

    # While a dialog is open its keys are its own: Ctrl+N makes no chat behind it.
    chats = len(j.tree.find_all("list item", "聊天"))
    person.key("ctrl+slash")
    j.find("list", "快捷键")
    j.shot("shortcuts-sheet")
    person.key("ctrl+n", "Escape")
    j.tree.gone("list", "快捷键")
    assert len(j.tree.find_all("list item", "聊天")) == chats, "Ctrl+N made a chat behind a dialog"

    person.key("ctrl+equal", "ctrl+equal", "ctrl+equal")
    j.shot("text-150")
    person.key("ctrl+0")

    person.key("ctrl+comma")
    j.find(None, "设置", timeout=10)
    j.shot("settings")

    _keyboard_logout(j)
    # Logged out, the user menu offers the login again.
    _move_to(j, "push button", "用户信息")
    person.key("space")
    j.find("menu item", "登录")
    person.key("Escape")


@journey(form=DESKTOP)
def desktop_text_size_is_kept_across_starts(j):
    j.start()

    def field_height():
        return j.find("text", "搜索会话").rect[3]

    usual = field_height()
    person.key("ctrl+equal", "ctrl+equal", "ctrl+equal")  # 110 %, 125 %, 150 %
    larger = wait_until(lambda: field_height() if field_height() >= usual * 1.3 else None, 5,
                        "the search field grows with the text", field_height)
    j.shot("text-150")
    j.restart()
    assert field_height() == larger, "after a restart the field is %d high, not %d" % (
        field_height(), larger)
    person.key("ctrl+0")
    wait_until(lambda: field_height() == usual, 5, "Ctrl+0 gives the usual size back",
               field_height)
