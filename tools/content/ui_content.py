"""The screens of the Main scene: the portrait canvas with the HUD, the touch receiver and the
pop-up layer, the pop-up templates (success, failure, pause), the coin counter template and the
animations of the HUD's buttons. Layouts are in the canvas's reference units (1080 x 1920); every
widget is anchored to the edge or centre it belongs to, so the screens follow a resized window."""

# The lot's palette, as the UI wears it.
INK = [0.16, 0.18, 0.24, 1]
WHITE = [1, 1, 1, 1]
CREAM = [0.98, 0.96, 0.9, 1]
SHADE = [0.1, 0.12, 0.17, 0.55]
DIM = [0.05, 0.06, 0.1, 0.6]
CLEAR = [1, 1, 1, 0]
GREEN = [0.25, 0.72, 0.36, 1]
BLUE = [0.22, 0.5, 0.95, 1]
RED = [0.92, 0.3, 0.28, 1]
GOLD = [1.0, 0.78, 0.15, 1]
TRACK = [0.8, 0.78, 0.72, 1]
GREY = [0.55, 0.57, 0.62, 1]

UI = "UI/"  # folder of the pop-up and widget templates


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


STRETCH = rect((0, 0), (1, 1), size=(0, 0))


def node(name, layout, components=(), children=(), active=None):
    o = {"name": name, "transform": layout}
    if active is not None:
        o["active"] = active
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


def image(color, raycast=False, **fields):
    return comp("Image", color=color, raycastTarget=raycast, **fields)


def label(name, layout, text, size, color=WHITE, align="MiddleCenter", active=None):
    return node(name, layout, [comp("Text", text=text, fontSize=size, color=color, alignment=align, wrap=False,
                                    raycastTarget=False)], active=active)


def click(target, handler, component=""):
    return {"target": ref(target), "component": component, "handler": handler}


def button(name, layout, color, caption, target, handler, extra=(), active=None, caption_size=44):
    """A tinted button with its caption; `target` is the path of the object whose handler it runs."""
    return node(name, layout, [image(color, True), comp("Button", onClick=[click(target, handler)])] + list(extra),
                [label(name + "Label", STRETCH, caption, caption_size)], active=active)


def filled(color, method="Horizontal", origin=0, amount=1.0):
    return image(color, type="Filled", fillMethod=method, fillOrigin=origin, fillAmount=amount)


# ---- Animations of the HUD's buttons and the coin counter ---------------------------------------

def scale_curves(keys):
    return [{"property": "localScale." + axis, "interpolation": "Smooth", "keys": keys} for axis in ("x", "y")]


def color_curves(rgb_keys):
    return [{"type": "Image", "property": "color." + channel, "keys": [[t, rgb[i]] for t, rgb in rgb_keys]}
            for i, channel in enumerate("rgb")]


def animations(write):
    normal, alarm = BLUE[:3], RED[:3]
    # Undo: pulses red after a crash or a missed bay ("Crash"), calms down when used ("Click").
    write("Animations/undo_button.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 0.01, "curves": scale_curves([[0, 1]])}},
            {"name": "Crash", "clip": {"length": 0.8, "loop": True,
                                       "curves": scale_curves([[0, 1], [0.4, 1.12], [0.8, 1]])
                                       + color_curves([(0, alarm), (0.8, alarm)])}},
            {"name": "Restore", "clip": {"length": 0.2, "curves": scale_curves([[0, 1.05], [0.2, 1]])
                                         + color_curves([(0, normal), (0.2, normal)])}}],
        "transitions": [
            {"anyState": True, "to": "Crash", "triggers": ["Crash"]},
            {"from": "Crash", "to": "Restore", "triggers": ["Click"]},
            {"from": "Restore", "to": "Idle", "exitTime": 1}]}]})
    # Reset: a short squash when the level restarts.
    write("Animations/reset_button.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 0.01, "curves": scale_curves([[0, 1]])}},
            {"name": "Retry", "clip": {"length": 0.3, "curves": scale_curves([[0, 1], [0.1, 0.85], [0.22, 1.06], [0.3, 1]])}}],
        "transitions": [{"from": "Retry", "to": "Idle", "exitTime": 1}]}]})
    write("Animations/finger_guide.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Tap",
        "states": [{"name": "Tap", "clip": {"length": 1.2, "loop": True,
                                            "curves": scale_curves([[0, 1], [0.3, 0.75], [0.6, 1], [1.2, 1]])}}],
        "transitions": []}]})
    write("Animations/success_light.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Glow",
        "states": [{"name": "Glow", "clip": {"length": 0.6, "loop": True,
                                             "curves": scale_curves([[0, 0.9], [0.3, 1.1], [0.6, 0.9]])}}],
        "transitions": []}]})
    write("Animations/coin_icon.anim.json", {"format": "animation/1", "length": 0.4,
                                             "curves": scale_curves([[0, 1], [0.15, 1.35], [0.4, 1]])})
    write("Animations/coin_num.anim.json", {"format": "animation/1", "length": 0.3,
                                            "curves": scale_curves([[0, 1], [0.1, 1.2], [0.3, 1]])})


# ---- Widgets --------------------------------------------------------------------------------------

def level_badge(name, layout, color, num1, num2):
    """A round level number: a shadow label (num2) under the label itself (num1)."""
    return node(name, layout, [image(color)], [
        label(num2, rect((0, 0), (1, 1), pos=(3, -3), size=(0, 0)), "1", 40, [0, 0, 0, 0.35]),
        label(num1, STRETCH, "1", 40)])


def progress_ui(root, name, layout, result_texts=False):
    """A ProgressUI at path root/name: current level, bar, next level; on the failure screen also
    the "completed" and "cleared" lines below it."""
    p = root + "/" + name
    fields = {"CurrLevelNum1": ref(p + "/Curr/CurrLevelNum1"), "CurrLevelNum2": ref(p + "/Curr/CurrLevelNum2"),
              "NextLevelNum1": ref(p + "/Next/NextLevelNum1"), "NextLevelNum2": ref(p + "/Next/NextLevelNum2"),
              "ProgressBar": ref(p + "/Track/ProgressBar"), "ProgressBarRange": [0.0, 1.0]}
    children = [
        node("Track", rect((0, 0.5), (1, 0.5), size=(-150, 26)), [image(SHADE)], [
            node("ProgressBar", STRETCH, [filled(GOLD, amount=0)])]),
        level_badge("Curr", rect((0, 0.5), pivot=(0, 0.5), size=(84, 84)), BLUE, "CurrLevelNum1", "CurrLevelNum2"),
        level_badge("Next", rect((1, 0.5), pivot=(1, 0.5), size=(84, 84)), GREY, "NextLevelNum1", "NextLevelNum2"),
    ]
    if result_texts:
        fields["CompletedText"] = ref(p + "/CompletedText")
        fields["CleardText"] = ref(p + "/CleardText")
        children += [label("CompletedText", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -20), size=(640, 60)),
                           "0% completed", 44, INK),
                     label("CleardText", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -20), size=(640, 60)),
                           "", 44, INK, active=False)]
    return node(name, layout, [comp("ProgressUI", **fields)], children)


def game_screen():
    p = "Canvas/GameScreen"
    top = (0.5, 1)
    hud = [
        node("LevelPill", rect(top, pivot=(0.5, 1), pos=(0, -56), size=(420, 96)), [image(SHADE)], [
            label("LevelText", STRETCH, "LEVEL 1", 60)]),
        progress_ui(p, "Progress", rect(top, pivot=(0.5, 1), pos=(0, -176), size=(620, 84))),
        button("SkipButton", rect((1, 1), pivot=(1, 1), pos=(-40, -56), size=(200, 96)), BLUE, "SKIP", p,
               "OnClickSkip", active=False),
        # Slides out to the left edge: its right edge sits on the anchor at x = 0.
        button("SkinButton", rect((0, 1), pivot=(1, 1), pos=(240, -56), size=(200, 96)), GOLD, "SHOP", p,
               "OnClickSkin", active=False),
        button("UndoButton", rect((0, 0), pivot=(0, 0), pos=(60, 90), size=(240, 120)), BLUE, "UNDO", p, "OnClickUndo",
               [comp("Animator", controller="Animations/undo_button")]),
        button("ResetButton", rect((1, 0), pivot=(1, 0), pos=(-60, 90), size=(240, 120)), GREEN, "RESET", p,
               "OnClickReset", [comp("Animator", controller="Animations/reset_button")]),
        node("TextGuide", rect(top, pivot=(0.5, 1), pos=(0, -290), size=(860, 90)), [image(SHADE)], [
            label("TextGuideLabel", STRETCH, "Drag from a car to the bay of its colour", 40)]),
        node("FingerGuide", rect((0.5, 0.5), pos=(0, -200), size=(110, 110)),
             [image([1, 1, 1, 0.85]), comp("Animator", controller="Animations/finger_guide")]),
    ]
    return node("GameScreen", STRETCH, [comp(
        "GameScreen", LevelText=ref(p + "/LevelPill/LevelText"), Progress=ref(p + "/Progress"),
        SkipButton=ref(p + "/SkipButton"), FingerGuide=ref(p + "/FingerGuide"), TextGuide=ref(p + "/TextGuide"),
        ResetAnim=ref(p + "/ResetButton"), UndoAnim=ref(p + "/UndoButton"), SkinButton=ref(p + "/SkinButton"))], hud)


def coin_ui():
    return node("CoinUI", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -56), size=(260, 90)), [
        comp("CoinUI", Icon=ref("CoinUI/Icon"), Num=ref("CoinUI/CoinNum"), CoinNum=ref("CoinUI/CoinNum"))], [
        node("Back", STRETCH, [image(SHADE)]),
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(70, 70)),
             [image(GOLD), comp("Animation", clip="Animations/coin_icon", playAutomatically=False)]),
        node("CoinNum", rect((0, 0.5), pivot=(0, 0.5), pos=(90, 0), size=(160, 70)),
             [comp("Text", text="0", fontSize=52, color=WHITE, alignment="MiddleLeft", wrap=False, raycastTarget=False),
              comp("Animation", clip="Animations/coin_num", playAutomatically=False)])])


# ---- Pop-ups --------------------------------------------------------------------------------------

def popup(type_, fields, panel_children, panel_size=(900, 1120), extra=()):
    """A pop-up root carrying its screen component: a dimmed backdrop that takes every touch, and
    a panel in the middle."""
    return node(type_, STRETCH, [comp(type_, **fields)], [
        node("Backdrop", STRETCH, [image(DIM, True)]),
        node("Panel", rect(size=panel_size), [image(CREAM, True)], panel_children)] + list(extra))


def succ_screen():
    r, p = "SuccScreen", "SuccScreen/Panel"
    g = p + "/Parking"
    return {"format": "template/1", "root": popup("SuccScreen", {
        "LevelText": ref(p + "/LevelText"), "ScoreText": ref(p + "/ScoreText"),
        "BestScoreText": ref(p + "/BestScoreText"), "NewRecord": ref(p + "/NewRecord"), "Parking": ref(g),
        "PrkingRewardProgress": ref(g + "/PrkingRewardProgress"),
        "PrkingRewardProgressBar": ref(g + "/Track/PrkingRewardProgressBar"),
        "BtnNextLevel": ref(p + "/BtnNextLevel"), "LightAnim": ref(g + "/Light"), "TouchMask": ref(r + "/TouchMask"),
        "FillTime": 0.5}, [
        label("LevelText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(820, 100)), "Level 1 Passed!", 72, INK),
        label("ScoreCaption", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(600, 60)), "SCORE", 40, GREY),
        label("ScoreText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(600, 140)), "0", 120, INK),
        label("BestScoreText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -400), size=(700, 60)), "Best Recod: 0", 44, GREY),
        node("NewRecord", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -396), size=(420, 70)), [image(RED)], [
            label("NewRecordLabel", STRETCH, "NEW RECORD!", 44)], active=False),
        node("Parking", rect((0.5, 0.5), pos=(0, -90), size=(760, 220)), children=[
            node("Light", rect(size=(800, 260)), [image([1, 0.9, 0.4, 0.45]),
                                                   comp("Animator", controller="Animations/success_light")],
                 active=False),
            label("ParkingCaption", rect((0.5, 1), pivot=(0.5, 1), size=(760, 60)), "NEW PARKING LOT", 40, INK),
            node("Track", rect((0.5, 0.5), pos=(0, -10), size=(700, 56)), [image(TRACK)], [
                node("PrkingRewardProgressBar", STRETCH, [filled(GOLD, amount=0)])]),
            label("PrkingRewardProgress", rect((0.5, 0), pivot=(0.5, 0), size=(300, 60)), "0", 48, INK)]),
        button("BtnNextLevel", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(520, 140)), GREEN, "NEXT", r,
               "ClickNextLevel", caption_size=60),
    ], extra=[node("TouchMask", STRETCH, [image(CLEAR, True)], active=False)])}


def fail_screen():
    r, p = "FailScreen", "FailScreen/Panel"
    s, c = p + "/NodeScore", p + "/NodeCountdown"
    return {"format": "template/1", "root": popup("FailScreen", {
        "Progress": ref(p + "/NodeProgress/Progress"), "ResultScoreUi": [ref(s)], "ArriveUI": ref(p + "/ArriveUI"),
        "NoArriveUI": ref(p + "/NoArriveUI"), "IsArrive": False, "BtnRestart": ref(p + "/BtnRestart"),
        "NetworkFail": ref(p + "/NetworkFail"), "BtnRevive": ref(p + "/BtnRevive"),
        "BtnNoThanks": ref(p + "/BtnNoThanks"), "NodeScore": ref(s), "NodeProgress": ref(p + "/NodeProgress"),
        "NodeCountdown": ref(c), "CountdownText": ref(c + "/CountdownText"),
        "CountdownProgress": ref(c + "/CountdownProgress")}, [
        label("ArriveUI", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(820, 100)), "SO CLOSE!", 72, INK,
              active=False),
        label("NoArriveUI", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(820, 100)), "LEVEL FAILED", 72, RED),
        node("NodeScore", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(700, 260)), [
            comp("ResultScoreUI", ScoreText=ref(s + "/ScoreText"), NewRecord=ref(s + "/NewRecord"),
                 BestScoreText=ref(s + "/BestScoreText"))], [
            label("ScoreText", rect((0.5, 1), pivot=(0.5, 1), size=(600, 140)), "0", 120, INK),
            label("BestScoreText", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(700, 60)), "Best score: 0", 44, GREY),
            node("NewRecord", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(420, 70)), [image(RED)], [
                label("NewRecordLabel", STRETCH, "NEW RECORD!", 44)], active=False)], active=False),
        node("NodeProgress", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -230), size=(700, 200)), children=[
            progress_ui(p + "/NodeProgress", "Progress", rect((0.5, 1), pivot=(0.5, 1), size=(620, 84)), True)]),
        node("NodeCountdown", rect((0.5, 0.5), pos=(0, -80), size=(240, 240)), children=[
            node("Ring", STRETCH, [image(TRACK)]),
            node("CountdownProgress", STRETCH, [filled(BLUE, "Radial360", 2)]),
            node("Hole", rect(size=(180, 180)), [image(CREAM)]),
            label("CountdownText", STRETCH, "5", 96, INK)], active=False),
        label("NetworkFail", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 420), size=(820, 60)),
              "No video right now. Try again.", 38, RED, active=False),
        button("BtnRevive", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(520, 140)), BLUE, "REVIVE", r,
               "ClickVideoRevive", active=False, caption_size=60),
        node("BtnNoThanks", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(360, 90)),
             [image(CLEAR, True), comp("Button", onClick=[click(r, "ClickNoThanks")])],
             [label("BtnNoThanksLabel", STRETCH, "No thanks", 44, GREY)], active=False),
        button("BtnRestart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(520, 140)), GREEN, "RESTART", r,
               "ClickRestart", caption_size=60),
    ])}


def paused_screen():
    # A tap anywhere closes it: the backdrop and the panel reach the screen's click handler.
    return {"format": "template/1", "root": popup("PausedScreen", {}, [
        label("PausedTitle", rect((0.5, 0.5), pos=(0, 50), size=(600, 110)), "PAUSED", 88, INK),
        label("PausedHint", rect((0.5, 0.5), pos=(0, -60), size=(600, 60)), "Tap to go on", 44, GREY),
    ], panel_size=(640, 360))}


def write_templates(write):
    animations(write)
    write(UI + "CoinUI.json", {"format": "template/1", "root": coin_ui()})
    write(UI + "SuccScreen.json", succ_screen())
    write(UI + "FailScreen.json", fail_screen())
    write(UI + "PausedScreen.json", paused_screen())


def canvas():
    """The Main scene's canvas root: the touch receiver under everything, the HUD, and the pop-up
    layer on top; its UIManager holds them and the templates."""
    manager = comp("UIManager", CoinUi={"template": UI + "CoinUI"}, Popup=ref("Canvas/Popup"),
                   GameScreen=ref("Canvas/GameScreen"), TouchPad=ref("Canvas/TouchPad"),
                   SuccScreenTemplate={"template": UI + "SuccScreen"}, FailScreenTemplate={"template": UI + "FailScreen"},
                   PausedScreenTemplate={"template": UI + "PausedScreen"})
    return node("Canvas", {"type": "RectTransform"}, [
        comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5), manager], [
        node("TouchPad", STRETCH, [image(CLEAR, True), comp("TouchPad")]),
        game_screen(),
        node("Popup", STRETCH)])
