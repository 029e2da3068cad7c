"""A chat as a person has it: a new chat, a question typed and sent, the answer streamed in,
stopped halfway, its code copied and its text selected and copied."""
import os

from harness import person, steps
from harness.journey import DESKTOP, journey
from harness.waiting import wait_until

ANSWER = "Mirelo: *"


def answers(j):
    return j.tree.find_all("list item", ANSWER)


def whole_answer(j, beginning):
    """Waits for the newest answer to be whole (its text named) and starting with `beginning`."""
    return wait_until(lambda: [a for a in answers(j) if a.name.startswith("Mirelo: " + beginning)],
                      60, "an answer beginning with %r" % beginning,
                      lambda: [a.name[:80] for a in answers(j)])[0]


@journey(form=DESKTOP)
def new_chat_send_copy_code_and_select_text(j):
    j.start()
    person.click(j.find("push button", "新建会话"))
    with open(os.path.join(j.output, "chat-tree.txt"), "w") as f:
        f.write(j.tree.dump() + "\n")
    steps.send(j, "你好")
    j.find("list item", "我: 你好")
    answer = whole_answer(j, "关于「你好」")
    j.shot("answered")
    with open(os.path.join(j.output, "answer-tree.txt"), "w") as f:
        f.write(j.tree.dump() + "\n")
    # A block's code, as the service sent it, reaches the clipboard (the answer's name is its
    # text without the marks, so it holds the code as it is).
    # The highest copy button fully below the chat's bar (the list reaches under the bar).
    copy_button = min((b for b in j.tree.find_all("push button", "复制代码") if b.rect[1] > 60),
                      key=lambda b: b.rect[1])
    person.click(copy_button)
    wait_until(lambda: len(person.clipboard().strip()) > 20 and
               person.clipboard().strip() in answer.name, 5,
               "the clipboard holds a block's code", lambda: person.clipboard()[:200])
    copied_code = person.clipboard()
    # Part of the block's first line, selected by dragging over it, copied with the keyboard.
    bx, by, bw, bh = copy_button.rect
    line = by + bh + 28
    person.press_and_drag((answer.rect[0] + 90, line), (answer.rect[0] + 260, line))
    person.key("ctrl+c")
    wait_until(lambda: person.clipboard() != copied_code and person.clipboard().strip(), 5,
               "the clipboard holds the selected text", lambda: person.clipboard()[:200])
    assert person.clipboard().strip() in answer.name, \
        "copied %r, which the answer does not hold" % person.clipboard()


@journey(form=DESKTOP)
def stop_an_answer_halfway(j):
    j.start()
    person.click(j.find("push button", "新建会话"))
    steps.send(j, "/long 停下")
    j.tree.wait_for("list item", "Mirelo: 正在回答", timeout=15)
    person.click(j.find("push button", "停止"))
    j.tree.gone("push button", "停止")
    stopped = wait_until(lambda: [a for a in answers(j) if a.name != "Mirelo: 正在回答"], 10,
                         "the stopped answer is whole")[0]
    assert stopped.description == "已停止生成", "the answer ends with %r" % stopped.description
    assert stopped.name.startswith("Mirelo: 长回答"), stopped.name[:80]
    assert "第 12 部分" not in stopped.name, "the answer ran to its end"
    j.shot("stopped")
