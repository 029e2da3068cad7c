"""Every showing control a person can act on says what it is, on each main screen of both forms."""
import os

from harness.journey import DESKTOP, PHONE, journey


def _check_named(j, screen):
    j.shot(screen)
    with open(os.path.join(j.output, screen + "-tree.txt"), "w") as f:
        f.write(j.tree.dump() + "\n")
    unnamed = j.tree.unnamed_actionable()
    assert not unnamed, "%s: %d controls without a name:\n%s" % (
        screen, len(unnamed), "\n".join(repr(n) for n in unnamed))


@journey(form=DESKTOP)
def desktop_home_names_every_control(j):
    j.start()
    j.find("push button", "新建会话")
    _check_named(j, "desktop-home")


@journey(form=PHONE)
def phone_home_names_every_control(j):
    j.start()
    _check_named(j, "phone-home")
