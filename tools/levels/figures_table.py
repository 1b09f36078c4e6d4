#!/usr/bin/env python3
"""Prints the table of shipped levels with their difficulty figures, for docs/levels.md.

Runs `vandrel --check-level` on every level of the bundle, in play order:

    tools/levels/figures_table.py build/vandrel > /tmp/table.md
"""
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")


def bundle_names():
    with open(os.path.join(CONTENT, "Settings", "LevelBundle.json")) as f:
        bundle = json.load(f)
    for component in bundle["root"]["components"]:
        if component["type"] == "LevelBundle":
            return component["fields"]["_levelNames"]
    sys.exit("figures_table: the level bundle names no levels")


def mechanics(level, figures):
    found = []
    dozers = len(level.get("bulldozers", []))
    if dozers:
        found.append(("bulldozer" if dozers == 1 else "%d bulldozers" % dozers) + (", pushes %d" % figures["blocksPushed"] if figures["blocksPushed"] else ""))
    if level.get("poles"):
        found.append("poles" + (", %d rise" % figures["poleGroupsRaised"] if figures["poleGroupsRaised"] else ", held down"))
    if figures["groundPieces"] > 1:
        found.append("%d ground pieces" % figures["groundPieces"])
    if any(w.get("heading") for w in level.get("walls", [])):
        found.append("slanted walls")
    if level.get("inactive"):
        found.append("inactive entities")
    return "; ".join(found)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: figures_table.py PATH_TO_VANDREL")
    print("| level | difficulty | vehicles | turns | timing window (s) | narrowest clearance | run (s) | mechanics | the puzzle |")
    print("|---|---|---|---|---|---|---|---|---|")
    for number, name in enumerate(bundle_names(), start=1):
        path = os.path.join(CONTENT, "levels", name + ".json")
        run = subprocess.run([sys.argv[1], "--check-level", path], capture_output=True, text=True)
        if run.returncode == 2:
            sys.exit("figures_table: %s: %s" % (name, run.stderr.strip()))
        report = json.loads(run.stdout)
        f = report["figures"]
        with open(path) as level_file:
            level = json.load(level_file)
        window = "—" if f["timingWindow"] is None else "%.2f" % f["timingWindow"]
        print("| %d | %.1f | %d | %.2f | %s | %.2f | %.2f | %s | %s |" % (
            number, f["difficulty"], f["vehicles"], f["turns"], window, f["obstacleGap"] or 0, f["runSeconds"],
            mechanics(level, f) + ("" if report["passed"] else " **fails the check**"), level.get("note", "")))


if __name__ == "__main__":
    main()
