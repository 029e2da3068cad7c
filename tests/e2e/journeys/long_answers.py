"""Long answers as a person meets them: read back while more comes, the phone turned while it
streams, the program killed halfway."""
from harness import person, steps
from harness.journey import DESKTOP, PHONE, journey
from harness.waiting import wait_until

FAST = ["--pace-ms", "5"]


def open_new_chat(j):
    if j.stage.form.size[0] >= j.stage.form.size[1]:
        person.click(j.find("push button", "新建会话"))
    else:
        person.click(j.find("push button", "开始与AI对话"))
    steps.composer(j)


def streamed_lines(j):
    return j.stage.log_tail(10 ** 8).count("获取到流数据")


def answer_named(j, beginning, timeout=60):
    return wait_until(lambda: [a for a in j.tree.find_all("list item", "Mirelo: " + beginning + "*")],
                      timeout, "an answer beginning with %r" % beginning,
                      lambda: [a.name[:60] for a in j.tree.find_all("list item", "Mirelo: *")])[0]


def desktop_chat_mid_answer(j, question, lines):
    """A new desktop chat asked `question`, once `lines` lines of its answer have arrived."""
    j.start()
    open_new_chat(j)
    steps.send(j, question)
    j.tree.wait_for("list item", "Mirelo: 正在回答", timeout=15)
    wait_until(lambda: streamed_lines(j) >= lines, 20, "%d lines of the answer have arrived" % lines)


def listed_chats(j):
    """The rows of the desktop session list, beside the rail, top first."""
    rows = [n for n in j.tree.find_all("list item") if n.rect and n.rect[0] < 374]
    return sorted(rows, key=lambda n: n.rect[1])


def on_screen(j, node):
    x, y, w, h = node.rect
    width, height = j.stage.form.size
    return y < height and y + h > 0 and x < width and x + w > 0


@journey(form=PHONE, service_args=FAST)
def scroll_up_into_a_long_answer_and_send_again(j):
    j.start()
    steps.accept_agreement(j)
    open_new_chat(j)
    steps.send(j, "/long 回看")
    answer = answer_named(j, "长回答")
    x, y, w, h = answer.rect
    person.scroll((x + w // 2, max(y, 0) + 300), up=True, notches=15)
    steps.send(j, "你好")
    question = j.tree.wait_for("list item", "我: 你好", timeout=10)
    new_answer = answer_named(j, "关于「你好」", timeout=30)
    j.shot("new-exchange")
    assert on_screen(j, question) or on_screen(j, new_answer), \
        "the new exchange is not on the screen: %r %r" % (question.rect, new_answer.rect)


@journey(form=PHONE)
def turn_the_phone_mid_answer(j):
    j.start()
    steps.accept_agreement(j)
    open_new_chat(j)
    steps.send(j, "/long 转屏")
    j.tree.wait_for("list item", "Mirelo: 正在回答", timeout=15)
    width, height = j.stage.form.size
    j.stage.resize(height, width)
    # The same chat goes on in the wide form, and its answer runs to its end.
    steps.composer(j)
    answer = answer_named(j, "长回答", timeout=60)
    assert "第 12 部分" in answer.name and answer.description == "", \
        "the answer ended early: %r" % answer.description


@journey(form=DESKTOP)
def long_answer_then_sigkill_and_a_new_start(j):
    desktop_chat_mid_answer(j, "/long 测试", 80)
    j.restart(kill=True)
    person.click(wait_until(lambda: listed_chats(j), 10, "the session list shows the chat")[0])
    # The answer up to where it was, marked as broken off, never as finished.
    answer = answer_named(j, "长回答", timeout=10)
    assert answer.description.startswith("回答中断"), "the answer is marked %r" % answer.description
    assert "第 12 部分" not in answer.name, "the answer reads as whole: %r" % answer.name[-80:]
    # Its question above it, reached as a person does: with the wheel.
    x, y, w, h = answer.rect
    point = (x + w // 2, max(y, 60) + 100)

    def question_shows():
        found = j.tree.find_all("list item", "我: /long 测试")
        if not found:
            person.scroll(point, up=True, notches=5)
        return found
    wait_until(question_shows, 20, "the question above the answer")


@journey(form=DESKTOP)
def delete_a_chat_while_it_answers(j):
    desktop_chat_mid_answer(j, "/long 删除", 40)
    row = wait_until(lambda: listed_chats(j), 10, "the session list shows the chat")[0]
    person.click(row, button=3)
    person.click(j.find("menu item", "删除"))
    steps.confirm(j, "是否删除会话?")
    # Gone at once, still gone once the answer would have ended, and after a new start.
    wait_until(lambda: not listed_chats(j), 10, "the deleted chat has left the list")
    # The answer's end step, which once stored the deleted chat again, has run.
    wait_until(lambda: "处理消息接收完毕: /long 删除" in j.stage.log_tail(10 ** 8), 60,
               "the answer's end step has run")
    assert not listed_chats(j), "the deleted chat came back: %r" % [n.name for n in listed_chats(j)]
    j.restart()
    j.find("push button", "新建会话")
    assert not listed_chats(j), "the deleted chat is back after a new start"
