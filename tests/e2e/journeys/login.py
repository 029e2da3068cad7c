"""Logging in and out as a person does: the number, the code from the service's message, the
profile shown; each way out asks first."""
from harness import person, steps
from harness.journey import DESKTOP, PHONE, journey

NICKNAME = "Mirelo用户*"


@journey(form=DESKTOP)
def desktop_login_and_logout_from_the_user_menu(j):
    j.start()
    steps.desktop_login(j)
    # The rail shows the user: the avatar and the nickname the service gave.
    j.find("label", NICKNAME)
    j.shot("logged-in")
    person.click(j.find("push button", "用户信息"))
    person.click(j.find("menu item", "退出登录"))
    steps.confirm(j, "是否退出登录?", shot="logout-question")
    j.tree.gone("label", NICKNAME)
    person.click(j.find("push button", "用户信息"))
    j.find("menu item", "登录")


@journey(form=PHONE)
def phone_login_with_the_code_typed_and_logout_from_the_drawer(j):
    j.start()
    steps.accept_agreement(j)
    steps.phone_login(j)
    j.find("push button", "设置中心")  # the top bar's user button now leads to the settings
    j.shot("logged-in")
    person.click(j.find("push button", "菜单"))
    person.click(j.find("list item", "退出登录"))
    steps.confirm(j, "是否退出登录?", shot="drawer-logout-question")
    j.find("push button", "登录")
    # Back still closes pages afterwards.
    person.click(j.find("push button", "登录"))
    person.click(j.find("push button", "返回"))
    j.tree.gone("push button", "手机号登录")
