#!/usr/bin/env python3
"""Writes the game's hand-tuned templates, materials, animations, themes, settings and the Main
scene into content/. The values below are the authored content; this script only saves typing
for the repetitive parts (the 18 car bodies of car_bodies.py, four colours of every coloured entity). Run it again
after changing a value, and commit both.

    make_content.py              writes into content/
    make_content.py --out DIR    writes into DIR instead (content/ is still read for the level and
                                 sound file names)
    make_content.py --check      writes into a temporary folder and compares with content/: lists
                                 every file that differs or is missing, exit status 1 if any does

docs/content.md lists the files this script makes."""
import argparse
import filecmp
import math
import os
import sys
import tempfile

import ads_content
import authoring
import car_bodies
from authoring import BAY_PAINT_SIZE, BAY_SIGN_SIZE, ROOT, WRITTEN, color_mark, comp, obj, ref, template, tmpl, write
import hall_content
import remote_content
import reward_content
import shop_content
import ui_content

# The content modules of the subsystems: each writes its own assets and names its roots of the Main
# scene (content(), main_scene_roots()).
MODULES = [remote_content, hall_content, ui_content, ads_content, shop_content, reward_content]

COLORS = ["Red", "Blue", "Green", "Yellow"]
RGB = {"Red": [0.92, 0.25, 0.25], "Blue": [0.22, 0.5, 0.95], "Green": [0.25, 0.75, 0.35], "Yellow": [0.98, 0.8, 0.2]}
BULLDOZER_RGB = [1.0, 0.55, 0.1]
# Pole groups, apart from the cars' and the bulldozer's colours: violet, teal, pink, slate.
POLE_GROUP_RGB = [[0.6, 0.4, 0.9, 1], [0.1, 0.72, 0.72, 1], [0.95, 0.45, 0.72, 1], [0.55, 0.6, 0.72, 1]]

# Layers (numbers match Settings/project.json).
GROUND, WALL, BLOCK, ITEM, TOUCH, VEHICLE, DECOR = 8, 9, 10, 11, 12, 13, 14

def mesh(shape, material, cast=True):
    return [comp("MeshFilter", mesh="Builtin/" + shape), comp("MeshRenderer", material=material, castShadows=cast)]


def box(name, material, position, scale, rotation=None, cast=True):
    return obj(name, mesh("Cube", material, cast), position=position, scale=scale, rotation=rotation)


FLAT = [90, 0, 0]  # lays a quad, sprite or line flat on the ground, facing up


# ---- Materials -----------------------------------------------------------------------------------

def material(name, color, blend="Opaque", unlit=False, texture=None):
    m = {"format": "material/1", "color": color, "blend": blend, "unlit": unlit}
    if texture:
        m["texture"] = texture
    write("Materials/%s.material.json" % name, m)


def materials():
    for c in COLORS:
        material("car_" + c.lower(), RGB[c] + [1])
        material("fill_" + c.lower(), RGB[c] + [0.45], "Transparent", True)
        material("effect_" + c.lower(), RGB[c] + [1], "Additive", True)
    material("bulldozer", BULLDOZER_RGB + [1])
    material("glass", [0.62, 0.8, 0.93, 1])
    material("tyre", [0.14, 0.14, 0.16, 1])
    material("trim_white", [0.96, 0.96, 0.96, 1])
    material("trim_dark", [0.22, 0.23, 0.27, 1])
    material("chrome", [0.78, 0.8, 0.84, 1])
    # The grain's average (about 0.94) times this is the asphalt's grey.
    material("asphalt", [0.48, 0.5, 0.553, 1], texture="Sprites/asphalt_grain")
    material("curb", [0.97, 0.93, 0.84, 1])
    # Under the asphalt's rounded corners, where walls meet square: the kerbs' concrete, not the field.
    material("concrete", [0.74, 0.74, 0.72, 1])
    material("kerb_red", [0.86, 0.3, 0.26, 1])
    material("kerb_white", [0.86, 0.87, 0.9, 1])
    material("line_paint", [0.93, 0.93, 0.88, 1])
    material("wood", [0.8, 0.56, 0.3, 1])
    material("pole", [0.95, 0.32, 0.25, 1])
    material("slit", [0.2, 0.21, 0.25, 1])
    material("slit_lit", [1.0, 0.85, 0.2, 1], unlit=True)
    material("gold", [1.0, 0.8, 0.15, 1])
    material("route", [1, 1, 1, 0.9], "Transparent", True)
    material("route_lane", [1, 1, 1, 1], "Transparent", True)
    car_bodies.materials(material)
    material("dust", [0.75, 0.72, 0.66, 0.7], "Transparent", True)
    material("spark", [1.0, 0.7, 0.3, 1], "Additive", True)
    # Confetti pieces are lit paper: their colours come from the particles, their shading from how
    # each piece faces the sun as it turns.
    material("confetti", [1, 1, 1, 1], "Transparent", False, "Sprites/white")
    material("smoke", [1, 1, 1, 1], "Transparent", True, "Sprites/spark")
    for theme, (ground, leaf, trunk, rock) in THEMES.items():
        material("theme%d_ground" % theme, ground + [1])
        material("theme%d_leaf" % theme, leaf + [1])
        material("theme%d_trunk" % theme, trunk + [1])
        material("theme%d_rock" % theme, rock + [1])


# ---- Entities ------------------------------------------------------------------------------------

def entities():
    # A car: the vehicle's body, collider and components; the body it wears is a skin's template.
    car = obj("Car", [
        comp("Vandrel.Game.Vehicle", car=ref("Car"), _rigidbody=ref("Car"), Collider=ref("Car")),
        comp("Vandrel.Game.Car", _vehicle=ref("Car"), _bodyColor="Red", _defaultCarSkin=ref("Car/Body")),
        comp("Rigidbody", mass=1.0, drag=0.4, angularDrag=0.8),
        comp("BoxCollider", center=[0, 0.45, 0], size=[1.1, 0.9, 2.0]),
    ], [{"instance": "cars/car_01", "name": "Body"}], layer=VEHICLE)
    write("Entities/Car.json", template(car))
    for c in COLORS:
        write("Entities/Car_%s.json" % c, template({
            "instance": "Entities/Car", "name": "Car",
            "components": [comp("Vandrel.Game.Car", _bodyColor=c)],
            "overrides": [{"path": "Body/Shell", "components": [comp("MeshRenderer", material="Materials/car_" + c.lower())]}],
        }))

    dozer = obj("Bulldozer", [
        comp("Vandrel.Game.Vehicle", _rigidbody=ref("Bulldozer"), Collider=ref("Bulldozer")),
        comp("Vandrel.Game.Bulldozer", _vehicle=ref("Bulldozer")),
        comp("Rigidbody", mass=3.0, drag=0.4, angularDrag=0.8),
        comp("BoxCollider", center=[0, 0.5, 0.1], size=[1.4, 1.0, 2.3]),
    ], [
        box("Body", "Materials/bulldozer", [0, 0.55, -0.15], [1.1, 0.55, 1.5]),
        box("Cab", "Materials/glass", [0, 1.05, -0.35], [0.85, 0.5, 0.8]),
        box("CabRoof", "Materials/bulldozer", [0, 1.33, -0.35], [0.95, 0.06, 0.9]),
        box("Blade", "Materials/trim_dark", [0, 0.35, 1.05], [1.5, 0.5, 0.12]),
        box("ArmL", "Materials/trim_dark", [-0.45, 0.45, 0.75], [0.1, 0.1, 0.6]),
        box("ArmR", "Materials/trim_dark", [0.45, 0.45, 0.75], [0.1, 0.1, 0.6]),
        box("TrackL", "Materials/tyre", [-0.58, 0.2, -0.15], [0.28, 0.4, 1.7]),
        box("TrackR", "Materials/tyre", [0.58, 0.2, -0.15], [0.28, 0.4, 1.7]),
    ], layer=VEHICLE)
    write("Entities/Bulldozer.json", template(dozer))

    # A bay: the painted mark, the occupied fill and the empty frame; its trigger is a touch target.
    goal = obj("Goal", [
        comp("Vandrel.Game.Goal", _mark=ref("Goal/Mark"), _sign=ref("Goal/Sign"), _color="Red", _fill=ref("Goal/Fill"), Kuang=ref("Goal/Frame"),
             _arrivedEffectTemplates=[tmpl("Effects/Arrive_" + c) for c in COLORS]),
        comp("BoxCollider", isTrigger=True, center=[0, 0.2, 0], size=[1.8, 0.4, 2.6]),
    ], [
        obj("Mark", [comp("SpriteRenderer", drawMode="Sliced", size=BAY_PAINT_SIZE)], position=[0, 0.015, 0], rotation=FLAT),
        # The letter or star of the look: square, and turned upright to the camera whatever the bay's heading.
        obj("Sign", [comp("SpriteRenderer", drawMode="Sliced", size=BAY_SIGN_SIZE), comp("UprightToCamera")],
            position=[0, 0.016, 0], rotation=FLAT),
        obj("Fill", [comp("MeshFilter", mesh="Builtin/Quad"), {"type": "MeshRenderer", "enabled": False, "fields": {
            "material": "Materials/fill_red", "castShadows": False}}], position=[0, 0.02, 0], rotation=FLAT, scale=[1.7, 2.5, 1]),
        obj("Frame", [comp("SpriteRenderer", sprite="Sprites/bay_frame", drawMode="Sliced", size=[2.1, 2.9],
                           color=[1, 1, 1, 0.8])], position=[0, 0.012, 0], rotation=FLAT),
        # Over the middle of the paint; a parked car covers it with its own.
        color_mark("Goal", position=[0, 0.025, 0], side=1.1),
    ], layer=TOUCH)
    write("Entities/Goal.json", template(goal))
    for c in COLORS:
        write("Entities/Goal_%s.json" % c, template({
            "instance": "Entities/Goal", "name": "Goal",
            "components": [comp("Vandrel.Game.Goal", _color=c)],
            "overrides": [{"path": "Fill", "components": [comp("MeshRenderer", material="Materials/fill_" + c.lower())]}],
        }))

    # The start marker of a vehicle: a touch target, the coloured start point and a pulsing ring.
    start = obj("StartLine", [
        comp("Vandrel.Game.StartLine", _collider=ref("StartLine"), _startPointAnimator=ref("StartLine/Marker"),
             _startPointSprite=ref("StartLine/Point")),
        comp("BoxCollider", isTrigger=True, center=[0, 0.3, 0], size=[1.8, 0.6, 1.8]),
    ], [
        obj("Point", [comp("SpriteRenderer", sprite="Sprites/dot", color=[1, 1, 1, 0.95])], position=[0, 0.03, 0],
            rotation=FLAT, scale=[1.1, 1.1, 1]),
        obj("Marker", [comp("Animator", controller="Animations/start_marker")], position=[0, 0.04, 0], rotation=FLAT,
            scale=[2, 2, 1], children=[obj("Ring", [comp("SpriteRenderer", sprite="Sprites/ring", color=[1, 1, 1, 0.9])])]),
        color_mark("StartLine", position=[0, 0.035, 0], side=0.5),
    ], layer=TOUCH)
    write("Entities/StartLine.json", template(start))

    # The route: its line in the vehicle's colour over a lane as wide as the vehicle (RouteHint sets
    # the width), drawn first so it lies under the bays' paint and the markers.
    ribbon = dict(useWorldSpace=True, alignment="TransformZ", cornerVertices=2, capVertices=2, castShadows=False,
                  receiveShadows=False)
    write("Entities/RouteLine.json", template(obj("RouteLine", [
        comp("LineRenderer", material="Materials/route", startWidth=0.32, endWidth=0.32, **ribbon),
        comp("Vandrel.Game.RouteHint", _line=ref("RouteLine"), _lane=ref("RouteLine/Lane"), _laneColor=[1, 1, 1, 0.22],
             _blockedLaneColor=[1, 0.16, 0.08, 0.6], _blockedLineShade=[0.28, 0.28, 0.28, 1]),
    ], [obj("Lane", [comp("LineRenderer", material="Materials/route_lane", sortingOrder=-1, **ribbon)])], rotation=FLAT)))

    # Ground: a box collider whose top is the ground plane, replaced on screen by a rounded slab. The
    # apron, just under the slab's top, fills the corners its rounding leaves where walls meet square.
    write("Entities/Ground.json", template(obj("Ground", [
        comp("BoxCollider", center=[0, -0.5, 0], size=[1, 1, 1]),
        comp("GroundMeshGenerator", meshFilter=ref("Ground/Box"), RoundMeshTemplate=tmpl("Entities/GroundSlab"),
             TextureTile=4),
    ], [obj("Box", mesh("Cube", "Materials/asphalt"), position=[0, -0.5, 0]),
        obj("Apron", mesh("Quad", "Materials/concrete", cast=False), position=[0, -0.04, 0], rotation=FLAT)],
        layer=GROUND)))
    write("Entities/GroundSlab.json", template(obj("GroundSlab", [
        comp("RoundedQuadMesh", RoundEdges=0.7, UsePercentage=False, Thick=0.5, CornerVertexCount=8),
        comp("MeshFilter"), comp("MeshRenderer", material="Materials/asphalt", castShadows=False),
    ], rotation=FLAT, layer=GROUND)))

    write("Entities/Wall.json", template(obj("Wall", [comp("BoxCollider")] + mesh("Cube", "Materials/curb"), layer=WALL)))
    # The lot's markings, which the level file places from the lot's geometry (docs/levels.md).
    write("Entities/LinePaint.json", template(obj("LinePaint", mesh("Cube", "Materials/line_paint", cast=False))))
    for stripe in ["Red", "White"]:
        write("Entities/Kerb%s.json" % stripe, template(obj("Kerb", mesh("Cube", "Materials/kerb_" + stripe.lower()))))
    write("Entities/Block.json", template(obj("Block", [
        comp("Vandrel.Game.Block", _rigidbody=ref("Block")),
        comp("Rigidbody", mass=2.0, drag=1.0, angularDrag=1.0),
        comp("BoxCollider", size=[0.96, 1, 0.96]),
    ] + mesh("Cube", "Materials/wood"), layer=BLOCK)))

    # A pole: a trigger while lowered under the ground, solid once risen; the slit lights when pressed.
    # Its pad and cap take the colour of its group; the chevrons on the slit say it comes up.
    write("Entities/Pole.json", template(obj("Pole", [
        comp("Vandrel.Game.Pole", _collider=ref("Pole"), _offset=ref("Pole/Offset"), _slitRenderer=ref("Pole/Slit"),
             _normalSlitMaterial="Materials/slit", _triggeredSlitMaterial="Materials/slit_lit",
             _pad=ref("Pole/Pad"), _cap=ref("Pole/Offset/Cap")),
        comp("BoxCollider", isTrigger=True, center=[0, 0.6, 0], size=[0.8, 1.2, 0.8]),
    ], [
        obj("Offset", position=[0, -1.3, 0], children=[
            obj("Post", mesh("Cylinder", "Materials/pole"), position=[0, 0.6, 0], scale=[0.45, 0.6, 0.45]),
            obj("Cap", mesh("Sphere", "Materials/trim_white"), position=[0, 1.2, 0], scale=[0.45, 0.2, 0.45]),
        ]),
        obj("Pad", [comp("SpriteRenderer", sprite="Sprites/pole_pad", drawMode="Sliced", size=[1.15, 1.15])],
            position=[0, 0.008, 0], rotation=FLAT),
        obj("Slit", [comp("MeshFilter", mesh="Builtin/Quad"), comp("MeshRenderer", material="Materials/slit", castShadows=False)],
            position=[0, 0.012, 0], rotation=FLAT, scale=[0.7, 0.7, 1]),
        obj("Rise", [comp("SpriteRenderer", sprite="Sprites/pole_rise", drawMode="Sliced", size=[0.62, 0.62])],
            position=[0, 0.016, 0], rotation=FLAT),
    ], layer=BLOCK)))

    coin_visual = obj("Visual", [comp("ItemRotate", Speed=120)], [
        obj("Disc", mesh("Cylinder", "Materials/gold"), rotation=[90, 0, 0], scale=[0.7, 0.06, 0.7])], position=[0, 0.55, 0])
    write("Entities/Coin.json", template(obj("Coin", [
        comp("Vandrel.Game.Item", _type="Coin", _animator=ref("Coin")),
        comp("Animator", controller="Animations/coin"),
        comp("SphereCollider", isTrigger=True, center=[0, 0.5, 0], radius=0.45),
    ], [coin_visual], layer=ITEM)))
    key_visual = obj("Visual", [comp("ItemRotate", Speed=90)], [
        obj("Bow", mesh("Cylinder", "Materials/gold"), position=[0, 0.25, 0], rotation=[90, 0, 0], scale=[0.35, 0.05, 0.35]),
        box("Shaft", "Materials/gold", [0, -0.1, 0], [0.08, 0.5, 0.06]),
        box("Bit", "Materials/gold", [0.08, -0.3, 0], [0.14, 0.08, 0.06])], position=[0, 0.6, 0])
    write("Entities/Key.json", template(obj("Key", [
        comp("Vandrel.Game.Item", _type="Key", _animator=ref("Key")),
        comp("Animator", controller="Animations/coin"),
        comp("SphereCollider", isTrigger=True, center=[0, 0.5, 0], radius=0.45),
    ], [key_visual], layer=ITEM)))


# ---- Effects and animations ----------------------------------------------------------------------

def burst(name, color, material, count, speed, life, size, gravity=0.0, delay=1.5, shape="Sphere"):
    return obj(name, [
        comp("ParticleSystem", looping=False, duration=life, startLifetime={"min": life * 0.6, "max": life},
             startSpeed={"min": speed * 0.5, "max": speed}, startSize={"min": size * 0.6, "max": size}, startColor=color,
             endColor=color[:3] + [0], gravityModifier=gravity, rateOverTime=0, bursts=[{"time": 0, "count": count}],
             shape=shape, shapeRadius=0.3, simulationSpace="World"),
        comp("ParticleSystemRenderer", material=material),
        comp("AutoDesactive", Delay=delay),
    ])


CONFETTI_RGB = [RGB[c] for c in COLORS] + [[1.0, 0.45, 0.75], [0.2, 0.8, 0.85]]
CONFETTI_TILT = 62  # degrees from flat: turning about the vertical, a piece shows its face, then its edge


def confetti_piece():
    """A paper rectangle 1 by 0.55 tilted from the ground; a particle turns it about the vertical
    axis, so it flips towards the camera and away and catches the sun as it tumbles."""
    t = math.radians(CONFETTI_TILT)
    across = [0, 0.275 * math.sin(t), 0.275 * math.cos(t)]
    corners = [[-0.5, -across[1], -across[2]], [-0.5, across[1], across[2]],
               [0.5, across[1], across[2]], [0.5, -across[1], -across[2]]]
    a, b, c = corners[0], corners[1], corners[2]
    ab, ac = [b[i] - a[i] for i in range(3)], [c[i] - a[i] for i in range(3)]
    n = [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]
    length = math.sqrt(sum(x * x for x in n))
    n = [round(x / length, 4) for x in n]
    write("Meshes/confetti.mesh.json", {
        "format": "mesh/1", "vertices": [[round(x, 4) for x in v] for v in corners], "normals": [n] * 4,
        "uv": [[0, 0], [0, 1], [1, 1], [1, 0]], "triangles": [0, 1, 2, 0, 2, 3]})


def confetti():
    """The success celebration: a holder the game plays, with one burst of pieces per colour."""
    pieces = [obj("Pieces%d" % i, [
        comp("ParticleSystem", looping=False, duration=1.5, startLifetime={"min": 2.0, "max": 3.0},
             startSpeed={"min": 7, "max": 12}, startSize={"min": 0.4, "max": 0.6}, startColor=rgb + [1],
             endColor=[1, 1, 1, 0], startRotation={"min": 0, "max": 360}, rotationSpeed={"min": -540, "max": 540},
             gravityModifier=0.3, drag=0.9, rateOverTime=0, bursts=[{"time": 0, "count": 22}], shape="Cone",
             shapeAngle=35, shapeRadius=1.5, simulationSpace="World", playOnAwake=False),
        comp("ParticleSystemRenderer", material="Materials/confetti", renderMode="Mesh", mesh="Meshes/confetti")])
        for i, rgb in enumerate(CONFETTI_RGB)]
    return obj("Confetti", [
        comp("ParticleSystem", looping=False, duration=1.5, rateOverTime=0, playOnAwake=False),
    ], pieces, position=[0, 0.5, -2])


def crash_effect():
    """Sparks where vehicles hit, and a puff of dark smoke that swells and rises from the same point (dark
    reads on the asphalt and on the white kerbs alike)."""
    sparks = burst("CrashParticles", [1, 0.75, 0.35, 1], "Materials/spark", 40, 6.0, 0.7, 0.3, 0.6, 1.5)
    sparks["children"] = [obj("Smoke", [
        comp("ParticleSystem", looping=False, duration=0.2, startLifetime={"min": 0.9, "max": 1.4},
             startSpeed={"min": 0.6, "max": 1.8}, startSize={"min": 1.1, "max": 1.7}, startColor=[0.3, 0.3, 0.33, 0.9],
             endColor=[1, 1, 1, 0], sizeOverLifetime=[[0, 0.5], [1, 1.8]], gravityModifier=-0.08, drag=1.5,
             rateOverTime=0, bursts=[{"time": 0, "count": 14}], shape="Hemisphere", shapeRadius=0.5,
             simulationSpace="World"),
        comp("ParticleSystemRenderer", material="Materials/smoke")])]
    return dict(sparks, active=False)


def effects():
    confetti_piece()
    write("Effects/CoinGet.json", template(burst("CoinGet", [1, 0.85, 0.2, 1], "Materials/spark", 18, 3.5, 0.5, 0.25, 0.5, 1.0)))
    for c in COLORS:
        write("Effects/Arrive_%s.json" % c, template(
            burst("Arrive_" + c, RGB[c] + [1], "Materials/effect_" + c.lower(), 36, 4.0, 0.8, 0.35, 0.3, 1.5, "Hemisphere")))

    write("Animations/coin.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 0.01, "curves": [
                {"path": "Visual", "type": "GameObject", "property": "active", "interpolation": "Step", "keys": [[0, 1]]},
                {"path": "Visual", "property": "localScale.x", "keys": [[0, 1]]},
                {"path": "Visual", "property": "localScale.y", "keys": [[0, 1]]},
                {"path": "Visual", "property": "localScale.z", "keys": [[0, 1]]}]}},
            {"name": "Get", "clip": {"length": 0.3, "curves": [
                {"path": "Visual", "property": "localScale.x", "keys": [[0, 1], [0.15, 1.6], [0.3, 0.01]]},
                {"path": "Visual", "property": "localScale.y", "keys": [[0, 1], [0.15, 1.6], [0.3, 0.01]]},
                {"path": "Visual", "property": "localScale.z", "keys": [[0, 1], [0.15, 1.6], [0.3, 0.01]]},
                {"path": "Visual", "property": "localPosition.y", "keys": [[0, 0.55], [0.3, 1.4]]},
                {"path": "Visual", "type": "GameObject", "property": "active", "interpolation": "Step",
                 "keys": [[0, 1], [0.3, 0]]}]}}],
        "transitions": []}]})
    write("Animations/start_marker.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Pulse",
        "states": [{"name": "Pulse", "clip": {"length": 1.0, "loop": True, "curves": [
            {"path": "Ring", "type": "SpriteRenderer", "property": "color.a", "interpolation": "Smooth",
             "keys": [[0, 0.95], [0.5, 0.45], [1, 0.95]]},
            {"path": "Ring", "property": "localScale.x", "interpolation": "Smooth", "keys": [[0, 1], [0.5, 1.15], [1, 1]]},
            {"path": "Ring", "property": "localScale.y", "interpolation": "Smooth", "keys": [[0, 1], [0.5, 1.15], [1, 1]]}]}}],
        "transitions": []}]})
    write("Animations/level_complete.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Start",
        "states": [{"name": "Start", "clip": {"length": 0.6, "curves": [
            {"property": "localScale.x", "interpolation": "Smooth", "keys": [[0, 0.2], [0.4, 1.2], [0.6, 1]]},
            {"property": "localScale.y", "interpolation": "Smooth", "keys": [[0, 0.2], [0.4, 1.2], [0.6, 1]]},
            {"property": "localScale.z", "interpolation": "Smooth", "keys": [[0, 0.2], [0.4, 1.2], [0.6, 1]]}]}}],
        "transitions": []}]})


# ---- Themes: the dressing around the lot ---------------------------------------------------------

THEMES = {
    # ground, leaves, trunks, rocks
    1: ([0.56, 0.8, 0.46], [0.3, 0.66, 0.32], [0.55, 0.38, 0.24], [0.7, 0.72, 0.76]),
    2: ([0.8, 0.64, 0.42], [0.95, 0.55, 0.2], [0.5, 0.33, 0.2], [0.78, 0.66, 0.52]),
    3: ([0.6, 0.68, 0.8], [0.78, 0.86, 0.94], [0.45, 0.38, 0.35], [0.62, 0.68, 0.78]),
}
TREES = [(-9.5, -8), (-10.5, -2), (-9, 4), (-10, 10), (-8.5, 14), (9.5, -9), (10.5, -3), (9, 3.5), (10, 9.5),
         (8.5, 14.5), (-4, 15), (3, 16), (-3, -14.5), (4.5, -15), (0, 18)]
ROCKS = [(-8.2, 0.5), (8.3, -5.5), (7.8, 11.5), (-7.9, -11), (1.5, 13.8)]


def themes():
    for theme in THEMES:
        m = "Materials/theme%d_" % theme
        children = [obj("Field", [comp("MeshFilter", mesh="Builtin/Quad"),
                                  comp("MeshRenderer", material=m + "ground", castShadows=False)],
                        position=[0, -0.55, 2], rotation=FLAT, scale=[90, 90, 1])]
        for i, (x, z) in enumerate(TREES):
            s = 1.0 + 0.25 * ((i * 7) % 4) / 3
            tree = [obj("Trunk", mesh("Cylinder", m + "trunk"), position=[0, 0.5 * s, 0], scale=[0.3 * s, 0.5 * s, 0.3 * s]),
                    obj("Crown", mesh("Sphere" if theme != 3 or i % 2 else "Capsule", m + "leaf"),
                        position=[0, 1.6 * s, 0], scale=[1.5 * s, 1.6 * s, 1.5 * s])]
            children.append(obj("Tree%d" % i, children=tree, position=[x, -0.5, z]))
        for i, (x, z) in enumerate(ROCKS):
            children.append(obj("Rock%d" % i, mesh("Sphere", m + "rock"), position=[x, -0.45, z], scale=[1.2, 0.6, 0.9]))
        write("Theme/Scene_%d.json" % theme, template(obj("Theme_%d" % theme, children=children, layer=DECOR)))


# ---- Settings and the main scene ------------------------------------------------------------------

def settings(level_names):
    write("Settings/project.json", {
        "format": "project/1",
        "layers": {str(GROUND): "Ground", str(WALL): "Wall", str(BLOCK): "Block", str(ITEM): "Item",
                   str(TOUCH): "Touch", str(VEHICLE): "Vehicle", str(DECOR): "Decor"},
        # Touch targets and the dressing take part in ray casts only.
        "ignoreCollisions": [["Touch", n] for n in ["Default", "Ground", "Wall", "Block", "Item", "Touch", "Vehicle", "Decor"]]
                            + [["Decor", n] for n in ["Default", "Ground", "Wall", "Block", "Item", "Vehicle", "Decor"]],
        "gravity": [0, -9.81, 0],
        "fixedDeltaTime": 0.02,
    })
    write("Settings/LevelBundle.json", template(obj("LevelBundle", [
        comp("LevelBundle", _levelRootPath="Levels", _levelNames=level_names)])))


def force(strength, radius, up):
    return {"explosionForce": strength, "explosionRadius": radius, "upwardsModifier": up}


def main_scene():
    manager = obj("Settings", [comp(
        "Vandrel.Game.Manager",
        _levelBundle=tmpl("Settings/LevelBundle"), _startLineTemplate=tmpl("Entities/StartLine"),
        _touchBeginLayerMask=1 << TOUCH, _drawableLayerMask=1 << GROUND,
        _levelCompleteRoot=ref("Settings/LevelComplete"), _gravelEffect=ref("Settings/GravelEffect"),
        _crashParticles=ref("Settings/CrashParticles"), _coinGetEffectManager=ref("Settings/CoinGetEffects"),
        _backgroundSwitchInterval=5, RouteLinePathTemplate=tmpl("Entities/RouteLine"),
        Colors=[RGB[c] + [1] for c in COLORS], BulldozerColor=BULLDOZER_RGB + [1],
        PoleGroupColors=POLE_GROUP_RGB)], [
        obj("LevelComplete", [comp("Animator", controller="Animations/level_complete")], position=[0, 3, 0], children=[
            obj("Star", mesh("Sphere", "Materials/gold"), scale=[1.2, 1.2, 1.2])]),
        obj("GravelEffect", [
            comp("ParticleSystem", looping=True, duration=1, startLifetime={"min": 0.3, "max": 0.6},
                 startSpeed={"min": 0.5, "max": 1.5}, startSize={"min": 0.12, "max": 0.25}, startColor=[0.8, 0.78, 0.72, 0.8],
                 endColor=[0.8, 0.78, 0.72, 0], gravityModifier=0.3, shape="Hemisphere", shapeRadius=0.2, simulationSpace="World",
                 playOnAwake=False, rateOverTime=0, rateOverDistance=8),  # dust only where the finger drags
            comp("ParticleSystemRenderer", material="Materials/dust")]),
        crash_effect(),
        obj("CoinGetEffects", [comp("Vandrel.Game.CoinGetEffectManager", _effectTemplate=tmpl("Effects/CoinGet"))]),
    ])
    game = obj("GamePlay", [comp(
        "GamePlay", GameCamera=ref("Camera"), ResultParticle=ref("GamePlay/Confetti"), MainRoot=ref("MainRoot"),
        Manager=ref("Settings"), Theme=ref("ThemeRoot/Theme"),
        CarCrash=force(320, 5, 0.6), WallCrashCar=force(260, 4, 0.8), BlockCrashCar=force(240, 4, 0.6),
        BlockCrashBlock=force(200, 4, 0.4), PoleCrash=force(260, 4, 0.8))], [
        confetti()])
    camera = obj("Camera", [
        comp("Camera", fieldOfView=42, nearClipPlane=0.5, farClipPlane=200, backgroundColor=[0.62, 0.82, 0.96, 1]),
        comp("CameraShake", Flash=ref("Camera/Flash"), shakeAmount=3, shakeDuration=0.6)], [
        obj("Flash", [comp("SpriteRenderer", sprite="Sprites/white", drawMode="Sliced", size=[30, 30])],
            position=[0, 0, 1.0], active=False)], position=[0, 28.5, -16.5], rotation=[60, 0, 0], tag="MainCamera")
    lights = [obj("Sun", [comp("Light", type="Directional", color=[1, 0.97, 0.9, 1], intensity=1.0, shadows="Soft")],
                  rotation=[55, -35, 0]),
              obj("Ambient", [comp("Light", type="Ambient", color=[0.55, 0.6, 0.7, 1], intensity=1.0)])]
    roots = [manager, game, camera] + lights + [
        obj("MainRoot"),
        obj("ThemeRoot", children=[obj("Theme")]),
        # Every clip of the folder is an effect but the music, which has a player of its own.
        obj("AudioManager", [comp("AudioManager", audioClips=["AudioClip/" + name for name in
                                                          sorted(os.path.splitext(f)[0] for f in os.listdir(
                                                              os.path.join(ROOT, "AudioClip"))) if name != "music"])]),
        obj("MusicPlayer", [comp("MusicPlayer", music="AudioClip/music")]),
    ] + [root for module in MODULES for root in module.main_scene_roots()]
    write("Scenes/Main.json", {"format": "scene/1", "roots": roots})


def generate(out):
    authoring.OUT = out
    del WRITTEN[:]
    level_names = sorted(f[:-5] for f in os.listdir(os.path.join(ROOT, "levels")) if f.endswith(".json"))
    if not level_names:
        sys.exit("make_content: no level files in content/levels")
    materials()
    car_bodies.write_bodies()
    entities()
    effects()
    themes()
    settings(level_names)
    for module in MODULES:
        module.content()
    main_scene()


def check():
    """Regenerates into a temporary folder; every file that would change in content/ is listed."""
    with tempfile.TemporaryDirectory(prefix="make-content-") as out:
        generate(out)
        differing = []
        for path in WRITTEN:
            committed = os.path.join(ROOT, path)
            if not os.path.isfile(committed):
                differing.append("missing from content/: " + path)
            elif not filecmp.cmp(os.path.join(out, path), committed, shallow=False):
                differing.append("differs from what make_content.py makes: content/" + path)
    for line in differing:
        print("make_content: " + line)
    if differing:
        print("make_content: %d of %d generated files differ; run tools/content/make_content.py and commit"
              % (len(differing), len(WRITTEN)))
        return 1
    print("make_content: all %d generated files match content/" % len(WRITTEN))
    return 0


def main():
    parser = argparse.ArgumentParser(description="Writes the game's generated content (docs/content.md lists it).")
    parser.add_argument("--out", metavar="DIR", help="write into DIR instead of content/")
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder and list every file that differs from content/")
    args = parser.parse_args()
    if args.check and args.out:
        parser.error("--check writes into a folder of its own; leave out --out")
    if args.check:
        return check()
    generate(os.path.abspath(args.out) if args.out else ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
