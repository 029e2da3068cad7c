"""Every showing control a person can act on says what it is, on each main screen of both forms.
Each screen's tree is kept in the output; the journey names every unnamed control it met."""
import os

from harness import person, steps
from harness.journey import DESKTOP, PHONE, journey


class Walk:
    def __init__(self, j):
        self.j = j
        self.unnamed = []

    def screen(self, name):
        self.j.shot(name)
        with open(os.path.join(self.j.output, name + "-tree.txt"), "w") as f:
            f.write(self.j.tree.dump() + "\n")
        self.unnamed += ["%s: %r" % (name, n) for n in self.j.tree.unnamed_actionable()]

    def popup(self, opener, role, name, screen):
        """Opens a popup with the button `opener`, walks it once `role` `name` shows in it, and
        closes it with Escape."""
        person.click(self.j.find("push button", opener))
        self.j.find(role, name)
        self.screen(screen)
        person.key("Escape")
        self.j.tree.gone(role, name)

    def check(self):
        assert not self.unnamed, "%d controls without a name:\n%s" % (
            len(self.unnamed), "\n".join(self.unnamed))


@journey(form=DESKTOP)
def desktop_screens_name_every_control(j):
    walk = Walk(j.start())
    j.find("push button", "新建会话")
    walk.screen("desktop-home")
    walk.popup("用户信息", "menu item", "设置中心", "desktop-user-menu")
    person.click(j.find("push button", "新建会话"))
    steps.composer(j)
    walk.screen("desktop-chat")
    walk.check()


@journey(form=PHONE)
def phone_screens_name_every_control(j):
    walk = Walk(j.start())
    steps.accept_agreement(j)
    walk.screen("phone-home")
    walk.popup("菜单", "list item", "设置中心", "phone-drawer")
    for tab in ("创作空间", "生活助手"):
        person.click(j.find("page tab", tab))
        j.find("page tab", tab)
        walk.screen("phone-" + tab)
    person.click(j.find("page tab", "对话AI"))
    person.click(j.find("push button", "开始与AI对话"))
    steps.composer(j)
    walk.screen("phone-chat")
    person.click(j.find("push button", "返回"))
    person.click(j.find("push button", "登录"))
    j.find("push button", "手机号登录")
    walk.screen("phone-login")
    walk.check()
