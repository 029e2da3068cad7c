"""Versions of a chat as a person makes and walks them: an answer asked again twice and walked
1/3 to 3/3, the first question edited and walked back to the old exchange, an edit left with Esc;
on the desktop with the operations and the question's edit button, on a phone with the long-press
menu."""
import re

from harness import person, steps
from harness.journey import DESKTOP, PHONE, journey
from harness.waiting import wait_until

FAST = ["--pace-ms", "5"]
COUNTED = "Mirelo: 计数回答*"


def on_phone(j):
    return j.stage.form.size[0] < j.stage.form.size[1]


def open_new_chat(j):
    if on_phone(j):
        steps.accept_agreement(j)
        person.click(j.find("push button", "开始与AI对话"))
    else:
        person.click(j.find("push button", "新建会话"))
    steps.composer(j)


def number_of(answer):
    """The number a counted answer says it is."""
    found = re.search(r"第 (\d+) 个", answer.name)
    assert found, "not a counted answer: %r" % answer.name[:80]
    return int(found.group(1))


def shown_numbers(j):
    """The numbers of the counted answers on show, top first."""
    answers = sorted(j.tree.find_all("list item", COUNTED), key=lambda a: a.rect[1])
    return [number_of(a) for a in answers]


def questions(j):
    """The questions on show, top first, as the list reads them."""
    return [q.name for q in sorted(j.tree.find_all("list item", "我: *"), key=lambda q: q.rect[1])]


def idle(j):
    """Waits until no answer is coming in any more."""
    j.tree.gone("list item", "Mirelo: 正在回答", timeout=30)
    j.tree.gone("push button", "停止", timeout=10)


def ask(j, question):
    steps.send(j, question)
    j.tree.wait_for("list item", "我: " + question, timeout=10)
    idle(j)


def place(j, label):
    """Waits for a version walker telling `label` ("2/3")."""
    return j.tree.wait_for("label", label, timeout=10)


def lowest(j, role, name):
    """The showing element of this role and name nearest the bottom (the newest message's)."""
    found = wait_until(lambda: [n for n in j.tree.find_all(role, name) if n.rect], 10,
                       "a showing %s named %r" % (role, name))
    return max(found, key=lambda n: n.rect[1])


def message_menu(j, message, item):
    """Opens the menu of `message` with a long press and chooses `item`."""
    person.press_and_hold(message.centre, 1.0)
    person.click(j.find("menu item", item, timeout=5))
    j.tree.gone("menu item", item, timeout=5)


def regenerate_newest(j, label):
    """Asks the newest answer again; waits for the walker telling `label` and the answer whole."""
    if on_phone(j):
        message_menu(j, lowest(j, "list item", COUNTED), "重新生成")
    else:
        person.click(lowest(j, "push button", "重新生成"))
    place(j, label)
    idle(j)


def edit_question(j, text):
    """Starts editing the question `text` from its own control."""
    question = j.find("list item", "我: " + text)
    if on_phone(j):
        message_menu(j, question, "编辑")
    else:
        person.move(question.centre)  # the edit button shows while the pointer is on the question
        buttons = [b for b in j.tree.find_all("push button", "编辑")
                   if b.rect and abs(b.rect[1] - (question.rect[1] + question.rect[3])) < 40]
        assert buttons, "no edit button under %r" % text
        person.click(buttons[0])
    j.find("label", "编辑问题")
    wait_until(lambda: steps.composer(j).text() == text, 5, "the composer holds the question",
               lambda: steps.composer(j).text())


def shot(j, name):
    """Keeps a screenshot with the pointer off the messages (no tooltip, no hover)."""
    person.move((j.stage.form.size[0] // 2, 70))
    j.shot(name)


def step(j, name, label):
    """Presses the walker's "上一版本" or "下一版本" lowest down; waits for `label`."""
    person.click(lowest(j, "push button", name))
    place(j, label)


def regenerate_twice_and_walk(j, name):
    j.start()
    open_new_chat(j)
    ask(j, "/count")
    first = shown_numbers(j)
    assert len(first) == 1, first
    regenerate_newest(j, "2/2")
    regenerate_newest(j, "3/3")
    third = shown_numbers(j)
    assert questions(j) == ["我: /count"], questions(j)
    assert len(third) == 1 and third[0] != first[0], (first, third)
    # Walked back to the first answer and on again to the newest, each version in its place.
    seen = {}
    for button, label in (("上一版本", "2/3"), ("上一版本", "1/3")):
        step(j, button, label)
        seen[label] = wait_until(lambda: shown_numbers(j), 5, "a counted answer")[0]
    assert seen["1/3"] == first[0], seen
    assert len({seen["1/3"], seen["2/3"], third[0]}) == 3, (seen, third)
    for button, label in (("下一版本", "2/3"), ("下一版本", "3/3")):
        step(j, button, label)
        assert shown_numbers(j) == ([seen["2/3"]] if label == "2/3" else third), shown_numbers(j)
    shot(j, name)


def edit_first_question_and_walk_back(j, name):
    j.start()
    open_new_chat(j)
    ask(j, "/count 一")
    ask(j, "/count 二")
    edit_question(j, "/count 一")
    shot(j, name + "-editing")
    field = steps.composer(j)
    person.click(field)
    person.key("ctrl+a", "BackSpace")
    person.type_text("/count 改")
    person.key("Return")
    j.tree.gone("label", "编辑问题")
    idle(j)
    # The new branch holds the edited question and its answer only; the walker is on it.
    wait_until(lambda: questions(j) == ["我: /count 改"], 10, "the edited branch alone",
               lambda: questions(j))
    place(j, "2/2")
    shot(j, name)
    # Back to the old branch, with everything that followed the question then.
    step(j, "上一版本", "1/2")
    wait_until(lambda: questions(j) == ["我: /count 一", "我: /count 二"], 10,
               "the old branch with its second exchange", lambda: questions(j))
    assert len(shown_numbers(j)) == 2, shown_numbers(j)
    shot(j, name + "-walked-back")


def cancel_an_edit_with_esc(j):
    j.start()
    open_new_chat(j)
    ask(j, "/count 留")
    field = steps.composer(j)
    person.click(field)
    person.type_text("draft")
    edit_question(j, "/count 留")
    person.click(steps.composer(j))
    person.key("Escape")
    j.tree.gone("label", "编辑问题")
    wait_until(lambda: steps.composer(j).text() == "draft", 5,
               "the draft back in the composer", lambda: steps.composer(j).text())
    assert questions(j) == ["我: /count 留"], questions(j)
    assert not j.tree.find_all("label", "1/2"), "an edit left as it was made a version"


def focused(j):
    found = [n for n in j.tree.nodes() if n.focused and n.rect]
    return found[-1] if found else None  # the innermost


def tab_to(j, name, key="shift+Tab", most=30):
    """Presses `key` until the control named `name` has the focus."""
    for _ in range(most):
        person.key(key)
        node = wait_until(lambda: focused(j), 5, "something has the focus after " + key)
        if node.name == name:
            return node
    raise AssertionError("%s never reached %r" % (key, name))


@journey(form=DESKTOP, service_args=FAST)
def desktop_versions_from_the_keyboard(j):
    """Asking again, walking and editing without the mouse: Shift+Tab back from the composer
    reaches each control, Space presses it, Esc leaves the edit."""
    j.start()
    open_new_chat(j)
    ask(j, "/count")
    person.click(j.find("push button", "关闭"))  # the suggestions, many stops long
    first = shown_numbers(j)
    person.click(steps.composer(j))
    tab_to(j, "重新生成")
    person.key("space")
    place(j, "2/2")
    idle(j)
    person.click(steps.composer(j))
    tab_to(j, "上一版本")
    person.key("space")
    place(j, "1/2")
    wait_until(lambda: shown_numbers(j) == first, 5, "the first answer back",
               lambda: shown_numbers(j))
    tab_to(j, "下一版本", key="Tab")
    person.key("space")
    place(j, "2/2")
    person.click(steps.composer(j))
    tab_to(j, "编辑")
    person.key("space")
    j.find("label", "编辑问题")
    person.key("Escape")
    j.tree.gone("label", "编辑问题")


def in_both_forms(name, run, *args):
    """Registers `run` as the journey "desktop_<name>" and as "phone_<name>"; screenshots named
    in `args` get "phone-" before them on the phone."""
    for form, prefix in ((DESKTOP, "desktop"), (PHONE, "phone")):
        def one(j, run=run, prefix=prefix):
            run(j, *[prefix + "-" + a if prefix == "phone" else a for a in args])
        one.__name__ = prefix + "_" + name
        journey(form=form, service_args=FAST)(one)


in_both_forms("regenerate_twice_and_walk_the_versions", regenerate_twice_and_walk,
              "regenerated-3-of-3")
in_both_forms("edit_the_first_question_and_walk_back", edit_first_question_and_walk_back,
              "edited-question")
in_both_forms("cancel_an_edit_with_esc", cancel_an_edit_with_esc)
