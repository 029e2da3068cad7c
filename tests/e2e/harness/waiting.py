"""Waiting for a condition, never for a time: each wait has a bound and says what it waited for."""
import os
import time

# Bounds are set for a machine with cores to spare; a small one (a CI runner of two) gets twice
# the time, so a slow start is not taken for a fault.
ROOM = 1 if (os.cpu_count() or 1) > 4 else 2


class WaitFailed(AssertionError):
    pass


def wait_until(condition, timeout, what, detail=None, interval=0.1):
    """Returns the first true value of `condition()`, or fails after `timeout` seconds naming
    `what` (and `detail()` when given)."""
    timeout *= ROOM
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # a control gone from the tree mid-look, etc.
            last_error = error
        if time.monotonic() > deadline:
            message = "waited %.0f s for: %s" % (timeout, what)
            if last_error is not None:
                message += " (last error: %s)" % last_error
            if detail:
                message += "\n" + str(detail())
            raise WaitFailed(message)
        time.sleep(interval)
