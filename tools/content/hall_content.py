"""Content of the shell around play that is not advertising or services: the launch scene with
its splash, the hall screen, the settings panels and the tutorial overlay of the Main scene's
canvas, the app store page the "Rate" event opens and the haptics component of the Main scene.
The canvas (ui_content.py) takes the hall screen, the HUD's settings and the guide template from
here; the widgets come from ui_widgets.py."""
from authoring import comp, obj, ref, template, write
from ui_widgets import (ART, CLEAR, CREAM, INK, STRETCH, UI, WHITE, click, icon, image, label, node, rect, sliced)

# The app's page in the store: the store's address (https only; the studio's own site until a store
# listing exists) and the app's package identifier.
STORE_ADDRESS = "https://vandrel.org"
PACKAGE_ID = "org.vandrel.parking"

SPLASH_BLUE = [0.14, 0.3, 0.56, 1]
OUTLINE = [0.07, 0.1, 0.2, 0.8]
EMBLEM = "Sprites/splash_emblem"


def title(name, layout, words, size, color, outline):
    return node(name, layout, [comp("Text", text=words, fontSize=size, color=color, alignment="MiddleCenter",
                                    wrap=False, raycastTarget=False, outlineWidth=outline, outlineColor=OUTLINE)])


def launch_scene():
    # Shown from the first frame until the Main scene replaces it; Launch opens Main after 0.5 s.
    camera = obj("Camera", [comp("Camera", backgroundColor=SPLASH_BLUE)], tag="MainCamera")
    splash = node("Splash", {"type": "RectTransform"}, [
        comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], [
        node("Background", STRETCH, [comp("Image", color=SPLASH_BLUE, raycastTarget=False)]),
        node("Emblem", rect(pos=(0, 200), size=(640, 640)),
             [comp("Image", sprite=EMBLEM, preserveAspect=True, raycastTarget=False)]),
        title("Title", rect(pos=(0, -250), size=(1000, 220)), "Vandrel", 180, WHITE, 7),
        title("Tagline", rect(pos=(0, -400), size=(1000, 90)), "Draw the way. Park every car.", 56, CREAM, 3),
    ])
    launch = obj("Launch", [comp("Launch")])
    write("Scenes/Launch.json", {"format": "scene/1", "roots": [camera, splash, launch]})


# ---- The settings panels ------------------------------------------------------------------------

PANEL_SECONDS = 0.25


def panel_controller(name, finished_handler):
    """"Open" grows the panel from its pivot, "Close" shrinks it away; each calls
    `finished_handler` on the panel at its end, which is what lets the next click through."""
    def clip(start, end):
        return {"length": PANEL_SECONDS, "events": [{"time": PANEL_SECONDS, "handler": finished_handler}],
                "curves": [{"property": "localScale." + axis, "interpolation": "Smooth",
                            "keys": [[0, start], [PANEL_SECONDS, end]]} for axis in ("x", "y")]}
    write("Animations/" + name + ".controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Close",
        "states": [{"name": "Open", "clip": clip(0, 1)}, {"name": "Close", "clip": clip(1, 0)}],
        "transitions": []}]})


def round_button(name, layout, target, handler, glyph, component=""):
    """A white button with a dark icon, for the settings."""
    return node(name, layout, [sliced("button_white", raycast=True),
                               comp("Button", onClick=[click(target, handler, component)])],
                [icon(name + "Icon", rect(pos=(0, 4), size=(96, 96)), glyph, INK)])


TOGGLES = {"sound": "SoundButton", "music": "MusicButton", "vibration": "VibratorButton", "marks": "ColorMarksButton"}


def toggle(name, path, kind, layout):
    """A settings toggle at `path`: its icon shows the stored choice (`kind` is one of TOGGLES),
    its component flips it on a click."""
    on, off = "icon_" + kind + "_on", "icon_" + kind + "_off"
    component = TOGGLES[kind]
    return node(name, layout, [
        sliced("button_white", raycast=True), comp("Button"),
        comp(component, img=ref(path + "/" + name + "/" + name + "Icon"), onSprite=ART + on, offSprite=ART + off)], [
        icon(name + "Icon", rect(pos=(0, 4), size=(96, 96)), off, INK)])


PANEL_SIZE = (780, 300)


def setting_panel(name, path, layout, components, prefix=""):
    """The card holding the sound, music, vibration and colour marks toggles in a row; starts
    closed (scale 0)."""
    buttons = [("SoundButton", "sound"), ("MusicButton", "music"), ("VibratorButton", "vibration"),
               ("ColorMarksButton", "marks")]
    return node(name, layout, [sliced("panel", CREAM, True)] + components, [
        label(name + "Caption", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(400, 56)), "SETTINGS", 40, INK)] + [
        toggle(prefix + button, path, kind, rect((0.5, 0), pivot=(0.5, 0), pos=(184 * (i - 1.5), 40), size=(160, 150)))
        for i, (button, kind) in enumerate(buttons)])


def main_screen():
    """The hall: its own area takes a touch to start play; the settings button at the top right
    opens the panel below it. Hidden until the screen switcher shows it."""
    p = "Canvas/MainScreen"
    panel = p + "/SettingPanel"
    return node("MainScreen", STRETCH, [
        image(CLEAR, True), comp("MainScreen", SettingAnimator=ref(panel), SettingAnimEvent=ref(panel))], [
        node("HallEmblem", rect((0.5, 0.5), pos=(0, 330), size=(520, 520)),
             [comp("Image", sprite=EMBLEM, preserveAspect=True, raycastTarget=False)]),
        label("HallTitle", rect((0.5, 0.5), pos=(0, -20), size=(1000, 200)), "Vandrel", 160, outline=7),
        label("HallHint", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 300), size=(900, 90)), "Tap to play", 64, outline=4),
        round_button("SettingButton", rect((1, 1), pivot=(1, 1), pos=(-40, -48), size=(160, 150)), p, "ClickSetting",
                     "icon_settings", "MainScreen"),
        setting_panel("SettingPanel", panel, rect((1, 1), pivot=(1, 1), pos=(-40, -214), size=PANEL_SIZE), [
            comp("Animator", controller="Animations/hall_setting_panel"), comp("AnimationEvent")]),
    ], active=False)


def hud_settings(hud_path):
    """The HUD's settings: a button at the bottom between undo and reset, its panel above it."""
    panel = hud_path + "/HudSettingPanel"
    return [
        round_button("HudSettingButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 86), size=(160, 150)), panel,
                     "ClickSetting", "icon_settings", "SettingMenu"),
        setting_panel("HudSettingPanel", panel, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 256), size=PANEL_SIZE), [
            comp("Animator", controller="Animations/hud_setting_panel"), comp("SettingMenu", Anim=ref(panel))], "Hud"),
    ]


# ---- The tutorial overlay -----------------------------------------------------------------------

FINGER_SIZE = 1.6  # the picture's scale on the lot (128 pixels at 100 a unit)
FINGERTIP = (-0.06, 0.4)  # the fingertip in the picture, from its centre, in picture sizes


def guide_step(name):
    # A finger lying on the lot, pointing along the ground. Its gesture moves the object, whose
    # origin is the fingertip, along the first car's drag; the picture lies round that point.
    side = 1.28 * FINGER_SIZE
    picture = obj("picture", [comp("SpriteRenderer", sprite=ART + "icon_finger")],
                  position=[-FINGERTIP[0] * side, 0.05, -FINGERTIP[1] * side], rotation=[90, 0, 0],
                  scale=[FINGER_SIZE] * 3)
    return obj(name, children=[obj("finger", [comp("FingerGuideMotion")], children=[picture])])


def guide_templates():
    write(UI + "Guide.json", template(obj("Guide", children=[guide_step("Step1"), guide_step("Step2")])))
    write(UI + "GuideScreen.json", template(node("GuideScreen", STRETCH, [
        image(CLEAR, True), comp("GuideScreen", GuideTemplate={"template": UI + "Guide"})], [
        # Below the HUD's own hint line, which shows with it on level 1.
        label("GuideText", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -420), size=(900, 90)),
              "Touch the car, then its bay", 48, outline=3)])))


def content():
    write("Settings/Store.json", template(obj("Store", [
        comp("StoreSettings", storeAddress=STORE_ADDRESS, packageId=PACKAGE_ID)])))
    launch_scene()
    panel_controller("hall_setting_panel", "OnAnimFinished")
    panel_controller("hud_setting_panel", "OnSettingAnimFinished")
    guide_templates()


def main_scene_roots():
    # The light tick's cool-down is the component's own default (0.15 s).
    return [obj("VibratorAndroid", [comp("VibratorAndroid")])]
