"""The reward screens: the additive scenes "CoinReward" and "Parking", the skin reward pop-up
template, and their animations. A content module of make_content.py: content() writes them.

The parking picture is a sprite in the world, filmed by the scene's own camera (as the shop's
stand is) through a window of the scene's canvas."""

from authoring import comp, obj, ref, template, write
from ui_content import ribbon
from ui_widgets import (BLUE, CLEAR, CREAM, DIM, GOLD, GREEN, GREY, INK, RED, STRETCH, WHITE, button, click, image, label,
                        node, rect, sliced)

UI = "UI/"
# Far from every lot and from the shop's stand.
PARKING_X = -200.0


def scaler():
    return comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)


def no_thanks(name, target, handler, layout):
    return node(name, layout, [image(CLEAR, True), comp("Button", onClick=[click(target, handler)])],
                [label(name + "Label", STRETCH, "No thanks", 48, GREY)], active=False)


def video_button(root, panel, handler):
    """The get button with its glow behind it and the waiting line under it."""
    return [
        node("BtnShine", rect((0.5, 0), pos=(0, 305), size=(720, 300)), [
            image([1, 0.92, 0.55, 0.85], False, "sparkle"), comp("Animator", controller="Animations/success_light")],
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


def pulse_then_vanish(name, state):
    write("Animations/%s.controller.json" % name, {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 1.2, "loop": True, "curves": [
                {"property": "localScale." + a, "interpolation": "Smooth", "keys": [[0, 1], [0.6, 1.06], [1.2, 1]]}
                for a in "xy"]}},
            {"name": state, "clip": {"length": 0.5, "curves": [
                {"property": "localScale." + a, "interpolation": "Smooth", "keys": [[0, 1], [0.2, 1.35], [0.5, 0.01]]}
                for a in "xy"]}}],
        "transitions": []}]})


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
            node("BigCoin", rect(pos=(0, 190), size=(320, 320)), [
                image(WHITE, False, "coin", preserveAspect=True), comp("Animator", controller="Animations/big_coin")]),
            label("Num", rect(pos=(0, -60), size=(700, 150)), "+5", 128, INK),
        ] + video_button(r, p, "OnClickGet") + [
            no_thanks("BtnNoThank", r, "OnClickNoThank", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
        # The counter's own anchors put it at the top middle of this corner, clear of the lot's label.
        node("TopCanvas", rect((1, 1), pivot=(1, 1), pos=(-30, 0), size=(320, 200))),
        coin_flight(),
        node("TouchMask", STRETCH, [image(CLEAR, True)], active=False),
    ])
    write("Scenes/CoinReward.json", {"format": "scene/1", "roots": [canvas]})


def parking_scene():
    r = "ParkingCanvas"
    p = r + "/Panel"
    picture = obj("ParkingPicture", [comp("SpriteRenderer", color=[1, 1, 1, 1]),
                                     comp("Animator", controller="Animations/parking_get")],
                  position=[PARKING_X, 0, 0])
    camera = obj("ParkingCamera", [comp("Camera", depth=1, fieldOfView=40, nearClipPlane=0.3, farClipPlane=50,
                                        backgroundColor=[0.93, 0.9, 0.84, 1])],
                 position=[PARKING_X, 0, -14])
    w, h = 700, 560  # the window the picture shows through, in the middle of the screen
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
             ParkingSpriteRenderer=ref("ParkingPicture"))], bands + [
        node("Panel", rect(size=(920, 1500)), [], [
            ribbon("Title", "NEW PARKING LOT", BLUE),
            label("Offer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(800, 60)), "Your bays wear a new look", 44,
                  INK),
        ] + video_button(r, p, "OnClickGet") + [
            no_thanks("BtnNoThank", r, "OnClickNoThank", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
    ])
    write("Scenes/Parking.json", {"format": "scene/1", "roots": [picture, camera, canvas]})


def skin_reward():
    r, p = "SkinReward", "SkinReward/Panel"
    write(UI + "SkinReward.json", template(node(r, STRETCH, [
        comp("SkinReward", LevelText=ref(p + "/Title/LevelText"), Icon=ref(p + "/Icon"), BtnCancel=ref(p + "/BtnCancel"),
             NetworkFail=ref(p + "/NetworkFail"))], [
        node("Backdrop", STRETCH, [image(DIM, True)]),
        node("Panel", rect(size=(920, 1160)), [sliced("panel", CREAM, True)], [
            ribbon("Title", "Level 1 Passed!", GREEN, "LevelText"),
            label("Offer", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(760, 60)), "A NEW CAR FOR YOU", 48, INK),
            node("Icon", rect(pos=(0, 60), size=(560, 560)), [image(WHITE, False, None, preserveAspect=True)]),
            label("NetworkFail", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 400), size=(820, 60)),
                  "No video right now. Try again.", 40, RED, active=False),
            button("BtnUse", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(600, 170)), "green", r, "OnClickUse",
                   caption="GET", glyph="icon_video", caption_size=68),
            no_thanks("BtnCancel", r, "OnClickCancel", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)))]),
    ])))


def content():
    pulse_then_vanish("big_coin", "Get")
    pulse_then_vanish("parking_get", "Get")
    coin_reward_scene()
    parking_scene()
    skin_reward()


def main_scene_roots():
    return []
