#!/usr/bin/env python3
"""Refuses includes that point up the layers.

    check_layers.py ROOT "framework;presentation;...;screens:shop"

The layers are given bottom to top (as CMakeLists.txt lists them); folders joined by ":" share a
layer. Rules, for every source under ROOT:
  - a game folder includes platform/ and game folders of its own layer or below, never app/ or
    platform/backend/, and no third-party header that only the platform may see;
  - platform/ (the engine and its interfaces) includes no game folder and no app/; only
    platform/backend/ includes the drivers' libraries;
  - nothing but app/ and tests/ includes app/.
Prints every violation as "file:line: what" and exits 1 when there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Headers of the libraries behind the platform interfaces: drivers and platform modules only.
PLATFORM_ONLY = re.compile(r'^(SDL|GL/|GLES|EGL|epoxy/|btBulletDynamicsCommon|Bullet|BulletCollision|'
                           r'BulletDynamics|LinearMath|sqlite3|httplib|curl/|libnotify/|glib|gio/|dbus/)')
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp', '.cc'}


def layer_table(order):
    ranks = {}
    for rank, layer in enumerate(order.split(';')):
        for folder in layer.split(':'):
            ranks[folder] = rank
    return ranks


def check_file(root, rel, ranks):
    problems = []
    top = rel.parts[0]
    own_rank = ranks.get(top)
    for number, line in enumerate((root / rel).read_text(errors='replace').splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quoted, target = m.group(1) == '"', m.group(2)
        first = target.split('/', 1)[0]
        where = f'{rel}:{number}'
        if own_rank is not None:
            if not quoted and PLATFORM_ONLY.match(target):
                problems.append(f'{where}: game code includes <{target}>, which only the platform may see')
            elif quoted and first == 'app':
                problems.append(f'{where}: game code includes the front end "{target}"')
            elif quoted and target.startswith('platform/backend/'):
                problems.append(f'{where}: game code includes the driver "{target}"')
            elif quoted and first in ranks and ranks[first] > own_rank:
                problems.append(f'{where}: {top}/ includes "{target}" from a higher layer ({first}/)')
        elif top == 'platform':
            in_backend = rel.parts[1:2] == ('backend',)
            if quoted and (first in ranks or first == 'app'):
                problems.append(f'{where}: the engine includes "{target}" from above it')
            elif not in_backend and quoted and target.startswith('platform/backend/'):
                problems.append(f'{where}: the engine includes the driver "{target}"')
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, ranks = pathlib.Path(argv[1]), layer_table(argv[2])
    problems = []
    for top in sorted(set(ranks) | {'platform'}):
        for path in sorted((root / top).rglob('*')):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                problems += check_file(root, path.relative_to(root), ranks)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} include(s) break the layers', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
