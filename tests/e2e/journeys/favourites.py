"""Favourite answers as a person keeps them: starred on the answer, found again in the favourites
view, opened in their chat at that answer, removed, and the star on the answer following."""
from harness import person, steps
from harness.journey import DESKTOP, PHONE, journey
from harness.waiting import wait_until

FAST = ["--pace-ms", "5"]


def whole_answer(j, beginning, timeout=60):
    return wait_until(lambda: j.tree.find_all("list item", "Mirelo: " + beginning + "*"), timeout,
                      "a whole answer beginning with %r" % beginning,
                      lambda: [a.name[:60] for a in j.tree.find_all("list item", "Mirelo: *")])[0]


def on_screen(j, node, top=0):
    x, y, w, h = node.rect
    width, height = j.stage.form.size
    return y < height and y + h > top and x < width and x + w > 0


def stars(j, name):
    """The answers' star buttons named `name` ("收藏", or "取消收藏" on a favourite) on screen,
    clear of the bar at the top (the list reaches under it)."""
    return [b for b in j.tree.find_all("push button", name) if b.rect[1] > 64 and on_screen(j, b)]


def scroll_up_to(j, name, point):
    """Scrolls the chat up at `point` until an answer's star named `name` is on screen (it lies
    on the answer's top edge, which a long answer takes out of view)."""
    for _ in range(20):
        if stars(j, name):
            return stars(j, name)
        person.scroll(point, up=True, notches=8)
    return wait_until(lambda: stars(j, name), 5, "a star named %r on screen" % name)


def chat_point(j):
    width, height = j.stage.form.size
    return (width - 300, height // 2) if width >= height else (width // 2, height // 2)


def ask_and_star(j, question):
    """Asks `question`, waits for the whole answer and stars it; the star then says it is one."""
    steps.send(j, question)
    whole_answer(j, "关于「%s」" % question)
    person.click(scroll_up_to(j, "收藏", chat_point(j))[0])
    j.find("push button", "取消收藏")


def the_answer_on_screen(j, question):
    """The answer to `question` is in view in the chat shown now, marked as a favourite."""
    answer = whole_answer(j, "关于「%s」" % question, timeout=10)
    wait_until(lambda: on_screen(j, j.tree.find_all("list item", answer.name)[0], top=60), 10,
               "the answer to %r in view" % question,
               lambda: [(a.name[:30], a.rect) for a in j.tree.find_all("list item", "Mirelo: *")])
    wait_until(lambda: stars(j, "取消收藏"), 10, "the favourite's star on screen")


@journey(form=DESKTOP, service_args=FAST, timeout=300)
def desktop_favourite_starred_opened_from_the_rail_and_removed(j):
    j.start()
    person.click(j.find("push button", "新建会话"))
    ask_and_star(j, "星空")
    # More talk moves the favourite out of view, and another chat is the one shown.
    steps.send(j, "镜头")
    whole_answer(j, "关于「镜头」")
    person.click(j.find("push button", "新建会话"))
    steps.send(j, "天气")
    whole_answer(j, "关于「天气」")

    person.click(j.find("push button", "我的收藏"))
    row = j.find("list item", "收藏: 关于「星空」*")
    assert len(j.tree.find_all("list item", "收藏: *")) == 1, j.tree.dump(actionable_only=True)
    j.shot("favourites-desktop-view")
    # The list has the keyboard: Return opens the current favourite.
    person.key("Return")
    j.tree.gone("list item", row.name)
    the_answer_on_screen(j, "星空")
    j.shot("favourites-desktop-opened")

    # Removed from the view with the keyboard; the open chat's star goes out at once.
    person.click(j.find("push button", "我的收藏"))
    j.find("list item", "收藏: 关于「星空」*")
    person.key("Delete")
    j.find("label", "还没有收藏的回答")
    person.click(j.find("push button", "AI聊天"))
    whole_answer(j, "关于「星空」", timeout=10)
    wait_until(lambda: not j.tree.find_all("push button", "取消收藏") and stars(j, "收藏"), 10,
               "the answer's star no longer lit")
    j.shot("favourites-desktop-removed")


@journey(form=PHONE, service_args=FAST, timeout=300)
def phone_favourite_starred_opened_from_the_drawer_and_removed(j):
    j.start()
    steps.accept_agreement(j)
    person.click(j.find("push button", "开始与AI对话"))
    ask_and_star(j, "星空")
    steps.send(j, "镜头")
    whole_answer(j, "关于「镜头」")
    person.click(j.find("push button", "返回"))

    person.click(j.find("push button", "菜单"))
    person.click(j.find("list item", "我的收藏"))
    row = j.find("list item", "收藏: 关于「星空」*")
    j.shot("favourites-phone-view")
    person.click(row)
    the_answer_on_screen(j, "星空")
    j.shot("favourites-phone-opened")

    # Back on the favourites page, removed with its button; the chat's star follows.
    person.click(j.find("push button", "返回"))
    person.click(j.find("push button", "取消收藏"))
    j.find("label", "还没有收藏的回答")
    person.click(j.find("push button", "返回"))
    person.click(j.find("push button", "镜头"))  # the chat, in the strip of recent ones
    whole_answer(j, "关于「镜头」", timeout=10)
    scroll_up_to(j, "收藏", chat_point(j))
    assert not j.tree.find_all("push button", "取消收藏"), "the removed favourite's star still lit"
