"""Steps many journeys take, done as a person does them."""
from . import person
from .waiting import wait_until

NUMBER = "13800138000"


def fill(j, role, name, text):
    """Clicks into a field and types `text` into it, then checks the field holds it."""
    field = j.find(role, name)
    person.click(field)
    person.type_text(text)
    wait_until(lambda: j.find(role, name).text() == text, 5,
               "the field %r holds %r" % (name, text), lambda: j.find(role, name).text())


def request_code(j, number):
    """Presses "获取验证码" and returns the code the service then sent to `number`."""
    person.click(j.find("push button", "获取验证码"))
    return wait_until(lambda: j.stage.sms_code(number), 10, "an SMS code for " + number,
                      lambda: j.stage.log_tail(1500))


def agree(j):
    box = j.find("check box", "我已阅读并同意Mirelo的用户协议和隐私协议")
    if not box.checked:
        person.click(box)
        wait_until(lambda: j.find("check box", box.name).checked, 5, "the consent is ticked")


def accept_agreement(j):
    """The first start on a phone asks for the agreement: accepts it."""
    person.click(j.find("push button", "同意", timeout=15))
    j.tree.gone("push button", "同意")


def skip_invite_code(j):
    """A number seen for the first time is asked for a friend's invitation code: skips it."""
    person.click(j.find("push button", "跳过", timeout=10))
    j.tree.gone("push button", "跳过")


def desktop_login(j, number=NUMBER, first_time=True):
    """Logs in from the rail's user menu; returns once the login dialog has closed."""
    person.click(j.find("push button", "用户信息"))
    person.click(j.find("menu item", "登录"))
    fill(j, "text", "请输入手机号码", number)
    code = request_code(j, number)
    fill(j, "text", "请输入验证码", code)
    agree(j)
    person.click(j.find("push button", "登录"))
    j.tree.gone("text", "请输入验证码", timeout=10)
    if first_time:
        skip_invite_code(j)


def phone_login(j, number=NUMBER, first_time=True):
    """Logs in on a phone: the top bar's login, the number, then the code typed digit by digit on
    the code page."""
    person.click(j.find("push button", "登录"))
    agree(j)
    person.click(j.find("push button", "手机号登录"))
    fill(j, "text", "请输入手机号码", number)
    code = request_code(j, number)
    code_field = j.find("text", "验证码")
    person.click(code_field)
    person.type_text(code)  # the code page goes on by itself after the last digit
    j.tree.gone("text", "验证码", timeout=10)
    if first_time:
        skip_invite_code(j)


def confirm(j, question, answer="好的", shot=None):
    """Waits for the dialog asking `question` and answers it with the button named `answer`
    (keeping a screenshot named `shot` of the question when given)."""
    wait_until(lambda: [d for d in j.tree.find_all("dialog") if d.description == question], 10,
               "a dialog asking %r" % question,
               lambda: [(d.name, d.description) for d in j.tree.find_all("dialog")])
    if shot:
        j.find("push button", answer)  # the dialog has come to rest
        j.shot(shot)
    person.click(j.find("push button", answer))
    wait_until(lambda: not [d for d in j.tree.find_all("dialog") if d.description == question], 10,
               "the dialog asking %r has closed" % question)


DESKTOP_COMPOSER = "输入内容, 开始与AI对话"
PHONE_COMPOSER = "输入您的问题"


def composer(j):
    """The chat's field for questions, in the form on show."""
    return wait_until(lambda: j.tree.find_all("text", DESKTOP_COMPOSER) or
                      j.tree.find_all("text", PHONE_COMPOSER), 10, "the chat's composer",
                      lambda: j.tree.dump(actionable_only=True))[0]


def send(j, question):
    """Types the question into the chat's composer and sends it with the Return key."""
    field = composer(j)
    person.click(field)
    person.type_text(question)
    person.key("Return")
