"""The phone form in a person's hands: the agreement's links, going back and opening the menu at
once, a long chat left alone."""
import time

from harness import person, steps
from harness.journey import PHONE, journey
from harness.waiting import wait_until


@journey(form=PHONE)
def agreement_link_shows_its_page_in_front(j):
    j.start()
    agreement = j.find("push button", "同意", timeout=15)
    # The link in the dialog's text opens the page, in front of the dialog.
    person.click(j.find("link", "《用户使用协议》"))
    j.find("page tab", "用户使用协议", timeout=10)
    j.shot("agreement-page")
    person.click(j.find("push button", "返回"))
    j.tree.gone("page tab", "用户使用协议")
    # Back at the dialog, which still waits for its answer.
    person.click(j.find("push button", "同意"))
    j.tree.gone("push button", agreement.name)


@journey(form=PHONE)
def back_from_a_chat_then_the_menu_at_once(j):
    j.start()
    steps.accept_agreement(j)
    person.click(j.find("push button", "开始与AI对话"))
    steps.composer(j)
    back = j.find("push button", "返回")
    person.click(back)
    # The menu button lies where the back button was: tapped again right away, while the chat
    # is still leaving.
    time.sleep(0.1)
    person.click(back.centre)
    j.find("list item", "设置中心", timeout=5)
