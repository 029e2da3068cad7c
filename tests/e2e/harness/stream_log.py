"""Streamed lines read back from the program's log.

The first line of a stream is logged whole ("获取到流数据: " + the line); each later one as what
it changes against the line before ("获取到流数据 (较上一行): " + its changed members, a text that
goes on as "+name": the part it adds). This puts every line together again."""
import json

WHOLE = "获取到流数据: "
CHANGED = "获取到流数据 (较上一行): "


def _all_objects(items):
    return all(isinstance(i, dict) for i in items)


def _applied(before, changes):
    after = dict(before)
    for key, value in changes.items():
        if key.startswith("+") and isinstance(after.get(key[1:]), str):
            after[key[1:]] += value
        elif isinstance(after.get(key), dict) and isinstance(value, dict):
            after[key] = _applied(after[key], value)
        elif (isinstance(after.get(key), list) and isinstance(value, list)
              and len(after[key]) == len(value) and _all_objects(after[key]) and _all_objects(value)):
            after[key] = [_applied(a, c) for a, c in zip(after[key], value)]
        else:
            after[key] = value
    return after


def streamed_lines(log_text):
    """Every streamed line in the log, in order, each whole again (None for one that was no JSON)."""
    lines, last_object = [], {}
    for row in log_text.splitlines():
        if WHOLE in row:
            try:
                line = json.loads(row.split(WHOLE, 1)[1])
            except ValueError:
                line = None
        elif CHANGED in row:
            line = _applied(last_object, json.loads(row.split(CHANGED, 1)[1]))
        else:
            continue
        lines.append(line)
        if isinstance(line, dict):
            last_object = line
    return lines


def finished_answer(log_text):
    """The text of the last answer the service finished, or None."""
    for line in reversed(streamed_lines(log_text)):
        data = line.get("data", {}) if isinstance(line, dict) else {}
        choices = data.get("detail", {}).get("choices") or [{}]
        if choices[-1].get("finish_reason") == "stop":
            return data.get("text")
    return None
