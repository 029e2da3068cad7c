"""Every control a mouse can reach, Tab reaches too: on the desktop home, in a chat with an
answer and in the settings, Tab goes round every control the screen shows (the rows of a list count as reached when
the list is, as the arrow keys move in it), and Shift+Tab goes round the same stops."""
from harness import person, steps
from harness.journey import DESKTOP, PHONE_FORM, journey
from harness.waiting import wait_until

MAX_STOPS = 120
# What a person acts on. Labels that take a double click (the title bar's) and scroll bars have
# keys of their own elsewhere (the window manager's, the list's) and are not Tab stops.
CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "password text",
            "list", "list item", "menu item", "combo box", "link", "slider", "spin button",
            "page tab", "entry"}


def _key(node):
    return (node.role, node.name, node.rect)


def _focused(j):
    found = [n for n in j.tree.nodes() if n.focused and n.rect]
    return found[-1] if found else None  # the innermost


def _tab_round(j, key="Tab"):
    """The controls Tab stops at, in order, once round (or MAX_STOPS of them)."""
    stops = []
    for _ in range(MAX_STOPS):
        person.key(key)
        node = wait_until(lambda: _focused(j), 5, "something has the focus after " + key,
                          lambda: j.tree.dump(actionable_only=True))
        if stops and _key(node) == _key(stops[0]):
            break
        stops.append(node)
    return stops


def _in_list(node):
    parent = node.accessible.parent
    while parent is not None:
        if parent.getRoleName() == "list":
            return True
        parent = parent.parent
    return False


def _inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def _check_reach(j, screen):
    # A row standing alone (a settings entry) offers no action of its own on the bus, yet a
    # person clicks it; rows of a list are the list's.
    reachable = [n for n in j.tree.nodes() if n.showing and n.rect and n.role in CONTROLS and
                 (n.actionable or (n.role == "list item" and not _in_list(n)))]
    stops = _tab_round(j)
    with open("%s/%s-tab-order.txt" % (j.output, screen), "w") as f:
        f.write("\n".join(repr(n) for n in stops) + "\n")
    keys = {(n.role, n.name) for n in stops}
    # A part of a control Tab reaches (a label on a button, a row of a list) is reached with it;
    # a stop that says nothing of itself is a fault of its own, and reaches nothing.
    silent = [n for n in stops if not n.name]
    assert not silent, "%s: Tab stops at %d places a screen reader cannot name:\n%s" % (
        screen, len(silent), "\n".join(repr(n) for n in stops))
    # Tab scrolls views to what it reaches, so controls are told apart by role and name, as often
    # as each shows.
    named = [(n.role, n.name) for n in stops]
    missed = []
    for n in reachable:
        if (n.role, n.name) in named:
            named.remove((n.role, n.name))
        elif not any(_inside(n.rect, stop.rect) for stop in stops):
            missed.append(n)
    assert not missed, "%s: Tab never reaches %d controls:\n%s\nTab stops:\n%s" % (
        screen, len(missed), "\n".join(repr(n) for n in missed),
        "\n".join(repr(n) for n in stops))
    back = _tab_round(j, "shift+Tab")
    assert {(n.role, n.name) for n in back} == keys, "%s: Shift+Tab stops elsewhere:\n%s" % (
        screen, "\n".join(repr(n) for n in back))


@journey(form=DESKTOP, timeout=240)
def desktop_tab_reaches_every_control(j):
    j.start()
    j.find("push button", "新建会话")
    _check_reach(j, "home")

    person.key("ctrl+n")
    j.find("text", "输入内容, 开始与AI对话")
    person.type_text("python")
    person.key("Return")
    j.find("push button", "停止", timeout=10)
    j.tree.gone("push button", "停止", timeout=60)
    _check_reach(j, "chat")

    person.key("ctrl+comma")
    j.find(None, "设置", timeout=10)
    _check_reach(j, "settings")


def _banner_by_keyboard(j):
    """Tab reaches the home's banner, named by the page it shows, and Enter opens its entry.
    (Offline, as the journeys' own network is to the platform, the home shows its own banner of
    one picture, which opens a new chat; the turning keys are the banner view's own test.)"""
    def focused_banner():
        node = _focused(j)
        return node if node and node.name.startswith("横幅") else None

    for _ in range(MAX_STOPS):
        person.key("Tab")
        wait_until(lambda: _focused(j), 5, "something has the focus after Tab")
        if focused_banner():
            break
    banner = focused_banner()
    assert banner and banner.role == "push button", "Tab never reaches the banner"
    assert banner.name == "横幅 1/1", "the banner is named %r" % banner.name
    j.shot("banner-focused")
    person.key("Right")  # one picture: nothing to turn to, and the focus stays
    wait_until(lambda: focused_banner(), 5, "the banner keeps the focus after Right")
    person.key("Return")
    steps.composer(j)


@journey(form=DESKTOP)
def desktop_banner_by_keyboard(j):
    j.start()
    j.find("push button", "新建会话")
    _banner_by_keyboard(j)


@journey(form=PHONE_FORM)
def phone_form_banner_by_keyboard(j):
    j.start()
    steps.accept_agreement(j)
    j.find("push button", "开始与AI对话")
    _banner_by_keyboard(j)
