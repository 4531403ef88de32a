#!/usr/bin/env python3
"""Prints, as JSON, what a screen reader finds of the applications whose name
contains the first argument: one entry per accessible object, with its depth,
role, name, states and (where it has them) its text and the names of its actions.

Run in the environment of the session under test (its session bus), as
`python3 atspi_tree.py divozar`.
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MAX_NODES = 5000
MAX_DEPTH = 60


def text_of(node):
    try:
        text = node.get_text_iface()
        if text is None:
            return None
        return Atspi.Text.get_text(text, 0, min(Atspi.Text.get_character_count(text), 2000))
    except Exception:
        return None


def actions_of(node):
    try:
        action = node.get_action_iface()
        if action is None:
            return []
        return [Atspi.Action.get_action_name(action, index) for index in range(Atspi.Action.get_n_actions(action))]
    except Exception:
        return []


def states_of(node):
    try:
        states = node.get_state_set().get_states()
    except Exception:
        return []
    return sorted(Atspi.StateType(state).value_nick for state in states)


def walk(node, depth, out):
    if depth > MAX_DEPTH or len(out) >= MAX_NODES:
        return
    try:
        entry = {"depth": depth, "role": node.get_role_name(), "name": node.get_name() or "", "states": states_of(node)}
    except Exception:
        return  # gone while we looked
    text = text_of(node)
    if text:
        entry["text"] = text
    actions = actions_of(node)
    if actions:
        entry["actions"] = actions
    out.append(entry)
    try:
        count = node.get_child_count()
    except Exception:
        count = 0
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except Exception:
            continue
        if child is not None:
            walk(child, depth + 1, out)


def main():
    wanted = sys.argv[1].lower()
    desktop = Atspi.get_desktop(0)
    out = []
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and wanted in (app.get_name() or "").lower():
            walk(app, 0, out)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
