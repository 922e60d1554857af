#!/usr/bin/env python3
"""Writes the menu, effect layer, map and level list prefabs (assets/Prefabs/*.json).

The map's city positions come from where each city lies on the world map picture (the table in
docs/art.md), doubled (the map is shown at twice its picture's pixels) and then pushed apart
until no two markers overlap. Run it again after changing the level table or the layout:
    python3 tools/prefabs/make_menu_map_prefabs.py
"""
import json
import math
import os

from prefab_kit import PREFABS, ROOT, image, node, rect, write

# Where each city icon's city lies on ui/map_bg (3240 x 2160 picture pixels).
CITY_PIXELS = {
    "paris": (1641, 614), "london": (1619, 582), "newyork": (954, 711), "tokyo": (2877, 772),
    "rome": (1732, 697), "milan": (1703, 654), "sydney": (2981, 1606), "dubai": (2117, 898),
    "moscow": (1959, 531), "beijing": (2668, 721), "cairo": (1901, 840), "rio": (1231, 1475),
    "losangeles": (556, 791), "sanfrancisco": (518, 747), "seoul": (2763, 749),
    "shanghai": (2713, 825), "istanbul": (1881, 708), "athens": (1834, 744),
    "barcelona": (1640, 703), "amsterdam": (1664, 572), "venice": (1731, 655),
    "berlin": (1741, 570), "singapore": (2554, 1184), "agra": (2322, 874),
    "bangkok": (2524, 1035), "toronto": (906, 676), "mexicocity": (728, 967),
    "capetown": (1786, 1607), "seattle": (519, 629), "kualalumpur": (2535, 1162),
}
MAP_SCALE = 2
MAP_PICTURE = (3240, 2160)
TILE = 540  # map units per tile side (tools/art draws the tiles at the map's display size)
MIN_GAP = (170, 190)  # markers closer than this on both axes are pushed apart


def text(value="", size=40, color="#FFFFFF", align="MiddleCenter", bold=False, wrap=True, fit=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    if not wrap:
        c["wrap"] = False
    if fit is not None:
        # Best fit down to this share of the size (long names in some languages).
        c["bestFit"] = "On"
        c["minFontScale"] = fit
    return c


def counter(name, icon_name, icon, text_name, x):
    return node(name, rect("right", (300, 84), (x, -4)), [image("ui/counter_bg"), {"type": "Button"}], [
        node(icon_name, rect("left", (96, 96), (-24, 0)), [image(icon, raycast=False)]),
        node(text_name, rect("stretch", (-130, 0), (-6, 0)), [text("", 40, "#FFFFFF", bold=True, wrap=False)]),
    ])


def menu():
    tabs = [("tgShop", "store"), ("tgLevel", "levels"), ("tgMap", "map"), ("tgJudge", "judge"), ("tgTask", "tasks")]
    tab_nodes = []
    for i, (name, art) in enumerate(tabs):
        tab_nodes.append(node(name, rect("center", (216, 200), (-432 + 216 * i, 10)),
                              [image("ui/white", "#FFFFFF00"), {"type": "Toggle", "group": "bottomSwitch"}], [
            node("icon", rect("stretch", (0, 0)), [image("ui/tab_" + art, raycast=False)]),
            node("sele", rect("stretch", (0, 0)), [image("ui/tab_" + art + "_sele", raycast=False)], active=False),
        ]))
    num_anim = node("NumShowAnim", rect("center", (220, 70), (0, 0)), [
        {"type": "Animator", "unscaledTime": True, "clips": {"addnum": {"length": 1.2, "loop": False, "curves": [
            {"path": "", "property": "y", "keys": [[0, -10], [1.2, -110]]},
            {"path": "", "property": "alpha", "keys": [[0, 1], [0.8, 1], [1.2, 0]]}]}}},
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "NumShowAnim"}], [
        node("textNum", rect("stretch", (0, 0)), [text("0", 46, "#FF4D6D", bold=True, wrap=False)]),
    ])
    top = node("topView", rect("stretch", (0, 0)), [
        {"type": "MenuTopView", "SprVipList": ["ui/vip_border_normal", "ui/vip_border_super", "ui/vip_border_both"]}], [
        node("rectTop", rect("top-stretch", (0, 200), (0, 0)), None, [
            node("m_ImgNormalBg", rect("stretch", (0, 0)), [image("ui/bar_top")]),
            node("Head", rect("left", (320, 180), (18, -6)), None, [
                node("btnHead", rect("left", (156, 156), (0, 0)), [image("ui/white", "#FFFFFF00"), {"type": "Button"}], [
                    node("headIcon", rect("stretch", (-14, -14)), [image("head_1000", raycast=False)]),
                    node("frame", rect("stretch", (0, 0)), [image("ui/head_frame", raycast=False)]),
                    node("imgVipBorder", rect("stretch", (0, 0)), [image("ui/vip_border_normal", raycast=False)], active=False),
                ]),
                node("textLv", rect("left", (150, 64), (160, 0)), [text("Lv.1", 40, "#FFFFFF", "MiddleLeft", bold=True, wrap=False)]),
            ]),
            node("Back", rect("left", (140, 140), (24, -6)), None, [
                node("btnBack", rect("center", (110, 110)), [image("ui/btn_back"), {"type": "Button"}]),
            ], active=False),
            counter("btnCash", "imgCashIcon", "ui/icon_cash", "textCash", -370),
            counter("btnDiamond", "imgDiamondIcon", "ui/icon_diamond", "textDiamond", -36),
        ]),
        node("templates", rect("stretch", (0, 0)), None, [num_anim], active=False),
    ])
    bottom = node("bottomSwitch", rect("bottom-stretch", (0, 230), (0, 0)),
                  [image("ui/bar_bottom"), {"type": "ToggleGroup"}, {"type": "BottomSwitch"}], tab_nodes)
    red = lambda name: node(name, rect("top-right", (44, 44), (6, 6)), [image("ui/red_dot", raycast=False)], active=False)
    tree = node("MenuView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "MenuView"}], [
        top,
        bottom,
        node("btnVipStore", rect("top-right", (170, 86), (-28, -228)), [image("ui/vip_badge"), {"type": "Button"}],
             [red("imgVipRedPot")], active=False),
        node("btnDailySpin", rect("top-right", (136, 136), (-44, -336)), [image("ui/icon_wheel"), {"type": "Button"}],
             [red("imgSpinRedPot")], active=False),
    ])
    write("MenuView", tree)


def burst(name, colour_start, colour_end):
    return node(name, rect("center", (10, 10)), [{
        "type": "ParticleEffect", "sprite": "ui/sparkle", "startColor": colour_start, "endColor": colour_end,
        "duration": 0.1, "looping": False, "playOnAwake": False, "rate": 0, "burst": 26, "maxParticles": 60,
        "lifetime": 0.45, "speedMin": 260, "speedMax": 620, "sizeStart": 56, "sizeEnd": 12, "spread": 20,
        "unscaledTime": True}], active=False)


def effect():
    item = node("EffectFlyItem", rect("center", (84, 84)), [{"type": "EffectFlyItem"}], [
        node("goCash", rect("stretch", (0, 0)), [image("ui/icon_cash", raycast=False)]),
        node("goDiamond", rect("stretch", (0, 0)), [image("ui/icon_diamond", raycast=False)], active=False),
    ])
    tree = node("EffectView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "EffectView"}], [
        node("mask", rect("stretch", (0, 0)), [image("ui/white", "#00000000")], active=False),
        node("root", rect("stretch", (0, 0)), [{"type": "CanvasGroup", "blocksRaycasts": False}]),
        burst("parEndCash", "#FFE27A", "#FFB13C00"),
        burst("parEndDiamond", "#BFF0FF", "#7AB8FF00"),
        node("templates", rect("stretch", (0, 0)), None, [item], active=False),
    ])
    write("EffectView", tree)


def level_cities():
    with open(os.path.join(ROOT, "assets", "Data", "LevelConfig.json"), encoding="utf-8") as f:
        rows = json.load(f)["data_cache"]
    return [row["ImgPath"] for row in rows]


def spread(points):
    """Pushes markers apart (deterministically) until no two overlap; keeps them on the map."""
    pts = [list(p) for p in points]
    w, h = MAP_PICTURE[0] * MAP_SCALE, MAP_PICTURE[1] * MAP_SCALE
    for _ in range(400):
        moved = False
        for i in range(len(pts)):
            for j in range(i + 1, len(pts)):
                dx, dy = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
                ox, oy = MIN_GAP[0] - abs(dx), MIN_GAP[1] - abs(dy)
                if ox <= 0 or oy <= 0:
                    continue
                moved = True
                # Push along the axis that needs the smaller move.
                if ox / MIN_GAP[0] < oy / MIN_GAP[1]:
                    step = ox / 2 + 1
                    sign = 1 if dx > 0 or (dx == 0 and j > i) else -1
                    pts[i][0] -= sign * step
                    pts[j][0] += sign * step
                else:
                    step = oy / 2 + 1
                    sign = 1 if dy > 0 or (dy == 0 and j > i) else -1
                    pts[i][1] -= sign * step
                    pts[j][1] += sign * step
        for p in pts:
            p[0] = min(max(p[0], 160), w - 160)
            p[1] = min(max(p[1], 240), h - 240)
        if not moved:
            break
    return [(round(x), round(y)) for x, y in pts]


def anim(clips, default=None):
    c = {"type": "Animator", "clips": clips}
    if default:
        c["defaultState"] = default
    return c


def keys(prop, pairs, path=""):
    return {"path": path, "property": prop, "keys": [list(k) for k in pairs]}


FLAG_CLIPS = {
    "flagImg_kong": {"length": 0.1, "loop": False, "curves": [keys("alpha", [(0, 0), (0.1, 0)])]},
    "flagImg_daiji": {"length": 1.6, "loop": True, "curves": [
        keys("rotation", [(0, -4), (0.8, 4), (1.6, -4)]), keys("scaleX", [(0, 1), (1.6, 1)]),
        keys("scaleY", [(0, 1), (1.6, 1)]), keys("alpha", [(0, 1), (1.6, 1)])]},
    "flagImg_bianxiao": {"length": 0.3, "loop": False, "curves": [
        keys("scaleX", [(0, 1), (0.3, 0.6)]), keys("scaleY", [(0, 1), (0.3, 0.6)]), keys("alpha", [(0, 1), (0.3, 1)])]},
    "flagImg_bianda": {"length": 0.3, "loop": False, "curves": [
        keys("scaleX", [(0, 0.6), (0.3, 1)]), keys("scaleY", [(0, 0.6), (0.3, 1)]), keys("alpha", [(0, 1), (0.3, 1)])]},
}


def world_text(name, value, size, colour, box, position, bold=True, wrap=False, fit=None):
    return node(name, rect("center", box, position), [text(value, size, colour, bold=bold, wrap=wrap, fit=fit)])


def city(level, x, y):
    flag = node("flag", None, [{"type": "MapCityFlag"}], [
        node("currSeleLevel", None, [image("ui/map_current", raycast=False)], position=[0, 4]),
        node("pin", None, [image("ui/map_pin", raycast=False)], position=[0, 52], scale=0.8),
        node("unLock", None, [image("ui/icon_lock", raycast=False)], position=[0, 60], scale=0.62),
        node("passedCity", None, [image("ui/map_passed", raycast=False)], position=[34, 96], scale=0.55),
        node("flagImg", None, [image("ui/map_flag", raycast=False), anim(FLAG_CLIPS, "flagImg_daiji")],
             position=[30, 118]),
        world_text("cityName2", "", 30, "#5A2A6E", (240, 44), (0, -30)),
        node("textBg", None, [image("ui/panel_title", raycast=False)], [
            world_text("cityName", "", 86, "#FFFFFF", (600, 110), (0, 10), fit=0.4),
        ], position=[0, -34], scale=0.36),
    ])
    return node(str(level), None, [{"type": "BoxCollider2D", "size": [150, 170], "offset": [0, 50]},
                                   {"type": "ColliderClickMapCityHandler"}], [flag], position=[x, -y])


def map_view():
    names = level_cities()
    geo = [(CITY_PIXELS[n][0] * MAP_SCALE, CITY_PIXELS[n][1] * MAP_SCALE) for n in names]
    pts = spread(geo)
    w, h = MAP_PICTURE[0] * MAP_SCALE, MAP_PICTURE[1] * MAP_SCALE
    tiles = []
    cols, rows = w // TILE, h // TILE
    side = TILE
    for r in range(rows):
        for c in range(cols):
            tiles.append(node("tile_%d_%d" % (r, c), None, [image("map/tile_%d_%d" % (r, c), raycast=False)],
                              position=[c * side + side / 2, -(r * side + side / 2)], active=False))
    route = node("route", None, [{"type": "LineRenderer", "useWorldSpace": False, "width": 9,
                                  "color": "#FFFFFFB4", "points": [[x, -y, 0] for x, y in pts]}])
    sel = node("Eff_guanqiaxuanze_idle", None, [
        image("ui/glow", "#FFF0A0", raycast=False),
        anim({"idle": {"length": 1.2, "loop": True, "curves": [
            keys("scaleX", [(0, 0.9), (0.6, 1.15), (1.2, 0.9)]), keys("scaleY", [(0, 0.9), (0.6, 1.15), (1.2, 0.9)])]}},
             "idle")], active=False)
    city_nodes = [sel] + [city(i + 1, x, y) for i, (x, y) in enumerate(pts)]
    card = node("CityCard", None, None, [
        node("bg", None, [image("ui/city_card", raycast=False)], [
            node("card_kk", rect("center", (600, 440))),
            world_text("CC_lv", "", 34, "#FFFFFF", (520, 50), (0, 190)),
            node("iconRing", None, [image("ui/head_frame", raycast=False)], position=[-150, -25], scale=1.22),
            node("CC_icon", None, [image("city/paris", raycast=False)], position=[-150, -25], scale=0.9),
            node("CC_passed", None, [image("ui/map_passed", raycast=False)], position=[-70, 60], scale=0.7),
            world_text("CC_name", "", 46, "#5A2A6E", (300, 120), (130, 56), wrap=True, fit=0.5),
            node("CityCardBtnGo", None, [image("按钮绿", raycast=False), {"type": "Button"}], [
                node("text", rect("center", (300, 90), (0, 8)),
                     [text("", 50, "#346A36", bold=True), {"type": "TextTool", "strCode": "10052"}]),
            ], position=[130, -95], scale=0.82),
        ]),
        node("BtnPlayArea", None, [{"type": "BoxCollider2D", "size": [600, 440]}, {"type": "ColliderClickHandler"}]),
    ], position=[0, 120], active=False)
    gps = node("MapBtnGPS", None, [
        image("ui/map_gps", raycast=False), {"type": "BoxCollider2D", "size": [120, 120]}, {"type": "ColliderClickHandler"},
        anim({"MapBtnGPS01": {"length": 1.0, "loop": True, "curves": [
                  keys("scaleX", [(0, 1), (1.0, 1)]), keys("scaleY", [(0, 1), (1.0, 1)])]},
              "MapBtnGPS02": {"length": 0.8, "loop": True, "curves": [
                  keys("scaleX", [(0, 1), (0.4, 1.18), (0.8, 1)]), keys("scaleY", [(0, 1), (0.4, 1.18), (0.8, 1)])]}},
             "MapBtnGPS01")], position=[430, -600])
    landing = node("Eff_feixing_End", None, [{
        "type": "ParticleEffect", "sprite": "ui/sparkle", "startColor": "#FFF4B0", "endColor": "#FF8AC800",
        "duration": 0.2, "looping": False, "playOnAwake": False, "rate": 0, "burst": 30, "maxParticles": 60,
        "lifetime": 0.6, "speedMin": 120, "speedMax": 360, "sizeStart": 64, "sizeEnd": 10, "spread": 30}], active=False)
    plane_line = node("PlaneLine", None, [{"type": "LineRenderer", "useWorldSpace": False, "width": 10,
                                          "color": "#6F431EFF"}, {"type": "FlightPath"}], active=False)
    plane = node("PlaneObj", None, [image("ui/plane", raycast=False)], active=False)
    map_obj = node("MapObj", None, [{"type": "MapScroll", "contentSize": [w, h]}], [
        node("map", None, [{"type": "BoxCollider2D", "size": [w, h], "offset": [w / 2, -h / 2]},
                           {"type": "MapClickHandler"}, {"type": "MapTiles", "tileSize": TILE}], tiles),
        route,
        node("cityLayer", None, None, city_nodes),
        plane_line,
        plane,
        landing,
    ])
    tree = node("MapView", None, [{"type": "MapView"}], [
        node("MainCamera", None, [{"type": "Camera", "isMain": True, "backgroundColor": "#8EDCF5"}]),
        node("mapRoot", None, None, [map_obj], position=[-540, 960]),
        card,
        gps,
    ])
    write("MapView", tree)


def level_card(name, x):
    plate = node("plate", rect("center", (150, 150), (129, 9)), None, [
        node("nameTextIn", rect("top", (164, 100), (2, -6)), [text("", 28, "#FFFFFF", bold=True, fit=0.5)]),
        node("nameText", rect("top", (164, 100), (0, -4)), [text("", 28, "#5A2A6E", bold=True, fit=0.5)]),
        node("levelTextIn", rect("bottom", (150, 46), (2, 4)), [text("", 25, "#FFFFFF", bold=True, wrap=False)]),
        node("levelText", rect("bottom", (150, 46), (0, 6)), [text("", 25, "#C2306E", bold=True, wrap=False)]),
    ])
    return node(name, rect("center", (460, 300), (x, 0)),
                [image("城市名片1"), {"type": "Button"}, {"type": "levelCityItem", "baseImages": ""}], [
        node("Icon", rect("center", (226, 226), (-85, 6)), [image("city/paris", raycast=False)]),
        plate,
        node("mask", rect("stretch", (-10, -10)), [image("ui/gray_cover", raycast=False, sliced=True)], active=False),
        node("lockObj", rect("center", (110, 110), (-85, 6)), [image("ui/icon_lock", raycast=False)], active=False),
        node("seleObj", rect("center", (80, 106), (-196, 112)), [image("ui/map_flag", raycast=False)], [
            node("glow", rect("center", (150, 150), (0, -60)), [image("ui/glow", "#FFE27AB0", raycast=False)]),
        ], active=False),
    ])


def level_view():
    row = node("LevelCityRow", rect("top", (1000, 300)), None, [level_card("cityItem1", -240), level_card("cityItem2", 240)])
    write("LevelCityRow", row)
    tree = node("LevelView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "LevelView", "spacing": 30}], [
        node("BG", rect("stretch", (0, 0)), [image("ui/white", "#F8E6F2")]),
        node("title", rect("top", (900, 90), (0, -214)),
             [text("", 56, "#5A2A6E", bold=True, wrap=False), {"type": "TextTool", "strCode": "10510"}]),
        node("scroll", rect("stretch", (0, -560), (0, -40)),
             [image("ui/white", "#FFFFFF00"), {"type": "Mask", "showMaskGraphic": False},
              {"type": "ScrollRect", "content": "scroll/content", "horizontal": False, "vertical": True}], [
            node("content", rect("top-stretch", (0, 1000), (0, 0))),
        ]),
    ])
    write("LevelView", tree)


if __name__ == "__main__":
    level_view()
    menu()
    effect()
    map_view()
