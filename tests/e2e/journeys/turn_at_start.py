"""The window's shape at start: a phone builds its home once, and a window turned between the
desktop and the phone form while the program is still starting keeps running."""
import os
import time

from harness.journey import DESKTOP, PHONE, journey
from harness.waiting import wait_until

ASKED_ONCE = ("GET /api/chat/preset-messages", "POST /api/public/check-upgrade")


def _read(path):
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


@journey(form=PHONE)
def a_phone_builds_its_home_once(j):
    j.start()
    # The agreement is asked for over the home shortly after it shows: by then a home built at
    # a first shape and again at the decided one would have been built twice.
    j.find("push button", "同意", timeout=15)
    wait_until(lambda: all(a in _read(j.stage.service_log) for a in ASKED_ONCE), 10,
               "the home's requests reach the service")
    log = j.stage.log_tail(200000)
    assert "主页 重置" not in log, "the home was built and dropped:\n" + log[-3000:]
    served = _read(j.stage.service_log)
    for asked in ASKED_ONCE:
        assert served.count(asked + " ") == 1, "%s asked %d times:\n%s" % (
            asked, served.count(asked + " "), served[-3000:])


def _turn_back_and_forth(stage):
    # A person turning the window over and over while the first frame is still being built
    # (a turn every 40 ms for half a second: the input's pace, not a bound on anything).
    shapes = [(430, 880), DESKTOP.size]
    for k in range(12):
        if stage.program.poll() is not None:
            return
        stage.set_size(*shapes[k % 2])
        time.sleep(0.04)


# The toolkit's own choice of renderer, as people get it (its render thread is part of the race).
@journey(form=DESKTOP, timeout=60, env={"QT_QUICK_BACKEND": ""})
def turned_while_starting_it_keeps_running(j):
    for start in range(5):
        if start:
            j.stage.stop()
        before = len(_read(j.stage.program_log))
        j.start(while_starting=_turn_back_and_forth)
        # The form the turns ended in has built its home (or the program has ended).
        wait_until(lambda: "首页已显示" in _read(j.stage.program_log)[before:] or
                   not j.stage.alive(), 15, "the home shows")
        j.find("push button", "新建会话")
        assert j.stage.alive(), "start %d ended:\n%s" % (start + 1, j.stage.log_tail(3000))
