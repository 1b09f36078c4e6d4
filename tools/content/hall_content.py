"""Content of the shell around play that is not advertising or services: the launch scene with
its splash, the app store page the "Rate" event opens and the haptics component of the Main
scene."""
from authoring import comp, obj, template, write

# The app's page in the store: the store's address (https only) and the app's package identifier.
STORE_ADDRESS = "https://play.google.com"
PACKAGE_ID = "org.vandrel.parking"

# The splash, on the canvas's portrait reference of 1080 x 1920.
SPLASH_BLUE = [0.14, 0.3, 0.56, 1]
INK = [0.07, 0.1, 0.2, 0.8]
CREAM = [0.98, 0.95, 0.86, 1]
WHITE = [1, 1, 1, 1]


def rect(pos=(0, 0), size=(100, 100), anchor_min=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "anchoredPosition": list(pos),
        "sizeDelta": list(size)}}


def ui(name, layout, components=(), children=()):
    o = obj(name, components, children)
    o["transform"] = layout
    return o


def text(name, pos, size, words, font_size, color, outline):
    return ui(name, rect(pos, size), [comp("Text", text=words, fontSize=font_size, color=color, alignment="MiddleCenter",
                                           wrap=False, raycastTarget=False, outlineWidth=outline, outlineColor=INK)])


def launch_scene():
    # Shown from the first frame until the Main scene replaces it; Launch opens Main after 0.5 s.
    camera = obj("Camera", [comp("Camera", backgroundColor=SPLASH_BLUE)], tag="MainCamera")
    splash = ui("Splash", {"type": "RectTransform"}, [
        comp("Canvas"), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0.5)], [
        ui("Background", rect(size=(0, 0), anchor_min=(0, 0), anchor_max=(1, 1)),
           [comp("Image", color=SPLASH_BLUE, raycastTarget=False)]),
        ui("Emblem", rect((0, 200), (640, 640)),
           [comp("Image", sprite="Sprites/splash_emblem", preserveAspect=True, raycastTarget=False)]),
        text("Title", (0, -250), (1000, 220), "Vandrel", 180, WHITE, 7),
        text("Tagline", (0, -400), (1000, 90), "Draw the way. Park every car.", 56, CREAM, 3),
    ])
    launch = obj("Launch", [comp("Launch")])
    write("Scenes/Launch.json", {"format": "scene/1", "roots": [camera, splash, launch]})


def content():
    write("Settings/Store.json", template(obj("Store", [
        comp("StoreSettings", storeAddress=STORE_ADDRESS, packageId=PACKAGE_ID)])))
    launch_scene()


def main_scene_roots():
    # The light tick's cool-down is the component's own default (0.15 s).
    return [obj("VibratorAndroid", [comp("VibratorAndroid")])]
