"""The eighteen car bodies the skins wear: each a template under cars/ made of parts - a painted
shell (one procedural mesh, so that one material gives the car its colour), its windows (a
procedural glass mesh), lights, wheels, bumpers and the few extras that tell the body apart.

Every part stays inside the car's collider (Entities/Car: 1.1 wide, 2.0 long, centred), which the
level rules assume; write_bodies() refuses a body that does not."""

import math

from authoring import color_mark, comp, obj, ref, template, write

COLORS = ["Red", "Blue", "Green", "Yellow"]
HALF_WIDTH, HALF_LENGTH = 0.55, 1.0  # the collider's footprint


# ---- Procedural meshes -----------------------------------------------------------------------------

class MeshBuilder:
    """Flat-shaded convex faces; each face gets its own vertices so edges stay sharp."""

    def __init__(self):
        self.vertices, self.normals, self.triangles = [], [], []

    def face(self, points, normal):
        base = len(self.vertices)
        for p in points:
            self.vertices.append(p)
            self.normals.append(normal)
        for i in range(1, len(points) - 1):
            a, b, c = base, base + i, base + i + 1
            if dot(cross(sub(points[i], points[0]), sub(points[i + 1], points[0])), normal) < 0:
                b, c = c, b
            self.triangles += [a, b, c]

    def prism(self, profile, x0, x1):
        """A convex side profile [(z, y), ...] extruded across x from x0 to x1."""
        profile = convex_ccw(profile)
        self.face([(x0, y, z) for z, y in reversed(profile)], (-1, 0, 0))
        self.face([(x1, y, z) for z, y in profile], (1, 0, 0))
        n = len(profile)
        for i in range(n):
            (za, ya), (zb, yb) = profile[i], profile[(i + 1) % n]
            # Outward, for a profile that runs counter-clockwise in the (z, y) plane.
            nz, ny = yb - ya, -(zb - za)
            length = math.hypot(nz, ny) or 1
            self.face([(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)], (0, ny / length, nz / length))

    def bounds(self):
        return [min(v[i] for v in self.vertices) for i in range(3)], [max(v[i] for v in self.vertices) for i in range(3)]

    def document(self):
        r = lambda vs: [[round(c, 4) for c in v] for v in vs]
        return {"format": "mesh/1", "vertices": r(self.vertices), "normals": r(self.normals), "triangles": self.triangles}


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def convex_ccw(profile):
    area = sum(z0 * y1 - z1 * y0 for (z0, y0), (z1, y1) in zip(profile, profile[1:] + profile[:1]))
    return list(profile) if area > 0 else list(reversed(profile))


def clip_band(profile, y_lo, y_hi):
    """The part of a convex profile between two heights."""
    def clip(points, keep, cut):
        out = []
        for i, p in enumerate(points):
            q = points[(i + 1) % len(points)]
            if keep(p):
                out.append(p)
            if keep(p) != keep(q):
                t = (cut - p[1]) / (q[1] - p[1])
                out.append((p[0] + (q[0] - p[0]) * t, cut))
        return out
    return clip(clip(profile, lambda p: p[1] >= y_lo, y_lo), lambda p: p[1] <= y_hi, y_hi)


def grown(profile, dz):
    """The profile pushed out along z by dz on each end (the windscreens stand proud of the shell)."""
    mid = (min(z for z, _ in profile) + max(z for z, _ in profile)) / 2
    return [(z + (dz if z > mid else -dz), y) for z, y in profile]


# ---- Profiles ------------------------------------------------------------------------------------

def hull(length, y0, y1, nose=0.12, tail=0.1, back=None):
    """The lower body seen from the side, its corners cut: nose over the front, tail over the back."""
    f, b = length / 2, -(back if back is not None else length / 2)
    return [(b, y0 + 0.04), (b + 0.05, y0), (f - 0.05, y0), (f, y0 + 0.05), (f, y1 - nose), (f - nose * 1.6, y1),
            (b + tail * 1.4, y1), (b, y1 - tail)]


def cabin(front, back, y0, height, slope_front, slope_back):
    return [(back, y0), (front, y0), (front - slope_front, y0 + height), (back + slope_back, y0 + height)]


def arc_cabin(front, back, y0, height, steps=7):
    """A rounded roof: half an ellipse over the cabin's base."""
    mid, half = (front + back) / 2, (front - back) / 2
    return [(mid + half * math.cos(math.pi * i / steps), y0 + height * math.sin(math.pi * i / steps))
            for i in range(steps + 1)]


# ---- The bodies ----------------------------------------------------------------------------------

def body(name, length, width, wheel_r=0.2, wheel_w=0.12, axle=0.31, shell=(), cabins=(), glass=None, parts=(),
         lights=None, bumpers=True):
    """shell: painted prisms [(profile, half_width or (x0, x1))]; cabins: painted prisms whose window
    band is glass [(profile, half_width, (y_lo, y_hi))]; glass: extra glass prisms; parts: boxes and
    other primitives (name, mesh, material, position, scale, rotation)."""
    return dict(name=name, length=length, width=width, wheel_r=wheel_r, wheel_w=wheel_w, axle=axle, shell=list(shell),
                cabins=list(cabins), glass=list(glass or []), parts=list(parts), lights=lights, bumpers=bumpers)


def part(name, material, position, scale, mesh="Cube", rotation=None):
    return (name, mesh, material, position, scale, rotation)


def sedan_like(name, length=1.9, width=1.04, top=0.62, cab=(0.38, -0.5, 0.34, 0.25, 0.2), cab_width=0.9, parts=(),
               wheel_r=0.2):
    front, back, height, sf, sb = cab
    return body(name, length, width, wheel_r=wheel_r,
                shell=[(hull(length, wheel_r + 0.02, top), width / 2)],
                cabins=[(cabin(front, back, top, height, sf, sb), cab_width / 2, (top + 0.04, top + height - 0.05))],
                parts=parts)


def bodies():
    return [
        sedan_like("sedan"),
        body("hatchback", 1.72, 1.04, shell=[(hull(1.72, 0.22, 0.64, nose=0.14, tail=0.05), 0.52)],
             cabins=[(cabin(0.3, -0.84, 0.64, 0.38, 0.3, 0.06), 0.45, (0.68, 0.97))]),
        body("pickup", 1.94, 1.06, wheel_r=0.22, shell=[
            (hull(1.94, 0.24, 0.66, nose=0.1, tail=0.03), 0.53),
            # The bed: two side walls and the tailgate round an open floor.
            ([(-0.97, 0.66), (-0.1, 0.66), (-0.1, 0.84), (-0.97, 0.84)], (-0.53, -0.47)),
            ([(-0.97, 0.66), (-0.1, 0.66), (-0.1, 0.84), (-0.97, 0.84)], (0.47, 0.53)),
            ([(-0.97, 0.66), (-0.91, 0.66), (-0.91, 0.84), (-0.97, 0.84)], 0.53),
        ], cabins=[(cabin(0.45, -0.08, 0.66, 0.4, 0.18, 0.0), 0.47, (0.7, 1.0))],
             parts=[part("BedFloor", "Materials/trim_dark", [0, 0.665, -0.52], [0.92, 0.01, 0.8])]),
        body("van", 1.94, 1.06, shell=[(hull(1.94, 0.22, 0.58, nose=0.06, tail=0.04), 0.53)],
             cabins=[(cabin(0.6, -0.95, 0.58, 0.66, 0.32, 0.02), 0.52, (0.72, 1.14))]),
        # An upright cab: a tall, square cabin over a short hood and boot.
        sedan_like("taxi", length=1.86, top=0.6, cab=(0.42, -0.64, 0.46, 0.1, 0.06), cab_width=0.92, parts=[
            part("Sign", "Materials/trim_white", [0, 1.12, -0.1], [0.42, 0.14, 0.16]),
            part("SignBand", "Materials/trim_dark", [0, 1.12, -0.1], [0.44, 0.05, 0.17]),
            part("CheckerL", "Materials/trim_dark", [-0.525, 0.5, 0], [0.02, 0.06, 1.3]),
            part("CheckerR", "Materials/trim_dark", [0.525, 0.5, 0], [0.02, 0.06, 1.3])]),
        # A patrol wagon: high, with a long roof to the back.
        sedan_like("police", length=1.92, top=0.7, cab=(0.34, -0.92, 0.38, 0.24, 0.03), cab_width=0.92, wheel_r=0.23,
                   parts=[
            part("DoorL", "Materials/trim_white", [-0.522, 0.52, -0.1], [0.02, 0.3, 0.8]),
            part("DoorR", "Materials/trim_white", [0.522, 0.52, -0.1], [0.02, 0.3, 0.8]),
            part("BarRed", "Materials/siren_red", [-0.14, 1.12, -0.1], [0.26, 0.08, 0.14]),
            part("BarBlue", "Materials/siren_blue", [0.14, 1.12, -0.1], [0.26, 0.08, 0.14]),
            part("PushBar", "Materials/trim_dark", [0, 0.46, 0.975], [0.6, 0.22, 0.04])]),
        body("sports", 1.94, 1.06, wheel_r=0.19, wheel_w=0.16, shell=[(hull(1.94, 0.2, 0.48, nose=0.16, tail=0.08), 0.53)],
             cabins=[(cabin(0.08, -0.58, 0.48, 0.26, 0.32, 0.26), 0.41, (0.51, 0.7))],
             parts=[part("Spoiler", "Materials/trim_dark", [0, 0.72, -0.86], [0.98, 0.04, 0.2]),
                    part("SpoilerPostL", "Materials/trim_dark", [-0.3, 0.6, -0.86], [0.05, 0.22, 0.06]),
                    part("SpoilerPostR", "Materials/trim_dark", [0.3, 0.6, -0.86], [0.05, 0.22, 0.06]),
                    part("Stripe", "Materials/trim_white", [0, 0.485, 0.45], [0.16, 0.01, 0.9])]),
        body("jeep", 1.7, 1.06, wheel_r=0.25, wheel_w=0.16, axle=0.3,
             shell=[(hull(1.6, 0.32, 0.76, nose=0.05, tail=0.03), 0.5)],
             glass=[([(0.2, 0.76), (0.24, 0.76), (0.14, 1.12), (0.1, 1.12)], 0.47)],
             parts=[part("RollBar", "Materials/trim_dark", [0, 1.08, -0.38], [0.96, 0.06, 0.06]),
                    part("RollBarL", "Materials/trim_dark", [-0.46, 0.92, -0.38], [0.06, 0.32, 0.06]),
                    part("RollBarR", "Materials/trim_dark", [0.46, 0.92, -0.38], [0.06, 0.32, 0.06]),
                    part("SeatF", "Materials/trim_dark", [0, 0.84, -0.05], [0.8, 0.16, 0.24]),
                    part("SeatB", "Materials/trim_dark", [0, 0.84, -0.5], [0.8, 0.16, 0.24]),
                    part("Spare", "Materials/tyre", [0, 0.6, -0.88], [0.44, 0.05, 0.44], "Cylinder", [90, 0, 0])]),
        body("bus", 1.94, 1.06, wheel_r=0.19, axle=0.34, shell=[(hull(1.94, 0.21, 0.45, nose=0.04, tail=0.04), 0.53)],
             cabins=[(cabin(0.97, -0.97, 0.45, 0.84, 0.06, 0.02), 0.53, (0.8, 1.18))],
             parts=[part("RoofUnit", "Materials/trim_white", [0, 1.33, -0.3], [0.6, 0.08, 0.5]),
                    part("Door", "Materials/trim_dark", [0.535, 0.62, 0.62], [0.02, 0.34, 0.24])]),
        body("convertible", 1.9, 1.04, shell=[(hull(1.9, 0.22, 0.6, nose=0.12, tail=0.1), 0.52)],
             glass=[([(0.28, 0.6), (0.32, 0.6), (0.2, 0.82), (0.16, 0.82)], 0.46)],
             parts=[part("SeatFL", "Materials/trim_dark", [-0.22, 0.68, -0.1], [0.34, 0.14, 0.3]),
                    part("SeatFR", "Materials/trim_dark", [0.22, 0.68, -0.1], [0.34, 0.14, 0.3]),
                    part("BackL", "Materials/trim_dark", [-0.22, 0.82, -0.26], [0.3, 0.26, 0.06]),
                    part("BackR", "Materials/trim_dark", [0.22, 0.82, -0.26], [0.3, 0.26, 0.06]),
                    part("RearSeat", "Materials/trim_dark", [0, 0.68, -0.55], [0.8, 0.14, 0.26])]),
        body("classic", 1.94, 1.02, wheel_r=0.21, shell=[(hull(1.94, 0.23, 0.6, nose=0.2, tail=0.18), 0.51)],
             cabins=[(arc_cabin(0.22, -0.58, 0.6, 0.36), 0.42, (0.64, 0.9))],
             parts=[part("LampL", "Materials/light_head", [-0.33, 0.5, 0.93], [0.16, 0.16, 0.08], "Sphere"),
                    part("LampR", "Materials/light_head", [0.33, 0.5, 0.93], [0.16, 0.16, 0.08], "Sphere"),
                    part("Grille", "Materials/chrome", [0, 0.4, 0.975], [0.36, 0.14, 0.02])],
             lights="rear"),
        body("racer", 1.96, 1.06, wheel_r=0.22, wheel_w=0.2, axle=0.33, shell=[
            ([(-0.8, 0.16), (0.95, 0.16), (0.95, 0.24), (0.3, 0.42), (-0.8, 0.46)], 0.17),
            ([(-0.55, 0.16), (0.15, 0.16), (0.15, 0.34), (-0.55, 0.4)], 0.36),
        ], parts=[part("FrontWing", "Materials/trim_dark", [0, 0.15, 0.9], [1.0, 0.04, 0.16]),
                  part("RearWing", "Materials/trim_dark", [0, 0.66, -0.88], [0.9, 0.05, 0.2]),
                  part("RearWingPost", "Materials/trim_dark", [0, 0.52, -0.84], [0.06, 0.26, 0.08]),
                  part("Helmet", "Materials/trim_white", [0, 0.55, -0.12], [0.22, 0.22, 0.24], "Sphere"),
                  part("Visor", "Materials/glass", [0, 0.57, -0.02], [0.16, 0.08, 0.06])],
             lights=None, bumpers=False),
        body("box truck", 1.94, 1.06, wheel_r=0.2, axle=0.33,
             shell=[(hull(1.94, 0.22, 0.5, nose=0.04, tail=0.02), 0.53),
                    ([(-0.97, 0.5), (0.28, 0.5), (0.28, 1.3), (-0.97, 1.3)], 0.53)],
             cabins=[(cabin(0.97, 0.3, 0.5, 0.62, 0.14, 0.0), 0.5, (0.72, 1.05))],
             parts=[part("BoxTrim", "Materials/trim_white", [0, 1.31, -0.345], [1.07, 0.03, 1.25])]),
        body("ambulance", 1.94, 1.06, shell=[(hull(1.94, 0.22, 0.5, nose=0.06, tail=0.03), 0.53),
                                              ([(-0.97, 0.5), (0.0, 0.5), (0.0, 1.4), (-0.97, 1.4)], 0.53)],
             cabins=[(cabin(0.8, -0.02, 0.5, 0.5, 0.3, 0.0), 0.48, (0.64, 0.94))],
             parts=[part("CrossV", "Materials/trim_white", [-0.536, 0.95, -0.48], [0.02, 0.34, 0.12]),
                    part("CrossH", "Materials/trim_white", [-0.536, 0.95, -0.48], [0.02, 0.12, 0.34]),
                    part("CrossV2", "Materials/trim_white", [0.536, 0.95, -0.48], [0.02, 0.34, 0.12]),
                    part("CrossH2", "Materials/trim_white", [0.536, 0.95, -0.48], [0.02, 0.12, 0.34]),
                    part("Siren", "Materials/siren_blue", [0, 1.44, -0.06], [0.4, 0.08, 0.12])]),
        body("bubble", 1.5, 1.0, wheel_r=0.17, axle=0.32, shell=[(hull(1.5, 0.19, 0.5, nose=0.12, tail=0.12), 0.5)],
             cabins=[(arc_cabin(0.5, -0.6, 0.5, 0.52, 9), 0.46, (0.56, 0.86))]),
        sedan_like("limousine", length=1.94, width=1.0, top=0.56, cab=(0.42, -0.72, 0.3, 0.18, 0.14), cab_width=0.86,
                   parts=[part("Ornament", "Materials/chrome", [0, 0.6, 0.84], [0.05, 0.08, 0.05])], wheel_r=0.18),
        body("off-roader", 1.84, 1.06, wheel_r=0.3, wheel_w=0.2, axle=0.3,
             shell=[(hull(1.6, 0.5, 0.82, nose=0.08, tail=0.06), 0.46)],
             cabins=[(cabin(0.2, -0.6, 0.82, 0.36, 0.16, 0.04), 0.42, (0.86, 1.12))],
             parts=[part("LampBar", "Materials/light_head", [0, 1.21, 0.1], [0.6, 0.06, 0.06]),
                    part("SkidPlate", "Materials/trim_dark", [0, 0.48, 0.7], [0.6, 0.06, 0.4])]),
        body("tow truck", 1.94, 1.06, wheel_r=0.21, axle=0.33,
             shell=[(hull(1.94, 0.23, 0.52, nose=0.05, tail=0.02), 0.53)],
             cabins=[(cabin(0.95, 0.24, 0.52, 0.56, 0.16, 0.0), 0.5, (0.68, 1.0))],
             parts=[part("BoomBase", "Materials/trim_dark", [0, 0.62, -0.4], [0.3, 0.2, 0.3]),
                    part("Boom", "Materials/trim_dark", [0, 0.84, -0.62], [0.12, 0.12, 0.56], rotation=[-28, 0, 0]),
                    part("Hook", "Materials/chrome", [0, 0.8, -0.9], [0.06, 0.2, 0.04]),
                    part("Beacon", "Materials/siren_amber", [0, 1.1, 0.55], [0.3, 0.06, 0.1])]),
    ]


# ---- Writing -------------------------------------------------------------------------------------

def mesh_part(name, mesh_path, material):
    return obj(name, [comp("MeshFilter", mesh=mesh_path), comp("MeshRenderer", material=material, castShadows=True)])


def box_part(name, mesh, material, position, scale, rotation=None):
    return obj(name, [comp("MeshFilter", mesh="Builtin/" + mesh), comp("MeshRenderer", material=material, castShadows=True)],
               position=position, scale=scale, rotation=rotation)


def roof_mark(name, design, boxes):
    """The colour mark on the top of the highest painted part, lifted over whatever stands on it
    (a sign, a light bar), as large as that top allows."""
    prisms = [(p, a) for p, a in design["shell"]] + [(p, h) for p, h, _ in design["cabins"]]
    profile, across = max(prisms, key=lambda pa: max(y for _, y in pa[0]))
    half = across[1] - across[0] if isinstance(across, tuple) else across
    top = max(y for _, y in profile)
    roof = [z for z, y in profile if y > top - 1e-6]
    z0, z1 = min(roof), max(roof)
    for _, _, _, (x, y, z), (sx, sy, sz), _ in boxes:
        if abs(x) < half and z0 - sz / 2 <= z <= z1 + sz / 2 and y + sy / 2 > top and y - sy / 2 < top + 0.3:
            top = y + sy / 2
    side = min(2 * half * 0.8, max(z1 - z0, 0.3) * 0.85) * 0.95
    return color_mark(name, position=[0, round(top + 0.01, 4), round((z0 + z1) / 2, 4)], side=side)


def check_footprint(name, points):
    for x, _, z in points:
        if abs(x) > HALF_WIDTH + 1e-6 or abs(z) > HALF_LENGTH + 1e-6:
            raise SystemExit("car body %s: a part reaches (%.3f, %.3f), outside the car's footprint" % (name, x, z))


def box_corners(position, scale, rotation):
    """The footprint corners of a box (or any primitive inside its unit cube), turned about x only."""
    (px, py, pz), (sx, sy, sz) = position, scale
    a = math.radians(rotation[0]) if rotation else 0
    pts = []
    for dx in (-0.5, 0.5):
        for dy in (-0.5, 0.5):
            for dz in (-0.5, 0.5):
                y, z = dy * sy, dz * sz
                pts.append((px + dx * sx, py + y * math.cos(a) - z * math.sin(a), pz + y * math.sin(a) + z * math.cos(a)))
    return pts


def write_body(index, design):
    skin_id = index + 1
    name = "car_%02d" % skin_id
    paint, glass = MeshBuilder(), MeshBuilder()
    for profile, across in design["shell"]:
        x0, x1 = across if isinstance(across, tuple) else (-across, across)
        paint.prism(profile, x0, x1)
    for profile, half, (lo, hi) in design["cabins"]:
        paint.prism(profile, -half, half)
        glass.prism(grown(clip_band(convex_ccw(profile), lo, hi), 0.012), -half - 0.012, half + 0.012)
    for profile, half in design["glass"]:
        glass.prism(profile, -half, half)

    length, width, r, ww = design["length"], design["width"], design["wheel_r"], design["wheel_w"]
    children = [mesh_part("Shell", "Meshes/%s_paint" % name, "Materials/car_red")]
    if glass.vertices:
        children.append(mesh_part("Windows", "Meshes/%s_glass" % name, "Materials/glass"))
    boxes = []
    axle = design["axle"] * length
    for end, z in (("F", axle), ("B", -axle)):
        for side, sx in (("L", -1), ("R", 1)):
            x = sx * (width / 2 - ww / 2)
            boxes.append(("Wheel" + end + side, "Cylinder", "Materials/tyre", [x, r, z], [r * 2, ww / 2, r * 2], [0, 0, 90]))
            boxes.append(("Hub" + end + side, "Cylinder", "Materials/chrome", [x + sx * ww * 0.3, r, z],
                          [r * 1.0, ww * 0.22, r * 1.0], [0, 0, 90]))
    front, back = max(z for p, _ in design["shell"] for z, _ in p), min(z for p, _ in design["shell"] for z, _ in p)
    bottom = min(y for p, _ in design["shell"] for _, y in p)
    if design["bumpers"]:
        boxes.append(("Bumper", "Cube", "Materials/trim_dark", [0, bottom + 0.07, front + 0.015], [width * 0.92, 0.1, 0.03], None))
        boxes.append(("RearBumper", "Cube", "Materials/trim_dark", [0, bottom + 0.07, back - 0.015], [width * 0.92, 0.1, 0.03], None))
    if design["lights"] != "rear" and design["bumpers"]:
        for side, sx in (("L", -1), ("R", 1)):
            boxes.append(("Headlight" + side, "Cube", "Materials/light_head", [sx * width * 0.33, bottom + 0.2, front + 0.005],
                          [width * 0.2, 0.07, 0.02], None))
    if design["bumpers"]:
        for side, sx in (("L", -1), ("R", 1)):
            boxes.append(("Taillight" + side, "Cube", "Materials/light_tail", [sx * width * 0.36, bottom + 0.2, back - 0.005],
                          [width * 0.16, 0.07, 0.02], None))
    boxes += design["parts"]
    for b in boxes:
        children.append(box_part(*b))

    children.append(roof_mark(name, design, boxes))

    points = paint.vertices + glass.vertices
    for _, mesh, _, position, scale, rotation in boxes:
        if mesh == "Cylinder" and rotation and rotation[2] == 90:  # a wheel: its axis along x
            position, scale = position, [scale[1] * 2, scale[0], scale[2]]
        elif mesh == "Cylinder" and rotation and rotation[0] == 90:  # on its face, axis along z
            scale = [scale[0], scale[2], scale[1] * 2]
            rotation = None
        points += box_corners(position, scale, rotation)
    check_footprint(name, points)

    write("Meshes/%s_paint.mesh.json" % name, paint.document())
    if glass.vertices:
        write("Meshes/%s_glass.mesh.json" % name, glass.document())
    root = obj(name, [comp("Vandrel.CarSkinMaterial", _id=skin_id, _renderer=ref(name + "/Shell"),
                           _materials=["Materials/car_" + c.lower() for c in COLORS])], children)
    write("cars/%s.json" % name, template(root))


def materials(material):
    material("light_head", [1.0, 0.96, 0.78, 1], unlit=True)
    material("light_tail", [0.85, 0.12, 0.1, 1], unlit=True)
    material("siren_red", [1.0, 0.2, 0.2, 1], unlit=True)
    material("siren_blue", [0.2, 0.45, 1.0, 1], unlit=True)
    material("siren_amber", [1.0, 0.66, 0.1, 1], unlit=True)


def write_bodies():
    designs = bodies()
    assert len(designs) == 18, "the shop shows eighteen skins"
    for i, design in enumerate(designs):
        write_body(i, design)
    return [s["name"] for s in designs]
