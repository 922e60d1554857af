"""Small builders for prefab JSON (docs/prefabs.md), shared by the prefab generators here."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "assets", "Prefabs")


def node(name, rect=None, components=None, children=None, active=True, position=None, scale=None, rotation=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = position
    if scale is not None:
        n["scale"] = scale
    if rotation is not None:
        n["rotation"] = rotation
    if rect is not None:
        n["rect"] = rect
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def rect(anchor="center", size=(100, 100), pos=(0, 0), pivot=None):
    r = {"anchor": anchor, "size": list(size), "anchoredPosition": list(pos)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def image(sprite, color=None, raycast=True, sliced=False, preserve=False, filled=None):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if sliced:
        c["imageType"] = "Sliced"
    if filled:
        c["imageType"] = "Filled"
        c["fillMethod"] = filled
        c["fillAmount"] = 1
    if preserve:
        c["preserveAspect"] = True
    return c


def text(value="", size=40, color="#FFFFFF", align="MiddleCenter", bold=False, wrap=True, fit=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if fit:
        c["bestFit"] = fit
    if bold:
        c["bold"] = True
    if not wrap:
        c["wrap"] = False
    return c


def label(code):
    """A fixed text of the scene, shown in the player's language from its text id."""
    return {"type": "TextTool", "strCode": str(code)}


def burst(name, colour_start, colour_end, count=26, active=False, sprite="ui/sparkle"):
    return node(name, rect("center", (10, 10)), [{
        "type": "ParticleEffect", "sprite": sprite, "startColor": colour_start, "endColor": colour_end,
        "duration": 0.1, "looping": False, "playOnAwake": True, "rate": 0, "burst": count, "maxParticles": 80,
        "lifetime": 0.6, "speedMin": 240, "speedMax": 600, "sizeStart": 56, "sizeEnd": 12, "spread": 20}],
        active=active)


def write(name, tree):
    path = os.path.join(PREFABS, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
