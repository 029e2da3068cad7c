"""A person's hands: the pointer and the keyboard through the X server, at a person's pace."""
import subprocess

KEY_DELAY_MS = 80


def _xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def click(node_or_point, button=1):
    x, y = node_or_point.centre if hasattr(node_or_point, "centre") else node_or_point
    _xdotool("mousemove", "--sync", x, y)
    _xdotool("click", button)


def move(point):
    """Rests the pointer on a place (what shows while it hovers there)."""
    _xdotool("mousemove", "--sync", *point)


def double_click(point):
    _xdotool("mousemove", "--sync", *point)
    _xdotool("click", "--repeat", 2, "--delay", 90, 1)


def press_and_hold(node_or_point, seconds=1.0):
    """Holds the button down on one place, as a finger held on a phone's screen."""
    x, y = node_or_point.centre if hasattr(node_or_point, "centre") else node_or_point
    _xdotool("mousemove", "--sync", x, y)
    _xdotool("mousedown", 1)
    _xdotool("sleep", seconds)
    _xdotool("mouseup", 1)


def press_and_drag(start, end, steps=8):
    _xdotool("mousemove", "--sync", *start)
    _xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        _xdotool("mousemove", "--sync", start[0] + (end[0] - start[0]) * i // steps,
                 start[1] + (end[1] - start[1]) * i // steps)
    _xdotool("mouseup", 1)


def scroll(point, up=True, notches=3):
    _xdotool("mousemove", "--sync", *point)
    _xdotool("click", "--repeat", notches, "--delay", 60, 4 if up else 5)


def type_text(text):
    """Types `text` key by key, as a person does."""
    _xdotool("type", "--delay", KEY_DELAY_MS, text)


def key(*names):
    """Presses keys by their X names: Return, Escape, ctrl+c, BackSpace ..."""
    _xdotool("key", "--delay", KEY_DELAY_MS, *names)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                          text=True).stdout
