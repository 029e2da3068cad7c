"""Journeys: functions `def name(j)` marked with @journey, each run on a fresh stage. A failing
journey leaves a screenshot, the reason, the accessibility tree and the logs in its output
directory."""
import os
import shutil
import time
import traceback
from collections import namedtuple

from .access import Tree
from .waiting import wait_until
from .world import Stage

Form = namedtuple("Form", "name size phone")
DESKTOP = Form("desktop", (1200, 760), False)
PHONE_FORM = Form("phone-form", (430, 880), False)  # a tall desktop window: the mobile layout
PHONE = Form("phone", (430, 880), True)  # the phone platform, as on a handset

_registered = []


class Skip(Exception):
    """A journey that cannot run yet; its reason is printed and it does not count as passed."""


def journey(form=DESKTOP, service_args=(), timeout=120, expected_failure=None, env=None):
    """Marks a journey. `expected_failure` names, until it is fixed, why it is known to fail;
    `env` adds to the program's environment."""
    def mark(fn):
        _registered.append(dict(fn=fn, form=form, service_args=list(service_args),
                                timeout=timeout, expected_failure=expected_failure, env=env))
        return fn
    return mark


def registered():
    return list(_registered)


class Journey:
    """What a journey holds: its stage (program, service, files), the tree, and a place for the
    screenshots it keeps."""

    def __init__(self, stage, output):
        self.stage = stage
        self.output = output
        self.tree = None

    def start(self, while_starting=None):
        pid = self.stage.start(while_starting)
        self.tree = Tree(pid)
        # The window has joined the bus (a program that ends meanwhile is told at once).
        wait_until(lambda: not self.stage.alive() or self.tree.find_all(None, "Mirelo"), 20,
                   "the program's window on the accessibility bus")
        if not self.stage.alive():
            raise AssertionError("the program ended after its start:\n" + self.stage.log_tail(600))
        return self

    def restart(self, kill=False):
        if kill:
            self.stage.kill9()
        else:
            self.stage.stop()
        return self.start()

    def find(self, role, name, timeout=10):
        return self.tree.find(role, name, timeout)

    def shot(self, name):
        path = os.path.join(self.output, name + ".png")
        self.stage.world.screenshot(path, self.stage.size)
        return path


def run(entry, world, paths, output_root):
    """Runs one journey; returns (outcome, message): outcome is "passed", "failed",
    "expected failure", "unexpected pass" or "skipped"."""
    name = entry["fn"].__name__
    output = os.path.join(output_root, name)
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    form = entry["form"]
    program = paths.phone if form.phone else paths.program
    stage = Stage(world, program, paths.devserver, form, entry["service_args"], entry["env"])
    j = Journey(stage, output)
    started = time.monotonic()
    try:
        entry["fn"](j)
        outcome, message = "passed", ""
    except Skip as why:
        outcome, message = "skipped", str(why)
    except Exception as error:
        reason = "".join(traceback.format_exception_only(type(error), error)).strip()
        where = traceback.extract_tb(error.__traceback__)
        steps = [f for f in where if "journeys" in f.filename]
        if steps:
            reason += "\n  at %s:%d: %s" % (os.path.basename(steps[-1].filename), steps[-1].lineno,
                                            steps[-1].line)
        errors = [line for line in j.stage.log_tail(20000).splitlines() if " E [" in line]
        if errors:  # what the program itself reported going wrong, shortened to its message
            reason += "\n  the program's last errors:\n    " + "\n    ".join(
                e.split(", trace:")[0][:300] for e in errors[-3:])
        _leave_evidence(j, output, reason)
        outcome, message = "failed", reason + "\n  evidence in " + output
    finally:
        stage.close()
    if entry["expected_failure"]:
        if outcome == "failed":
            outcome, message = "expected failure", entry["expected_failure"]
        elif outcome == "passed":
            outcome, message = "unexpected pass", "marked as failing (%s) but passed" % \
                entry["expected_failure"]
    return outcome, message, time.monotonic() - started


def _leave_evidence(j, output, reason):
    def keep(what, fn):
        try:
            fn()
        except Exception as error:
            with open(os.path.join(output, "evidence-errors.txt"), "a") as f:
                f.write("%s: %s\n" % (what, error))

    keep("screenshot", lambda: j.stage.world.screenshot(os.path.join(output, "failure.png"),
                                                        j.stage.size))
    with open(os.path.join(output, "reason.txt"), "w") as f:
        f.write(reason + "\n")
    if j.tree is not None and j.stage.alive():
        def tree():
            with open(os.path.join(output, "tree.txt"), "w") as f:
                f.write(j.tree.dump() + "\n")
        keep("accessibility tree", tree)
    keep("program log", lambda: shutil.copy(j.stage.program_log, output))
    keep("service log", lambda: shutil.copy(j.stage.service_out, output))
