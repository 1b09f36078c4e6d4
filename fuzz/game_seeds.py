#!/usr/bin/env python3
"""Writes seeds for the game fuzz target: one script per shipped level, playing its reference
solution on a profile put at that level, then moving on.

    game_seeds.py LEVELS_DIR OUT_DIR
"""
import json
import pathlib
import sys


def script_for(level_number, level):
    steps = [{"run": 2}]
    steps += [{"drag": drag["path"]} for drag in level.get("solution", [])]
    steps += [{"runSeconds": 3}, {"snapshot": "played"}, {"call": "NextLevel"}, {"run": 30}]
    return {"prefs": {"LevelNum": level_number}, "steps": steps}


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    levels, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for number, path in enumerate(sorted(levels.glob("level_*.json")), 1):
        script = script_for(number, json.loads(path.read_text()))
        (out / path.name).write_text(json.dumps(script))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
