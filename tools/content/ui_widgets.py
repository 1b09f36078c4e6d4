"""The interface's palette and its widgets, as content dictionaries: rectangles, nodes, images,
labels, buttons and gauges. Layouts are in the canvas's reference units (1080 x 1920). Shared by the
content modules that build screens (ui_content.py, hall_content.py, shop_content.py, reward_content.py)."""

from authoring import comp, obj, ref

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
ART = "Sprites/UI/"  # the interface's pictures (tools/make_sprites.sh)


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


STRETCH = rect((0, 0), (1, 1), size=(0, 0))


def node(name, layout, components=(), children=(), active=None):
    return obj(name, components, children, active=active, transform=layout)


def image(color, raycast=False, sprite=None, **fields):
    if sprite:
        fields["sprite"] = ART + sprite
    return comp("Image", color=color, raycastTarget=raycast, **fields)


def sliced(sprite, color=WHITE, raycast=False):
    return image(color, raycast, sprite, type="Sliced")


def icon(name, layout, sprite, color=WHITE):
    return node(name, layout, [image(color, False, sprite, preserveAspect=True)])


def label(name, layout, text, size, color=WHITE, align="MiddleCenter", active=None, outline=0):
    """A text line; white text over the lot gets a dark outline (`outline` canvas units)."""
    fields = {"text": text, "fontSize": size, "color": color, "alignment": align, "wrap": False, "raycastTarget": False}
    if outline:
        fields.update(outlineWidth=outline, outlineColor=[0.08, 0.1, 0.16, 0.7])
    return node(name, layout, [comp("Text", **fields)], active=active)


def click(target, handler, component=""):
    return {"target": ref(target), "component": component, "handler": handler}


def button(name, layout, art, target, handler, caption=None, glyph=None, extra=(), active=None, caption_size=52):
    """A rounded button of the art's colour with an icon (`glyph`) and or a caption; `target` is
    the path of the object whose handler it runs."""
    children = []
    if glyph and caption:
        children.append(icon(name + "Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(28, 4), size=(84, 84)), glyph))
        children.append(label(name + "Label", rect((0, 0), (1, 1), pos=(44, 4), size=(-88, 0)), caption, caption_size,
                              outline=3))
    elif glyph:
        children.append(icon(name + "Icon", rect((0.5, 0.5), pos=(0, 4), size=(96, 96)), glyph))
    else:
        children.append(label(name + "Label", rect((0, 0), (1, 1), pos=(0, 4), size=(0, 0)), caption, caption_size,
                              outline=3))
    return node(name, layout, [sliced("button_" + art, raycast=True), comp("Button", onClick=[click(target, handler)])]
                + list(extra), children, active=active)


def filled(color, method="Horizontal", origin=0, amount=1.0, sprite=None):
    return image(color, False, sprite, type="Filled", fillMethod=method, fillOrigin=origin, fillAmount=amount)


def gauge(name, layout, fill_name, fill_color, amount=0.0):
    """A bar with round ends: the frame, and over it in the same rectangle the fill by amount."""
    return node(name, layout, [sliced("gauge_frame")], [
        node(fill_name, STRETCH, [filled(fill_color, amount=amount, sprite="gauge_fill")])])
