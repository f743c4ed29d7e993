"""Reads the Dravimor windows as a screen reader does, over AT-SPI, and
checks that every control shown has a role and a name that says what it
does and for which server, and that a value shown is read with it. Exits 0
when it does, 1 with a report when not."""
import sys
import time

import pyatspi

EXPECTED = [
    ("push button", "About Dravimor"),
    ("push button", "Help"),
    ("push button", "Quake!"),
    ("push button", "Update"),
    ("push button", "Ping All"),
    ("push button", "Sort"),
    ("page tab list", "Servers"),  # named by its selected tab
    ("page tab", "Servers"),
    ("page tab", "User Servers"),
    ("page tab", "Recent"),
    ("page tab", "Settings"),
    ("push button", "Find a player, server or map"),
    ("push button", "Filter the server list"),
    ("scroll bar", "Server list"),
    ("push button", "Connect to Slipgate Central"),
    ("push button", "Ping Slipgate Central"),
    ("label", "Ping time of Slipgate Central: not measured"),
    ("label", "Players on Slipgate Central: 3 of 24"),
    ("label", "Address of Slipgate Central: 127.0.0.1"),
    ("push button", "Connect to Server 1"),
    ("progress bar", "Ping All progress"),
    # The values of the "Server details" window, each with what it is.
    ("label", "Country of Nordic Place: SE"),
    ("label", "Mode of Nordic Place: ffa"),
    ("label", "Map on Nordic Place: e1m2"),
    ("label", "Players and spectators on Nordic Place: 0/8, spectators 0/2"),
    ("label", "Ping of Nordic Place: 41ms"),
    ("label", "Address of Nordic Place: nordic.invalid:27500"),
    # The Find window: what was found, cell by cell, and how much.
    ("text", "Find a player, server or map"),
    ("table", "Found"),
    ("table cell", "Slipgate Central"),
    ("table cell", "3/24"),
    ("label", "1 found"),
    # The QTV panel: a stream with what it shows, who watches it, Watch.
    ("label", "Nordic Duel \u2014 4 watching"),
    ("label", "Watching Nordic Duel: no names known"),
    ("push button", "Watch Nordic Duel on QTV"),
    # The Alerts window: each alert, and how many there are.
    ("list item", "Slipgate Central (127.0.0.1:27500): tell me when a slot is free"),
    ("label", "1 of 20 alerts"),
]

# Controls whose value is read through their own interface (the text of a
# box, of a spin box), not their name; a choice box is named by its choice
# and labelled by its caption (Qt's way on this desktop), so that a screen
# reader says "Mode: any". Each control is known by its name or caption.
VALUES = [
    ("text", "Find a player, server or map", "Slipgate"),
    ("text", "Proxies never to go through", "127.0.0.9"),
    ("spin button", "Maximum ping in milliseconds", "no limit"),
    ("combo box", "Mode:", "any"),
    ("combo box", "Country:", "any"),
]


def find_application(deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Dravimor" and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def may_be_empty(node):
    """The corner Qt's tables put before their column headers is no
    control; a table cell is named by what it shows, and an empty one shows
    nothing (its column header says what it would hold)."""
    parent = node.parent
    corner = (node.getRoleName() == "panel" and parent is not None
              and parent.getRoleName() == "table" and node.getIndexInParent() == 0)
    return corner or node.getRoleName() == "table cell"


def value_of(node):
    """What a screen reader reads as the control's value: the choice of a
    choice box, else its text, else the number it holds."""
    if node.getRoleName() == "combo box":
        return node.name
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        return str(node.queryValue().currentValue)
    except NotImplementedError:
        pass
    return None


def captions_of(node):
    """The names of the labels that label node."""
    captions = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            captions += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return captions


def main():
    app = find_application(time.monotonic() + 15)
    if app is None:
        print("no application named Dravimor on the accessibility bus")
        return 1
    seen = []
    values = {}
    unnamed = []
    for node, depth in walk(app):
        role = node.getRoleName()
        name = node.name or ""
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        seen.append((role, name))
        value = value_of(node)
        values.setdefault((role, name), value)
        for caption in captions_of(node):
            values.setdefault((role, caption), value)
        if showing and depth > 0 and not name.strip() and not may_be_empty(node):
            unnamed.append(f"{role} at depth {depth}")
    missing = [item for item in EXPECTED if item not in seen]
    wrong_values = [(role, name, values.get((role, name)), want)
                    for role, name, want in VALUES if values.get((role, name)) != want]
    if missing or unnamed or wrong_values:
        for role, name in seen:
            print(f"  {role}: {name!r}")
        print("missing:", missing)
        print("shown without a name:", unnamed)
        print("values read (role, name, read, wanted):", wrong_values)
        return 1
    print(f"{len(seen)} accessible objects read; all named")
    return 0


if __name__ == "__main__":
    sys.exit(main())
