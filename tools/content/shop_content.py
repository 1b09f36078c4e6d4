"""The shop scene "Skin": its canvas (title bar, two pages of nine cells, page arrows and dots, the
draw buttons), the display stand far from the lot with the shop's own camera, the cell's unlock
animation, and the prices. A content module of make_content.py: content() writes the scene.

The canvas keeps the reference width (1080 units) whatever the window, so the second page, one
page width to the right, is always off screen until it slides in."""

from authoring import comp, obj, ref, template, write

UI = "UI/"
from ui_widgets import (CLEAR, GOLD, GREEN, GREY, INK, STRETCH, WHITE, button, icon, image, label, node,
                        rect, sliced)

# Prices of the n-th draw on each page (docs/content.md: the income they are set against).
PAGE1_COSTS = [5, 5, 6, 6, 7, 7, 8, 8, 9]
PAGE2_COSTS = [10, 10, 12, 12, 14, 14, 16, 16, 18]
# The lottery slows down: the pause before step k is read at k / RandomTurnCount.
INTERVAL_CURVE = [[0, 0, 0, 0], [0.6, 0.15, 0.6, 0.6], [1, 1, 2.5, 0]]

PAGE_WIDTH = 1080
CELL = 220
CELL_STEP = 240
# Where the stand is: far enough from every lot that the shop's camera sees only it.
STAND_X = 200.0
CAM_SHIFT = 9.0  # the camera's move out and in, to each side of its rest position
BACKDROP = [0.93, 0.9, 0.84, 1]
STAND_RGB = [0.86, 0.84, 0.8, 1]
FLOOR_RGB = [0.62, 0.66, 0.74, 1]
CELL_RGB = [0.8, 0.84, 0.92, 1]


def cell(index, page_path):
    p = "%s/Item%d" % (page_path, index)
    col, row = (index - 1) % 3, (index - 1) // 3
    return node("Item%d" % index, rect(pos=((col - 1) * CELL_STEP, (1 - row) * CELL_STEP), size=(CELL, CELL)), [
        sliced("button_white", CELL_RGB, raycast=True),
        comp("Button", onClick=[{"target": ref(p), "component": "CarSkinItemUI", "handler": "OnClick"}]),
        comp("CarSkinItemUI", Icon=ref(p + "/Icon"), UnlockSprite="Sprites/UI/icon_lock", BgSelect=ref(p + "/BgSelect"),
             BgRandoming=ref(p + "/BgRandoming"), Anim=ref(p + "/UnlockFx")),
    ], [
        node("BgSelect", STRETCH, [sliced("button_white", GREEN)], active=False),
        node("BgRandoming", STRETCH, [sliced("button_white", GOLD)], active=False),
        node("Icon", rect(size=(CELL - 44, CELL - 44)), [image(WHITE, False, None, preserveAspect=True)]),
        node("UnlockFx", rect(size=(CELL + 80, CELL + 80)), [
            image([1, 0.95, 0.7, 1], False, "sparkle", preserveAspect=True),
            comp("Animator", controller="Animations/cell_unlock")]),
    ])


def buy_button(number, handler):
    name = "BtnBuy%d" % number
    return node(name, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(560, 160)), [
        sliced("button_green", raycast=True), comp("Button", onClick=[{"target": ref("ShopCanvas"),
                                                                        "component": "ShopScreen", "handler": handler}])], [
        icon(name + "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(150, 4), size=(88, 88)), "coin"),
        label(name + "Label", rect((0, 0), (1, 1), pos=(50, 4), size=(-100, 0)), "0", 68, outline=4),
    ], active=number == 1)


def canvas():
    c = "ShopCanvas"
    page_path = c + "/PageRoot/Page"
    pages_bottom = 260
    return node(c, {"type": "RectTransform"}, [
        comp("Canvas", sortingOrder=10), comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0),
        comp("ShopScreen", CamX1=STAND_X + CAM_SHIFT,
             CamX2=STAND_X, CamX3=STAND_X - CAM_SHIFT, CamTime=0.2, TouchMask=ref(c + "/TouchMask"),
             PageTemplate=ref(page_path), PageRoot=ref(c + "/PageRoot"), BtnLastPage=ref(c + "/BtnLastPage"),
             BtnNextPage=ref(c + "/BtnNextPage"), PointOnColor=GREEN, PointOffColor=[0.75, 0.74, 0.7, 1],
             PagePoints=[ref(c + "/PagePoints/Point1"), ref(c + "/PagePoints/Point2")],
             BtnBuys=[ref(c + "/BtnBuy1"), ref(c + "/BtnBuy2")],
             BtnBuyCostTexts=[ref(c + "/BtnBuy1/BtnBuy1Label"), ref(c + "/BtnBuy2/BtnBuy2Label")],
             PageMargin=PAGE_WIDTH, Page1Costs=PAGE1_COSTS, Page2Costs=PAGE2_COSTS, RandomTurnCount=12,
             RandomIntervalStart=0.08, RandomIntervalEnd=0.45, RandomIntervalCurve=INTERVAL_CURVE),
    ], [
        # The shop covers the lot's screens but for the window over its stand.
        node("TopPanel", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 420)), [image(BACKDROP, True)], [
            label("ShopTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(640, 120)), "GARAGE", 88, INK),
            button("BtnClose", rect((1, 1), pivot=(1, 1), pos=(-36, -48), size=(136, 128)), "red", c, "OnClickClose",
                   glyph="icon_close")]),
        {"instance": "UI/CoinUI", "name": "ShopCoins",
         "transform": {"fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                  "anchoredPosition": [40, -60]}}},
        node("BottomPanel", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 1030)), [image(BACKDROP, True)]),
        node("PageRoot", rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, pages_bottom + 400), size=(PAGE_WIDTH, 800)), children=[
            node("Page", rect(size=(800, 800)), children=[cell(i, page_path) for i in range(1, 10)])]),
        button("BtnLastPage", rect((0.5, 0), pos=(-476, pages_bottom + 400), size=(112, 200)), "white", c,
               "OnClickLastPage", caption="<", caption_size=88),
        button("BtnNextPage", rect((0.5, 0), pos=(476, pages_bottom + 400), size=(112, 200)), "white", c,
               "OnClickNextPage", caption=">", caption_size=88),
        node("PagePoints", rect((0.5, 0), pos=(0, pages_bottom + 5), size=(120, 40)), children=[
            node("Point1", rect(pos=(-30, 0), size=(36, 36)), [sliced("button_white", GREEN)]),
            node("Point2", rect(pos=(30, 0), size=(36, 36)), [sliced("button_white", GREY)])]),
        buy_button(1, "OnClick100Buy"),
        buy_button(2, "OnClick1000Buy"),
        node("TouchMask", STRETCH, [image(CLEAR, True)], active=False),
    ])


def stand():
    return obj("ShopStand", position=[STAND_X, 0, 0], children=[
        obj("Floor", [comp("MeshFilter", mesh="Builtin/Quad"), comp("MeshRenderer", material="Materials/shop_floor",
                                                                   castShadows=False)],
            position=[0, -0.01, 0], rotation=[90, 0, 0], scale=[60, 60, 1]),
        obj("Plinth", [comp("MeshFilter", mesh="Builtin/Cylinder"), comp("MeshRenderer", material="Materials/shop_stand")],
            position=[0, -0.1, 0], scale=[3.6, 0.1, 3.6]),
        obj("CarRoot", position=[0, 0, 0], rotation=[0, 145, 0]),
    ])


def camera():
    return obj("ShopCamera", [comp("Camera", depth=1, fieldOfView=40, nearClipPlane=0.3, farClipPlane=100,
                                   backgroundColor=BACKDROP)],
               position=[STAND_X, 7.0, -15.0], rotation=[30.5, 0, 0])


def unlock_animation():
    scale = [[0, 0.3], [0.25, 1.25], [0.6, 1.0]]
    write("Animations/cell_unlock.controller.json", {"format": "animator/1", "layers": [{
        "name": "Base", "defaultState": "Play",
        "states": [{"name": "Play", "clip": {"length": 0.6, "curves": [
            {"property": "localScale.x", "interpolation": "Smooth", "keys": scale},
            {"property": "localScale.y", "interpolation": "Smooth", "keys": scale},
            {"type": "Image", "property": "color.a", "keys": [[0, 1], [0.35, 0.9], [0.6, 0]]}]}}],
        "transitions": []}]})


def content():
    for name, color in (("shop_floor", FLOOR_RGB), ("shop_stand", STAND_RGB)):
        write("Materials/%s.material.json" % name, {"format": "material/1", "color": color, "blend": "Opaque", "unlit": False})
    unlock_animation()
    # The canvas is a template, read once and cloned at each opening; the scene places it and
    # points it at the stand and the camera.
    write(UI + "ShopCanvas.json", template(canvas()))
    write("Scenes/Skin.json", {"format": "scene/1", "roots": [stand(), camera(), {
        "instance": UI + "ShopCanvas",
        "components": [comp("ShopScreen", Camera=ref("ShopCamera"), CarRoot=ref("ShopStand/CarRoot"))]}]})


def main_scene_roots():
    # Reads the shop's canvas and icons while the launch splash still shows (shop/shop_preloader.h).
    return [obj("ShopPreloader", [comp("ShopPreloader")])]
