"""The program as a screen reader sees it: its accessibility tree on the AT-SPI bus. Controls are
found by role and name, as a person would name them, never by internal object names."""
import pyatspi
from gi.repository import Atspi, GLib

from .waiting import wait_until


class Node:
    """One element of the tree, read once: role, name, place on the screen and states."""

    def __init__(self, accessible, depth):
        self.accessible = accessible
        self.depth = depth
        self.role = accessible.getRoleName()
        self.name = (accessible.name or "").strip()
        self.description = (accessible.description or "").strip()
        states = accessible.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        try:
            self.actions = [accessible.queryAction().getName(i)
                            for i in range(accessible.queryAction().nActions)]
        except NotImplementedError:
            self.actions = []
        # Asked directly: the bus's list of what an element offers is kept from its creation, and
        # one made hidden (a menu entry shown only when logged in) is listed without a place.
        try:
            e = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
            self.rect = (e.x, e.y, e.width, e.height) if e.width > 0 or e.height > 0 else None
        except Exception:
            self.rect = None

    @property
    def actionable(self):
        return bool(self.actions)

    @property
    def centre(self):
        x, y, w, h = self.rect
        return x + w // 2, y + h // 2

    def text(self):
        """The element's text contents (a field, a label), or its name where it has none."""
        try:
            t = self.accessible.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return self.name

    def __repr__(self):
        place = " at %d,%d %dx%d" % self.rect if self.rect else ""
        return "%s %r%s%s" % (self.role, self.name, place, " [actionable]" if self.actions else "")


class Tree:
    """The program's tree on the bus, read afresh on every look."""

    def __init__(self, pid):
        self.pid = pid

    def application(self):
        # No main loop runs here: the bus's news (programs come and gone) is taken in now, and the
        # list of programs asked afresh.
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and self._ours(app.get_process_id()):
                    app.clear_cache()
                    return app
            except Exception:
                continue
        return None

    def _ours(self, pid):
        """The program, or the program a wrapper of it (a debugger) started."""
        if pid == self.pid:
            return True
        try:
            with open("/proc/%d/stat" % pid) as f:
                return int(f.read().rsplit(")", 1)[1].split()[1]) == self.pid
        except (OSError, ValueError):
            return False

    def programs(self):
        """The programs on the bus, as (name, process id): what a failed search saw."""
        desktop = pyatspi.Registry.getDesktop(0)
        out = []
        for i in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(i)
                out.append((app.name, app.get_process_id()))
            except Exception as error:
                out.append(("?", str(error)))
        return out

    def nodes(self, showing_only=True):
        app = self.application()
        out = []
        if app is None:
            return out

        def walk(a, depth):
            try:
                node = Node(a, depth)
            except Exception:
                return  # gone while walking
            if showing_only and not node.showing and depth > 1:
                return
            out.append(node)
            for i in range(a.childCount):
                try:
                    child = a.getChildAtIndex(i)
                except Exception:
                    child = None
                if child is not None:
                    walk(child, depth + 1)

        walk(app, 0)
        return out

    def find_all(self, role=None, name=None, showing_only=True):
        """Elements with this role (an AT-SPI role name such as "push button") and this name;
        a name ending in "*" matches its beginning."""
        def matches(n):
            if role and n.role != role:
                return False
            if name is None:
                return True
            if name.endswith("*"):
                return n.name.startswith(name[:-1])
            return n.name == name

        return [n for n in self.nodes(showing_only) if n.showing and matches(n)]

    def find(self, role=None, name=None, timeout=10):
        """The one showing element of this role and name, waiting for it to show on the screen."""
        def on_screen():
            return [n for n in self.find_all(role, name) if n.rect and n.rect[2] > 0 and n.rect[3] > 0]

        # Still sliding in (a page's transition) it neither stays where it is nor takes input yet:
        # it is found once two looks in a row see it at the same place.
        last = {}

        def settled():
            found = on_screen()
            place = found[0].rect if found else None
            steady = place is not None and last.get("place") == place
            last["place"] = place
            return found[0] if steady else None

        return wait_until(settled, timeout, "a showing %s named %r" % (role or "element", name),
                          lambda: "showing now:\n" + self.dump(actionable_only=True) +
                          "\nprograms on the bus: %s (this one %d)" % (self.programs(), self.pid))

    def wait_for(self, role=None, name=None, timeout=10):
        """The first showing element of this role and name, however it moves or grows (an answer
        while it streams)."""
        return wait_until(lambda: self.find_all(role, name), timeout,
                          "a showing %s named %r" % (role or "element", name),
                          lambda: "showing now:\n" + self.dump(actionable_only=True))[0]

    def gone(self, role=None, name=None, timeout=10):
        wait_until(lambda: not self.find_all(role, name), timeout,
                   "no showing %s named %r" % (role or "element", name))

    def dump(self, actionable_only=False):
        lines = []
        for n in self.nodes():
            if actionable_only and not n.actionable:
                continue
            lines.append("  " * n.depth + repr(n))
        return "\n".join(lines)

    # Parts whose role says all a person needs: a scroll bar belongs to the pane it scrolls.
    SELF_DESCRIBED = {"scroll bar"}

    def unnamed_actionable(self):
        """Showing elements a person could act on that say nothing of what they are."""
        return [n for n in self.nodes() if n.showing and n.actionable and not n.name
                and not n.description and n.role not in self.SELF_DESCRIBED]
