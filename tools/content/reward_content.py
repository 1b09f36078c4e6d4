"""The reward screens: the additive scenes "CoinReward" and "Parking", the skin reward pop-up
template, and their animations. A content module of make_content.py: content() writes them.

The parking picture is a sprite in the world, filmed by the scene's own camera (as the shop's
stand is) through a window of the scene's canvas."""

import math

from authoring import BAY_PAINT_SIZE, BAY_SIGN_SIZE, comp, obj, ref, template, write
from ui_content import ribbon
from ui_widgets import (ART, BLUE, CLEAR, CREAM, DIM, GOLD, GREEN, GREY, INK, RED, STRETCH, WHITE, button, click, image,
                        label, node, rect, sliced)

UI = "UI/"
# Far from every lot and from the shop's stand.
PARKING_X = -200.0
# The rays sprite has twelve rays, so turning it by one ray's sector loops without a jump.
RAYS_LOOP_DEGREES = 30
RAYS_LOOP_SECONDS = 2.4
GOLD_LIGHT = [1, 0.72, 0.18, 0.6]
BLUE_LIGHT = [0.45, 0.68, 1, 0.5]
GREEN_LIGHT = [0.5, 0.9, 0.45, 0.5]
BURST_COINS = 10
BURST_SECONDS = 0.9


def scaler():
    return comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)


def no_thanks(name, target, handler, layout):
    return node(name, layout, [image(CLEAR, True), comp("Button", onClick=[click(target, handler)])],
                [label(name + "Label", STRETCH, "No thanks", 48, GREY)], active=False)


def video_button(root, panel, handler):
    """The get button with its glow behind it and the waiting line under it."""
    return [
        node("BtnShine", rect((0.5, 0), pos=(0, 305), size=(720, 300)), [
            image([1, 0.92, 0.55, 0.85], False, "glow"), comp("Animator", controller="Animations/success_light")],
             active=False),
        button("BtnGet", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(600, 170)), "green", root, handler,
               caption="GET", glyph="icon_video", caption_size=68),
        label("Loading", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(700, 56)), "Waiting for a video...", 40, GREY),
    ]


def coin_flight():
    """Eight coins from the big coin up to the counter, one after another; the clip's end tells
    the screen through the AnimationEvent on the same object."""
    coins, curves = [], []
    for i in range(8):
        name = "Coin%d" % (i + 1)
        t0 = i * 0.06
        x0 = (i - 3.5) * 40
        coins.append(node(name, rect(pos=(x0, 150), size=(90, 90)), [image(WHITE, False, "coin", preserveAspect=True)]))
        hold = [[0, x0], [t0, x0]] if t0 else [[0, x0]]  # waits its turn, then flies
        curves += [
            {"path": name, "type": "RectTransform", "property": "anchoredPosition.x", "interpolation": "Smooth",
             "keys": hold + [[t0 + 0.7, -120]]},
            {"path": name, "type": "RectTransform", "property": "anchoredPosition.y", "interpolation": "Smooth",
             "keys": [[k[0], 150] for k in hold] + [[t0 + 0.7, 880]]},
            {"path": name, "type": "GameObject", "property": "active", "interpolation": "Step",
             "keys": [[0, 1], [t0 + 0.7, 0]]},
        ]
    write("Animations/fly_coins.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Fly",
        "states": [{"name": "Fly", "clip": {"length": 1.4, "curves": curves,
                                            "events": [{"time": 1.4, "handler": "OnAnimFinished"}]}}],
        "transitions": []}]})
    return node("FlyCoins", STRETCH, [comp("Animator", controller="Animations/fly_coins"), comp("AnimationEvent")], coins,
                active=False)


def curve(path, prop, keys, kind=None, interpolation=None):
    c = {"path": path, "property": prop, "keys": keys}
    if kind:
        c["type"] = kind
    if interpolation:
        c["interpolation"] = interpolation
    return c


def turning_rays(path):
    return curve(path, "localEulerAngles.z", [[0, 0], [RAYS_LOOP_SECONDS, -RAYS_LOOP_DEGREES]])


def scale(path, keys):
    return [curve(path, "localScale." + a, keys, interpolation="Smooth") for a in "xy"]


def coin_burst_curves(path):
    """The coins of the burst spring out of the middle on a ring, shrink and fade as they go."""
    curves = [curve(path, "active", [[0, 1]], "GameObject", "Step")]
    for i in range(BURST_COINS):
        bit = "%s/Bit%d" % (path, i + 1)
        angle = math.radians(90 + i * 360 / BURST_COINS)
        reach = 250 if i % 2 else 320
        curves += [
            curve(bit, "anchoredPosition.x", [[0, 0], [0.45, round(reach * math.cos(angle), 1)]], "RectTransform", "Smooth"),
            curve(bit, "anchoredPosition.y", [[0, 0], [0.45, round(reach * math.sin(angle), 1)]], "RectTransform", "Smooth"),
            curve(bit, "color.a", [[0, 1], [0.5, 1], [BURST_SECONDS, 0]], "Image"),
        ] + scale(bit, [[0, 0.4], [0.2, 1.1], [BURST_SECONDS, 0.6]])
    return curves


def reward_picture_animation(name, face, light_type, light_alpha, burst=None):
    """A reward picture's animator: the picture breathes while its rays turn; "Get" pops the
    picture, flares its light and fades it, and springs the coin burst when there is one."""
    idle = scale(face, [[0, 1], [0.6, 1.06], [1.2, 1], [1.8, 1.06], [2.4, 1]]) + [turning_rays("Rays")]
    get = scale(face, [[0, 1], [0.2, 1.35], [0.5, 0.01]]) + scale("Rays", [[0, 1], [0.3, 1.3], [BURST_SECONDS, 1.5]]) + [
        curve(part, "color.a", [[0, light_alpha], [0.25, min(1, light_alpha * 1.6)], [BURST_SECONDS, 0]], light_type)
        for part in ("Rays", "Glow")]
    if burst:
        get += coin_burst_curves(burst)
    write("Animations/%s.controller.json" % name, {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": {"length": RAYS_LOOP_SECONDS, "loop": True, "curves": idle}},
                   {"name": "Get", "clip": {"length": BURST_SECONDS, "curves": get}}],
        "transitions": []}]})


def rays_only_animation(name):
    write("Animations/%s.controller.json" % name, {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": {"length": RAYS_LOOP_SECONDS, "loop": True, "curves": [turning_rays("Rays")]}}],
        "transitions": []}]})


def ui_light(size, color):
    """Rays behind a picture of the interface, over them a soft glow."""
    return [node("Rays", rect(size=(size, size)), [image(color, False, "rays")]),
            node("Glow", rect(size=(size * 0.7, size * 0.7)), [image(color, False, "glow")])]


def big_coin():
    """The coin of the reward over its light, and the burst of coins it breaks into when paid."""
    size = 320
    bits = [node("Bit%d" % (i + 1), rect(size=(84, 84)), [image(WHITE, False, "coin", preserveAspect=True)])
            for i in range(BURST_COINS)]
    return node("BigCoin", rect(pos=(0, 190), size=(size, size)), [comp("Animator", controller="Animations/big_coin")],
                ui_light(size * 2.3, GOLD_LIGHT) + [
                    node("Face", STRETCH, [image(WHITE, False, "coin", preserveAspect=True)]),
                    node("Burst", STRETCH, children=bits, active=False)])


def coin_reward_scene():
    r = "CoinRewardCanvas"
    p = r + "/Panel"
    canvas = node(r, {"type": "RectTransform"}, [
        comp("Canvas", sortingOrder=10), scaler(),
        comp("CoinReward", TopCanvas=ref(r + "/TopCanvas"), BtnGet=ref(p + "/BtnGet"), BtnShine=ref(p + "/BtnShine"),
             Loading=ref(p + "/Loading"), BtnNoThank=ref(p + "/BtnNoThank"), Num=ref(p + "/Num"),
             FlyCoins=ref(r + "/FlyCoins"), BigCoin=ref(p + "/BigCoin"), TouchMask=ref(r + "/TouchMask"),
             FlyCoinEvent=ref(r + "/FlyCoins"))], [
        node("Backdrop", STRETCH, [image(DIM, True)]),
        node("Panel", rect(size=(920, 1160)), [sliced("panel", CREAM, True)], [
            ribbon("Title", "BONUS COINS", GOLD),
            big_coin(),
            label("Num", rect(pos=(0, -60), size=(700, 150)), "+5", 128, INK),
        ] + video_button(r, p, "OnClickGet") + [
            no_thanks("BtnNoThank", r, "OnClickNoThank", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
        # The counter's own anchors put it at the top middle of this corner, clear of the lot's label.
        node("TopCanvas", rect((1, 1), pivot=(1, 1), pos=(-30, 0), size=(320, 200))),
        coin_flight(),
        node("TouchMask", STRETCH, [image(CLEAR, True)], active=False),
    ])
    write("Scenes/CoinReward.json", {"format": "scene/1", "roots": [canvas]})


def parking_picture():
    """The offered look as a bay shows it - its paint at the bay's size, its sign in the middle -
    grown to fill the window, with turning rays and a glow behind it."""
    def sprite_part(name, z, components, children=()):
        return obj(name, components, children, position=[0, 0, z])
    light = [
        sprite_part("Rays", 0.06, [comp("SpriteRenderer", sprite=ART + "rays", drawMode="Sliced", size=[3.6, 3.6],
                                        color=BLUE_LIGHT)]),
        sprite_part("Glow", 0.04, [comp("SpriteRenderer", sprite=ART + "glow", drawMode="Sliced", size=[2.8, 2.8],
                                        color=BLUE_LIGHT)]),
    ]
    paint = sprite_part("Paint", 0, [comp("SpriteRenderer", drawMode="Sliced", size=BAY_PAINT_SIZE, color=[1, 1, 1, 1])], [
        sprite_part("Sign", -0.01, [comp("SpriteRenderer", drawMode="Sliced", size=BAY_SIGN_SIZE, color=[1, 1, 1, 1])])])
    return obj("ParkingPicture", [comp("Animator", controller="Animations/parking_get")], light + [paint],
               position=[PARKING_X, 0, 0], scale=[1.15, 1.15, 1])


def parking_scene():
    r = "ParkingCanvas"
    p = r + "/Panel"
    camera = obj("ParkingCamera", [comp("Camera", depth=1, fieldOfView=40, nearClipPlane=0.3, farClipPlane=50,
                                        backgroundColor=[0.93, 0.9, 0.84, 1])],
                 position=[PARKING_X, 0, -14])
    w, h = 1000, 820  # the window the picture shows through, in the middle of the screen
    backdrop = [0.93, 0.9, 0.84, 1]
    bands = [  # the screen round the window, opaque: the lot's screens stay out of sight
        node("BandTop", rect((0, 0.5), (1, 1), pos=(0, h / 4), size=(0, -h / 2)), [image(backdrop, True)]),
        node("BandBottom", rect((0, 0), (1, 0.5), pos=(0, -h / 4), size=(0, -h / 2)), [image(backdrop, True)]),
        node("BandLeft", rect((0, 0.5), (0.5, 0.5), pos=(-w / 4, 0), size=(-w / 2, h)), [image(backdrop, True)]),
        node("BandRight", rect((0.5, 0.5), (1, 0.5), pos=(w / 4, 0), size=(-w / 2, h)), [image(backdrop, True)]),
    ]
    canvas = node(r, {"type": "RectTransform"}, [
        comp("Canvas", sortingOrder=10), scaler(),
        comp("ParkingScreen", BtnGet=ref(p + "/BtnGet"), BtnShine=ref(p + "/BtnShine"), Loading=ref(p + "/Loading"),
             BtnNoThank=ref(p + "/BtnNoThank"), ParkingAnim=ref("ParkingPicture"),
             ParkingSpriteRenderer=ref("ParkingPicture/Paint"), ParkingSignRenderer=ref("ParkingPicture/Paint/Sign"))],
        bands + [
        node("Panel", rect(size=(920, 1500)), [], [
            ribbon("Title", "NEW PARKING LOT", BLUE),
            label("Offer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(800, 60)), "Your bays wear a new look", 44,
                  INK),
        ] + video_button(r, p, "OnClickGet") + [
            no_thanks("BtnNoThank", r, "OnClickNoThank", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
    ])
    write("Scenes/Parking.json", {"format": "scene/1", "roots": [parking_picture(), camera, canvas]})


def skin_reward():
    r, p = "SkinReward", "SkinReward/Panel"
    write(UI + "SkinReward.json", template(node(r, STRETCH, [
        comp("SkinReward", LevelText=ref(p + "/Title/LevelText"), Icon=ref(p + "/Icon"), BtnCancel=ref(p + "/BtnCancel"),
             NetworkFail=ref(p + "/NetworkFail"))], [
        node("Backdrop", STRETCH, [image(DIM, True)]),
        node("Panel", rect(size=(920, 1160)), [sliced("panel", CREAM, True)], [
            ribbon("Title", "Level 1 Passed!", GREEN, "LevelText"),
            label("Offer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(760, 60)), "A NEW CAR FOR YOU", 48, INK),
            node("Light", rect(pos=(0, 60), size=(560, 560)), [comp("Animator", controller="Animations/reward_rays")],
                 ui_light(760, GREEN_LIGHT)),
            node("Icon", rect(pos=(0, 60), size=(560, 560)), [image(WHITE, False, None, preserveAspect=True)]),
            label("NetworkFail", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 400), size=(820, 60)),
                  "No video right now. Try again.", 40, RED, active=False),
            button("BtnUse", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(600, 170)), "green", r, "OnClickUse",
                   caption="GET", glyph="icon_video", caption_size=68),
            no_thanks("BtnCancel", r, "OnClickCancel", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
    ])))


def content():
    reward_picture_animation("big_coin", "Face", "Image", GOLD_LIGHT[3], burst="Burst")
    reward_picture_animation("parking_get", "Paint", "SpriteRenderer", BLUE_LIGHT[3])
    rays_only_animation("reward_rays")
    coin_reward_scene()
    parking_scene()
    skin_reward()


def main_scene_roots():
    return []
