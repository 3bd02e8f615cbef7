#!/usr/bin/env python3
"""Writes the SVG source of one animation strip.

    make_strip.py NAME OUT.svg     one strip
    make_strip.py --list           every strip name, one a line
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import people  # noqa: E402
import props  # noqa: E402


def recipes():
    r = {}
    for kind in people.KINDS:
        for state in people.STATES:
            r["%s_%s" % (kind, state)] = (lambda k=kind, s=state: people.customer_strip(k, s))
    for name in people.HERO_FRAMES:
        r[name] = (lambda n=name: people.hero_strip(n))
    r.update(props.RECIPES)
    return r


def main(argv):
    r = recipes()
    if len(argv) == 2 and argv[1] == "--list":
        print("\n".join(sorted(r)))
        return 0
    if len(argv) != 3 or argv[1] not in r:
        sys.stderr.write("usage: make_strip.py NAME OUT.svg | --list\n")
        return 2
    text = r[argv[1]]()
    tmp = argv[2] + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)
    os.replace(tmp, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
