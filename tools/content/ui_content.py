"""The screens of the Main scene: the portrait canvas with the HUD, the touch receiver and the
pop-up layer, the pop-up templates (success, failure, pause), the coin counter template and the
animations of the HUD's buttons. A content module of make_content.py: content() writes the templates
and animations, main_scene_roots() gives the canvas. Layouts are in the canvas's reference units (1080 x 1920); every widget is
anchored to the edge or centre it belongs to, so the screens follow a resized window."""

import hall_content
from authoring import comp, ref, template, write
from ui_widgets import (BLUE, CLEAR, CREAM, DIM, GOLD, GREEN, GREY, INK, RED, SHADE, STRETCH, TRACK, UI, WHITE, button,
                        click, filled, gauge, icon, image, label, node, rect, sliced)

# ---- Animations of the HUD's buttons and the coin counter ---------------------------------------

def scale_curves(keys):
    return [{"property": "localScale." + axis, "interpolation": "Smooth", "keys": keys} for axis in ("x", "y")]


def color_curves(rgb_keys):
    return [{"type": "Image", "property": "color." + channel, "keys": [[t, rgb[i]] for t, rgb in rgb_keys]}
            for i, channel in enumerate("rgb")]


def animations():
    normal, alarm = WHITE[:3], [1.0, 0.45, 0.4]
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

def level_badge(name, layout, art, num1, num2, color=WHITE):
    """A round level number: a shadow label (num2) under the label itself (num1)."""
    return node(name, layout, [sliced("button_" + art)], [
        label(num2, rect((0, 0), (1, 1), pos=(3, 1), size=(0, 0)), "1", 44, [0, 0, 0, 0.25]),
        label(num1, rect((0, 0), (1, 1), pos=(0, 4), size=(0, 0)), "1", 44, color)])


def progress_ui(root, name, layout, result_texts=False):
    """A ProgressUI at path root/name: current level, bar, next level; on the failure screen also
    the "completed" and "cleared" lines below it."""
    p = root + "/" + name
    fields = {"CurrLevelNum1": ref(p + "/Curr/CurrLevelNum1"), "CurrLevelNum2": ref(p + "/Curr/CurrLevelNum2"),
              "NextLevelNum1": ref(p + "/Next/NextLevelNum1"), "NextLevelNum2": ref(p + "/Next/NextLevelNum2"),
              "ProgressBar": ref(p + "/Track/ProgressBar"), "ProgressBarRange": [0.0, 1.0]}
    children = [
        gauge("Track", rect((0.5, 0.5), size=(448, 56)), "ProgressBar", GOLD),
        level_badge("Curr", rect((0, 0.5), pivot=(0, 0.5), size=(112, 112)), "blue", "CurrLevelNum1", "CurrLevelNum2"),
        level_badge("Next", rect((1, 0.5), pivot=(1, 0.5), size=(112, 112)), "white", "NextLevelNum1", "NextLevelNum2", GREY),
    ]
    if result_texts:
        fields["CompletedText"] = ref(p + "/CompletedText")
        fields["CleardText"] = ref(p + "/CleardText")
        children += [label("CompletedText", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -24), size=(640, 60)),
                           "0% completed", 48, INK),
                     label("CleardText", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -24), size=(640, 60)),
                           "", 48, INK, active=False)]
    return node(name, layout, [comp("ProgressUI", **fields)], children)


def game_screen():
    p = "Canvas/GameScreen"
    t = p + "/TopBar"
    top = (0.5, 1)
    bar = [
        label("LevelText", rect(top, pivot=(0.5, 1), pos=(0, -48), size=(520, 96)), "LEVEL 1", 68, outline=4),
        progress_ui(t, "Progress", rect(top, pivot=(0.5, 1), pos=(0, -156), size=(680, 112))),
        button("SkipButton", rect((1, 1), pivot=(1, 1), pos=(-36, -40), size=(176, 136)), "orange", p, "OnClickSkip",
               glyph="icon_skip", active=False),
        # Slides out to the left edge: its right edge sits on the anchor at x = 0.
        button("SkinButton", rect((0, 1), pivot=(1, 1), pos=(212, -40), size=(176, 136)), "yellow", p, "OnClickSkin",
               glyph="icon_shop", active=False),
        node("TextGuide", rect(top, pivot=(0.5, 1), pos=(0, -300), size=(860, 96)), [sliced("button_white", SHADE)], [
            label("TextGuideLabel", STRETCH, "Drag from a car to the bay of its colour", 40)]),
    ]
    # The skip button's video badge, in its corner.
    bar[2]["children"].append(node("SkipBadge", rect((1, 1), pivot=(0.5, 0.5), pos=(-10, -10), size=(64, 64)),
                                   [image(WHITE, False, "badge_video")]))
    hud = [
        # Full width along the top, so that on a phone with a notch it moves below it.
        node("TopBar", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 420)), [comp("UIRectLayout")], bar),
        button("UndoButton", rect((0, 0), pivot=(0, 0), pos=(56, 80), size=(176, 160)), "blue", p, "OnClickUndo",
               glyph="icon_undo", extra=[comp("Animator", controller="Animations/undo_button")]),
        button("ResetButton", rect((1, 0), pivot=(1, 0), pos=(-56, 80), size=(176, 160)), "green", p, "OnClickReset",
               glyph="icon_reset", extra=[comp("Animator", controller="Animations/reset_button")]),
        # Traces the first car's drag on the lot; its pivot is the fingertip of the picture.
        node("FingerGuide", rect((0.5, 0.5), pivot=(0.44, 0.9), pos=(40, -260), size=(150, 150)),
             [image(WHITE, False, "icon_finger", preserveAspect=True), comp("FingerGuideMotion")]),
    ] + hall_content.hud_settings(p)
    return node("GameScreen", STRETCH, [comp(
        "GameScreen", LevelText=ref(t + "/LevelText"), Progress=ref(t + "/Progress"),
        SkipButton=ref(t + "/SkipButton"), FingerGuide=ref(p + "/FingerGuide"), TextGuide=ref(t + "/TextGuide"),
        ResetAnim=ref(p + "/ResetButton"), UndoAnim=ref(p + "/UndoButton"), SkinButton=ref(t + "/SkinButton"))], hud)


def coin_ui():
    return node("CoinUI", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -56), size=(280, 96)), [
        comp("CoinUI", Icon=ref("CoinUI/Icon"), Num=ref("CoinUI/CoinNum"), CoinNum=ref("CoinUI/CoinNum"))], [
        node("Back", STRETCH, [sliced("button_white", SHADE)]),
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(80, 80)),
             [image(WHITE, False, "coin", preserveAspect=True),
              comp("Animation", clip="Animations/coin_icon", playAutomatically=False)]),
        node("CoinNum", rect((0, 0.5), pivot=(0, 0.5), pos=(100, 0), size=(160, 80)),
             [comp("Text", text="0", fontSize=56, color=WHITE, alignment="MiddleLeft", wrap=False, raycastTarget=False,
                   outlineWidth=3, outlineColor=[0.08, 0.1, 0.16, 0.7]),
              comp("Animation", clip="Animations/coin_num", playAutomatically=False)])])


# ---- Pop-ups --------------------------------------------------------------------------------------

def popup(type_, fields, panel_children, panel_size=(920, 1160), extra=()):
    """A pop-up root carrying its screen component: a dimmed backdrop that takes every touch, and
    a card in the middle."""
    return node(type_, STRETCH, [comp(type_, **fields)], [
        node("Backdrop", STRETCH, [image(DIM, True)]),
        node("Panel", rect(size=panel_size), [sliced("panel", CREAM, True)], panel_children)] + list(extra))


def ribbon(name, text, color, text_name=None, active=None):
    """A title band over the card's top edge with its label."""
    return node(name, rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -20), size=(860, 160)), [sliced("ribbon", color)], [
        label(text_name or name + "Label", rect((0, 0), (1, 1), pos=(0, 12), size=(-200, 0)), text, 64, outline=4)],
        active=active)


def record_badge(name, layout):
    return node(name, layout, [sliced("button_red")], [
        icon("NewRecordStar", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 4), size=(64, 64)), "star"),
        label("NewRecordLabel", rect((0, 0), (1, 1), pos=(30, 4), size=(-60, 0)), "NEW RECORD!", 44, outline=3)],
        active=False)


def succ_screen():
    r, p = "SuccScreen", "SuccScreen/Panel"
    g = p + "/Parking"
    return popup("SuccScreen", {
        "LevelText": ref(p + "/Title/LevelText"), "ScoreText": ref(p + "/ScoreText"),
        "BestScoreText": ref(p + "/BestScoreText"), "NewRecord": ref(p + "/NewRecord"), "Parking": ref(g),
        "PrkingRewardProgress": ref(g + "/PrkingRewardProgress"),
        "PrkingRewardProgressBar": ref(g + "/Track/PrkingRewardProgressBar"),
        "BtnNextLevel": ref(p + "/BtnNextLevel"), "LightAnim": ref(g + "/Light"), "TouchMask": ref(r + "/TouchMask"),
        "FillTime": 0.5}, [
        ribbon("Title", "Level 1 Passed!", GREEN, "LevelText"),
        label("ScoreCaption", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(600, 60)), "SCORE", 44, GREY),
        label("ScoreText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(600, 150)), "0", 128, INK),
        label("BestScoreText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -370), size=(700, 64)), "Best Recod: 0", 48, GREY),
        record_badge("NewRecord", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -362), size=(460, 112))),
        node("Parking", rect((0.5, 0.5), pos=(0, -100), size=(760, 240)), children=[
            node("Light", rect(pos=(0, -10), size=(520, 520)), [
                image([1, 0.95, 0.7, 0.9], False, "sparkle", preserveAspect=True),
                comp("Animator", controller="Animations/success_light")], active=False),
            label("ParkingCaption", rect((0.5, 1), pivot=(0.5, 1), size=(760, 60)), "NEW PARKING LOT", 44, INK),
            gauge("Track", rect((0.5, 0.5), pos=(0, -6), size=(640, 80)), "PrkingRewardProgressBar", GOLD),
            label("PrkingRewardProgress", rect((0.5, 0), pivot=(0.5, 0), pos=(0, -6), size=(300, 64)), "0", 52, INK)]),
        button("BtnNextLevel", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 96), size=(560, 160)), "green", r,
               "ClickNextLevel", caption="NEXT", glyph="icon_next", caption_size=64),
    ], extra=[node("TouchMask", STRETCH, [image(CLEAR, True)], active=False)])


def fail_screen():
    r, p = "FailScreen", "FailScreen/Panel"
    s, c = p + "/NodeScore", p + "/NodeCountdown"
    return popup("FailScreen", {
        "Progress": ref(p + "/NodeProgress/Progress"), "ResultScoreUi": [ref(s)], "ArriveUI": ref(p + "/ArriveUI"),
        "NoArriveUI": ref(p + "/NoArriveUI"), "IsArrive": False, "BtnRestart": ref(p + "/BtnRestart"),
        "NetworkFail": ref(p + "/NetworkFail"), "BtnRevive": ref(p + "/BtnRevive"),
        "BtnNoThanks": ref(p + "/BtnNoThanks"), "NodeScore": ref(s), "NodeProgress": ref(p + "/NodeProgress"),
        "NodeCountdown": ref(c), "CountdownText": ref(c + "/CountdownText"),
        "CountdownProgress": ref(c + "/CountdownProgress")}, [
        ribbon("ArriveUI", "SO CLOSE!", BLUE, active=False),
        ribbon("NoArriveUI", "LEVEL FAILED", RED),
        node("NodeScore", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(700, 300)), [
            comp("ResultScoreUI", ScoreText=ref(s + "/ScoreText"), NewRecord=ref(s + "/NewRecord"),
                 BestScoreText=ref(s + "/BestScoreText"))], [
            label("ScoreText", rect((0.5, 1), pivot=(0.5, 1), size=(600, 150)), "0", 128, INK),
            label("BestScoreText", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(700, 64)), "Best score: 0", 48, GREY),
            record_badge("NewRecord", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(460, 112)))], active=False),
        node("NodeProgress", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(700, 220)), children=[
            progress_ui(p + "/NodeProgress", "Progress", rect((0.5, 1), pivot=(0.5, 1), size=(680, 112)), True)]),
        node("NodeCountdown", rect((0.5, 0.5), pos=(0, -70), size=(256, 256)), children=[
            node("Ring", STRETCH, [image(TRACK, False, "countdown_ring")]),
            node("CountdownProgress", STRETCH, [filled(BLUE, "Radial360", 2, sprite="countdown_ring")]),
            label("CountdownText", STRETCH, "5", 104, INK)], active=False),
        label("NetworkFail", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 430), size=(820, 60)),
              "No video right now. Try again.", 40, RED, active=False),
        button("BtnRevive", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 230), size=(560, 160)), "blue", r,
               "ClickVideoRevive", caption="REVIVE", glyph="icon_video", active=False, caption_size=64),
        node("BtnNoThanks", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 96), size=(400, 110)),
             [image(CLEAR, True), comp("Button", onClick=[click(r, "ClickNoThanks")])],
             [label("BtnNoThanksLabel", STRETCH, "No thanks", 48, GREY)], active=False),
        button("BtnRestart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 96), size=(560, 160)), "green", r,
               "ClickRestart", caption="RESTART", glyph="icon_reset", caption_size=64),
    ])


def paused_screen():
    # A tap anywhere closes it: the backdrop and the card reach the screen's click handler.
    return popup("PausedScreen", {}, [
        icon("PausedIcon", rect((0.5, 0.5), pos=(0, 90), size=(128, 128)), "icon_pause", INK),
        label("PausedTitle", rect((0.5, 0.5), pos=(0, -40), size=(600, 110)), "PAUSED", 88, INK),
        label("PausedHint", rect((0.5, 0.5), pos=(0, -130), size=(600, 60)), "Tap to go on", 44, GREY),
    ], panel_size=(680, 480))


def content():
    animations()
    write(UI + "CoinUI.json", template(coin_ui()))
    write(UI + "SuccScreen.json", template(succ_screen()))
    write(UI + "FailScreen.json", template(fail_screen()))
    write(UI + "PausedScreen.json", template(paused_screen()))


def main_scene_roots():
    return [canvas()]


def canvas():
    """The Main scene's canvas root: the touch receiver under everything, the HUD, the hall, and the
    pop-up layer on top; its UIManager holds them and the templates."""
    manager = comp("UIManager", CoinUi={"template": UI + "CoinUI"}, Popup=ref("Canvas/Popup"),
                   GameScreen=ref("Canvas/GameScreen"), TouchPad=ref("Canvas/TouchPad"),
                   SuccScreenTemplate={"template": UI + "SuccScreen"}, FailScreenTemplate={"template": UI + "FailScreen"},
                   PausedScreenTemplate={"template": UI + "PausedScreen"}, MainScreen=ref("Canvas/MainScreen"),
                   GuideScreenTemplate={"template": UI + "GuideScreen"}, SkinRewardTemplate={"template": UI + "SkinReward"})
    return node("Canvas", {"type": "RectTransform"}, [
        comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5), manager], [
        node("TouchPad", STRETCH, [image(CLEAR, True), comp("TouchPad")]),
        game_screen(),
        hall_content.main_screen(),
        node("Popup", STRETCH)])
