"""The world a journey's program lives in: an X server with a known screen, a D-Bus session
(which starts the accessibility bus when asked), and per journey a fresh home with an unlocked
keyring, a fresh development service and the program itself."""
import os
import random
import re
import shutil
import signal
import subprocess
import tempfile
import time

from .screen import save_png
from .waiting import wait_until

SCREEN = (1280, 900)  # room for the desktop window and for the phone form in both turns


def _tool(name):
    path = shutil.which(name)
    if not path:
        raise MissingTool(name)
    return path


class MissingTool(Exception):
    pass


class World:
    """One X server and one session bus, shared by the journeys of a run."""

    def __init__(self, root):
        self.root = root
        self.processes = []
        fb = os.path.join(root, "framebuffer")
        os.makedirs(fb)
        # X servers starting at the same moment in runs side by side write the same temporary
        # lock file in /tmp, and the one that loses gives up: it is started again.
        for attempt in range(6):
            number = self._start_x_server(fb)
            if number:
                break
            time.sleep(random.uniform(0.2, 1.0))
        else:
            raise RuntimeError("the X server did not start")
        self.display = ":" + number
        self.framebuffer = os.path.join(fb, "Xvfb_screen0")
        os.environ["DISPLAY"] = self.display
        # The accessibility bus keeps its socket under the runtime directory: one of our own.
        runtime = os.path.join(root, "run")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        self.bus_log = open(os.path.join(root, "bus.log"), "w")
        bus = subprocess.Popen([_tool("dbus-daemon"), "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=self.bus_log, text=True)
        self.processes.append(bus)
        self.bus = bus.stdout.readline().strip()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        # The accessibility bus and its registry start when first asked: asked here, before any
        # program, so a program starting never races them and gives up its accessibility.
        wait_until(self._accessibility_bus, 45, "the accessibility bus has started")

    def _start_x_server(self, fb):
        """Starts Xvfb on a free display; its number, or "" when it gave up."""
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            [_tool("Xvfb"), "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-fbdir", fb],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as displayfd:
            number = displayfd.readline().strip()
        if number:
            self.processes.append(xvfb)
        else:
            _end(xvfb)
        return number

    def _accessibility_bus(self):
        reply = subprocess.run(
            [_tool("dbus-send"), "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
        if "unix:" not in reply.stdout:
            return False
        registry = subprocess.run(
            [_tool("dbus-send"), "--bus=" + reply.stdout.split('"')[1], "--print-reply",
             "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
             "org.freedesktop.DBus.Properties.Get", "string:org.a11y.atspi.Accessible",
             "string:ChildCount"], capture_output=True, text=True)
        return registry.returncode == 0

    def screenshot(self, path, size=None):
        save_png(self.framebuffer, path, size)
        return path

    def close(self):
        for p in reversed(self.processes):
            _end(p)
        self.bus_log.close()


def _end(process, grace=3.0):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Stage:
    """A fresh home, keyring, development service and program for one journey."""

    def __init__(self, world, program, devserver, form, service_args=(), env=None):
        self.world = world
        self.program_path = program
        self.form = form
        self.dir = tempfile.mkdtemp(prefix="stage-", dir=world.root)
        self.home = os.path.join(self.dir, "home")
        self.run_dir = os.path.join(self.dir, "run")
        self.service_dir = os.path.join(self.dir, "service")
        for d in (self.home, self.run_dir, self.service_dir):
            os.makedirs(d, mode=0o700)
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.run_dir,
                        QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        QT_QUICK_BACKEND=os.environ.get("MIRELO_E2E_QUICK_BACKEND", "software"))
        self.env.pop("QT_ACCESSIBILITY", None)
        self.env.update(env or {})
        self.program = None
        self.size = form.size
        self.program_log = os.path.join(self.dir, "program.log")
        keyring = subprocess.Popen(
            [_tool("gnome-keyring-daemon"), "--foreground", "--unlock", "--components=secrets"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=self.env)
        keyring.stdin.write(b"journey\n")
        keyring.stdin.close()
        self.keyring = keyring
        self.service_log = os.path.join(self.service_dir, "devserver.log")
        self.service_out = os.path.join(self.dir, "service.out")
        with open(self.service_out, "w") as out:
            self.service = subprocess.Popen(
                [devserver, "--port", "8765", "--data-dir", self.service_dir] + list(service_args),
                stdout=out, stderr=subprocess.STDOUT, env=self.env)
        wait_until(lambda: "listening on" in _read(self.service_out), 15,
                   "the development service listens", lambda: _read(self.service_out)[-2000:])

    # The program

    def start(self, while_starting=None):
        """Starts the program and waits until its start order has finished. `while_starting`,
        given, is called with the stage as soon as the window shows, before the start ends."""
        before = _read(self.program_log)
        with open(self.program_log, "a") as log:
            # The window opens in its form's size (the toolkit's own option for a first window):
            # turned into another form during its start, the program can abort.
            geometry = "%dx%d+0+0" % self.form.size
            self.program = subprocess.Popen([self.program_path, "-geometry", geometry], stdout=log,
                                            stderr=subprocess.STDOUT, env=self.env)
        if while_starting:
            self.window = wait_until(lambda: self._window_id() or self.program.poll() is not None,
                                     10, "the program's window is shown", interval=0.01)
            if self.program.poll() is None:
                while_starting(self)
        wait_until(lambda: "启动完成" in _read(self.program_log)[len(before):] or
                   self.program.poll() is not None, 30, "the program has started",
                   lambda: self.log_tail())
        if self.program.poll() is not None:
            raise AssertionError("the program ended at start:\n" + self.log_tail())
        self.window = wait_until(self._window_id, 10, "the program's window is shown")
        self.resize(*self.form.size)
        return self.program.pid

    def _window_id(self):
        found = subprocess.run([_tool("xdotool"), "search", "--onlyvisible", "--pid",
                                str(self.program.pid)], capture_output=True, text=True)
        ids = found.stdout.split()
        if not ids:  # the program under a wrapper (a debugger) owns its window, not the wrapper
            found = subprocess.run([_tool("xdotool"), "search", "--onlyvisible", "--name", "^Mirelo$"],
                                   capture_output=True, text=True)
            ids = found.stdout.split()
        return ids[-1] if ids else None

    def set_size(self, width, height):
        """Asks the window for a new size and goes on at once, as a window manager would."""
        subprocess.run([_tool("xdotool"), "windowsize", self.window, str(width), str(height)],
                       check=False)

    def resize(self, width, height):
        """Gives the window a new size (turning a phone is this), top left on the screen."""
        xdotool = _tool("xdotool")
        subprocess.run([xdotool, "windowsize", self.window, str(width), str(height)], check=True)
        subprocess.run([xdotool, "windowmove", self.window, "0", "0"], check=True)

        def has_size():
            out = subprocess.run([xdotool, "getwindowgeometry", self.window],
                                 capture_output=True, text=True).stdout
            m = re.search(r"Geometry: (\d+)x(\d+)", out)
            return m and (int(m.group(1)), int(m.group(2))) == (width, height)

        wait_until(has_size, 5, "the window is %dx%d" % (width, height))
        self.size = (width, height)

    def kill9(self):
        self.program.send_signal(signal.SIGKILL)
        self.program.wait()

    def stop(self):
        """Ends the program as a session's end would (SIGTERM) and waits for it."""
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(15)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    def alive(self):
        return self.program is not None and self.program.poll() is None

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.program.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    # What the program and the service wrote

    def log_tail(self, chars=3000):
        return _read(self.program_log)[-chars:]

    def sms_code(self, number):
        """The last code the service sent to `number`, as its log tells it."""
        pattern = re.compile(r"SMS code for %s: (\w+)" % re.escape(number))
        found = pattern.findall(_read(self.service_log) + _read(self.service_out))
        return found[-1] if found else None

    def data_dir(self):
        return os.path.join(self.home, ".local", "share")

    def close(self):
        self.stop()
        for p in (self.service, self.keyring):
            _end(p)


def _read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""
