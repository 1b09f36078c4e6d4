"""The building blocks of content files: where they go and how templates, objects, components and
references are written. Shared by make_content.py and the subsystems' content modules."""
import json
import os

# What the content is read from (the level files, the sound clips), and where it is written.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
OUT = ROOT

WRITTEN = []  # content paths written, in order


def write(path, doc):
    WRITTEN.append(path)
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def template(root):
    return {"format": "template/1", "root": root}


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None, active=None, tag=None,
        transform=None):
    """An object; `transform` gives its transform whole (an interface node's layout), else it is made
    of the position, rotation and scale given."""
    o = {"name": name}
    t = dict(transform) if transform is not None else {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t or transform is not None:
        o["transform"] = t
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if tag is not None:
        o["tag"] = tag
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"path": path}


def tmpl(path):
    return {"template": path}


# How a bay shows its look: the paint stretched over the bay, and the square sign in its middle.
BAY_PAINT_SIZE = [1.9, 2.7]
BAY_SIGN_SIZE = [1.2, 1.2]

# How much of its sprite a colour mark's shape fills (Sprites/mark_*.png, 128 pixels at 100 a unit).
MARK_SHAPE_UNITS = 1.28 * 0.88


def color_mark(root, position, side):
    """A colour mark lying flat at `position` under the template's root object `root`, its shape
    `side` units across; hidden until the player turns colour marks on (the shape is the owner's
    colour's, set at run time)."""
    k = round(side / MARK_SHAPE_UNITS, 3)
    return obj("ColorMark", [
        {"type": "SpriteRenderer", "enabled": False, "fields": {}},
        comp("Vandrel.Game.ColorMark", _renderer=ref(root + "/ColorMark")),
    ], position=position, rotation=[90, 0, 0], scale=[k, k, 1])
