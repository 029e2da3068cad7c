#!/usr/bin/env python3
"""Runs the journeys of one file against the real program and the real development service in a
real X server: python3 run_journeys.py --program P --phone P --devserver P --output DIR FILE.py
Exit 0 when every journey passed (or failed as marked), 77 when the tools are missing, 1 else."""
import argparse
import importlib.util
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # the source tree stays clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import isolation  # noqa: E402

SKIPPED = 77
NEEDED = ["Xvfb", "xdotool", "dbus-daemon", "gnome-keyring-daemon", "xclip"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--phone", required=True, help="the program built to run as a phone")
    parser.add_argument("--devserver", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--only", help="run only the journey of this name")
    parser.add_argument("file")
    args = parser.parse_args()

    missing = [t for t in NEEDED if not shutil.which(t)]
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("python3-pyatspi")
    if missing:
        print("journeys skipped, missing: " + ", ".join(missing))
        return SKIPPED
    how = isolation.isolate()
    print("journeys of %s (%s)" % (os.path.basename(args.file), how), flush=True)

    # The accessibility bus is found through the session bus the world starts: only then may
    # the tree's library load.
    from harness.world import World
    root = tempfile.mkdtemp(prefix="mirelo-e2e-")
    world = World(root)
    from harness import journey
    spec = importlib.util.spec_from_file_location("journeys_" + os.path.basename(args.file)[:-3],
                                                  args.file)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    entries = [e for e in journey.registered() if not args.only or e["fn"].__name__ == args.only]

    failed = skipped = 0
    try:
        for entry in entries:
            outcome, message, seconds = journey.run(entry, world, args, args.output)
            print("%-16s %s (%.1f s)" % (outcome, entry["fn"].__name__, seconds), flush=True)
            if message:
                print("    " + message.replace("\n", "\n    "), flush=True)
            failed += outcome in ("failed", "unexpected pass")
            skipped += outcome == "skipped"
    finally:
        world.close()
        shutil.rmtree(root, ignore_errors=True)
    if failed:
        return 1
    return SKIPPED if entries and skipped == len(entries) else 0


if __name__ == "__main__":
    sys.exit(main())
