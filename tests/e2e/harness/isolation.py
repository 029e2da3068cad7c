"""Keeps a run of journeys to itself: its own network (the build's service address is a fixed
loopback port, so two runs side by side would meet there) and its own process tree (everything a
run started ends with it, even when the run is killed)."""
import fcntl
import os
import shutil
import socket
import struct
import subprocess
import sys

_MARK = "MIRELO_E2E_ISOLATED"
_SHARED_LOCK = "/tmp/mirelo-e2e-loopback.lock"


def _bring_up_loopback():
    siocgifflags, siocsifflags, iff_up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH", b"lo", 0)
        flags = struct.unpack("16sH", fcntl.ioctl(s, siocgifflags, request)[:18])[1]
        fcntl.ioctl(s, siocsifflags, struct.pack("16sH", b"lo", flags | iff_up))


def _private_x_sockets():
    """X servers of runs side by side must not meet: each looks for a free display through the
    lock files in /tmp, and one run cannot see the other's server process (its own process
    namespace), so it takes the display as free and its socket collides with the other's. The
    run's own mount namespace gets a socket folder of its own."""
    folder = "/tmp/.X11-unix"
    os.makedirs(folder, exist_ok=True)
    # Where mounting is refused, runs still start their X servers again after a lost race.
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", folder],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _unshare_prefix():
    """The unshare command that gives a new network and process namespace here, if any does."""
    unshare = shutil.which("unshare")
    if not unshare:
        return None
    common = ["--net", "--pid", "--fork", "--mount-proc", "--kill-child"]
    # Root makes namespaces directly; others through a user namespace where the kernel allows it.
    for prefix in ([unshare] + common, [unshare, "--user", "--map-root-user"] + common):
        if os.geteuid() != 0 and "--user" not in prefix:
            continue
        if subprocess.run(prefix + ["true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return prefix
    return None


def isolate():
    """Re-runs this script inside namespaces of its own; returns only inside them, or when no
    namespace can be had, after taking the machine-wide lock that keeps such runs one at a time."""
    if os.environ.get(_MARK) == "netns":
        _bring_up_loopback()
        _private_x_sockets()
        return "own network namespace"
    if os.environ.get(_MARK) != "shared":
        prefix = _unshare_prefix()
        if prefix:
            env = dict(os.environ, **{_MARK: "netns"})
            os.execvpe(prefix[0], prefix + [sys.executable] + sys.argv, env)
    os.environ[_MARK] = "shared"
    lock = open(_SHARED_LOCK, "a")
    fcntl.flock(lock, fcntl.LOCK_EX)  # held until this process ends
    globals()["_held_lock"] = lock
    return "shared loopback, one run at a time"
