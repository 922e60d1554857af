#!/usr/bin/env python3
"""Writes the prefabs of the settings pop-up and the rating pop-up.

    python3 tools/prefabs/make_settings_prefabs.py
"""
from prefab_kit import image, label, node, rect, text, write

INK = "#5B3A4A"
GREEN_INK = "#346A36"
BLUE_INK = "#344C6B"
PINK = "#C2407E"


def button(name, sprite, size, pos, code=None, ink=GREEN_INK, anchor="center", children=None, font=44):
    kids = []
    if code is not None:
        kids.append(node("text", rect("stretch", (-40, -30), (0, 6)), [text("", font, ink, bold=True), label(code)]))
    kids += children or []
    sliced = sprite in ("按钮绿", "按钮红1", "按钮蓝1") or sprite.startswith("ui/btn_")
    return node(name, rect(anchor, size, pos), [image(sprite, sliced=sliced and sprite != "ui/btn_close"),
                                                {"type": "Button"}], kids)


def title(code, width=640):
    return node("title", rect("top", (width, 150), (0, 64)), [image("ui/panel_title", raycast=False)], [
        node("text", rect("stretch", (-150, -60), (0, 10)), [text("", 52, "#FFFFFF", bold=True), label(code)]),
    ])


def field(name, prefix, size, pos, limit, placeholder_code, font=44, align="MiddleLeft"):
    """A text field: a light box, its text and a placeholder shown while it is empty."""
    path = prefix + name
    return node(name, rect("center", size, pos), [
        image("ui/field", sliced=True),
        {"type": "InputField", "characterLimit": limit, "textComponent": path + "/text", "placeholder": path + "/placeholder"},
    ], [
        node("placeholder", rect("stretch", (-50, -20)), [text("", font, "#B79AAE", align), label(placeholder_code)]),
        node("text", rect("stretch", (-50, -20)), [text("", font, INK, align, wrap=align != "MiddleLeft")]),
    ])


def repu_box(me):
    """The rating box at path `me`: the star board, then the feedback board for fewer than five stars."""
    stars = [node(str(i), rect("center", (150, 150), (-320 + 160 * i, 0)), [image("ui/star_empty"), {"type": "Button"}], [
        node("on", rect("stretch", (0, 0)), [image("ui/star", raycast=False)], active=False),
    ]) for i in range(5)]
    board1 = node("board1", rect("stretch", (0, 0)), None, [
        node("face", rect("top", (200, 200), (0, -140)), [image("ui/rate_face", raycast=False)]),
        node("ask", rect("top", (760, 190), (0, -345)), [text("", 44, INK, bold=True), label(10540)]),
        node("starsBox", rect("center", (800, 160), (0, -175)), None, stars),
        button("btnNothx", "按钮蓝1", (360, 116), (0, 50), 10543, ink=BLUE_INK, anchor="bottom", font=40),
    ])
    board2 = node("board2", rect("stretch", (0, 0)), None, [
        node("ask", rect("top", (720, 150), (0, -150)), [text("", 44, INK, bold=True), label(10541)]),
        field("input", me + "/board2/", (720, 300), (0, -60), 200, 10544, font=38, align="UpperLeft"),
        button("btnEnter", "按钮绿", (360, 116), (0, 60), 10542, anchor="bottom", font=42),
    ], active=False)
    return [image("ui/panel", sliced=True), {"type": "repuBox"}], [
        title(10539),
        board1,
        board2,
        node("btnClose", rect("top-right", (96, 96), (-24, -24)), [image("ui/btn_close"), {"type": "Button"}]),
    ]


def switch(name, icon, code, pos):
    return node(name, rect("center", (400, 130), pos), [image("ui/cell", sliced=True), {"type": "Button"}], [
        node("icon", rect("left", (90, 90), (18, 0)), [image(icon, raycast=False)]),
        node("label", rect("left", (170, 80), (116, 0)), [text("", 40, INK, "MiddleLeft", bold=True), label(code)]),
        node("on", rect("right", (110, 64), (-18, 0)), [image("ui/toggle_on", raycast=False)]),
        node("off", rect("right", (110, 64), (-18, 0)), [image("ui/toggle_off", raycast=False)], active=False),
    ])


def stat(name, box, code, pos):
    return node(name, rect("center", (260, 170), pos), [image("ui/cell", sliced=True, raycast=False)], [
        node("label", rect("top", (240, 70), (0, -18)), [text("", 34, INK, bold=True), label(code)]),
        node(box, rect("bottom", (240, 80), (0, 16)), [text("0", 54, PINK, bold=True, wrap=False)]),
    ])


def settings():
    box = node("SettingBox", rect("center", (940, 1420), (0, 0)), [image("ui/panel", sliced=True)], [
        title(10500),
        node("btnCloseSetting", rect("top-right", (96, 96), (-24, -24)), [image("ui/btn_close"), {"type": "Button"}]),
        node("MyAvatar", rect("top-left", (230, 230), (70, -150)), [image("ui/head_frame"), {"type": "Button"}], [
            node("head", rect("center", (196, 196)), [image("head_1000", raycast=False)]),
            node("pen", rect("bottom-right", (70, 70), (4, 4)), [image("ui/icon_edit", raycast=False)]),
        ]),
        node("nameLabel", rect("top-left", (520, 60), (340, -170)), [text("", 36, INK, "MiddleLeft", bold=True), label(10537)]),
        field("inputField", "BG/SettingBox/", (540, 110), (130, 318), 12, 10537),
        node("stars", rect("top", (320, 90), (0, -500)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("icon", rect("left", (96, 96), (-20, 4)), [image("ui/star", raycast=False)]),
            node("starNum", rect("stretch", (-120, 0), (30, 0)), [text("0", 50, "#FFFFFF", bold=True, wrap=False)]),
        ]),
        node("stats", rect("top", (860, 190), (0, -640)), None, [
            stat("matches", "MyMatchCount", 10518, (-290, 0)),
            stat("wins", "MyWinMatchCount", 10519, (0, 0)),
            stat("best", "MyMatchHistoryHighScore", 10520, (290, 0)),
        ]),
        switch("btnMusic", "ui/icon_music", 10501, (-215, -230)),
        switch("btnSound", "ui/icon_sound", 10502, (215, -230)),
        button("btnPrivacyPolicy", "按钮蓝1", (400, 116), (-215, 90), 10515, ink=BLUE_INK, anchor="bottom", font=38),
        button("btnTermsOfUse", "按钮蓝1", (400, 116), (215, 90), 10516, ink=BLUE_INK, anchor="bottom", font=38),
    ])
    item = node("avatarTemplate", rect("top", (140, 140), (0, -70)), [image("head_1000"), {"type": "Button"}], [
        node("sele", rect("center", (156, 156)), [image("ui/head_select", raycast=False)], active=False),
        node("lock", rect("stretch", (0, 0)), [image("ui/lock_cover", raycast=False)], [
            node("icon", rect("center", (64, 64)), [image("ui/icon_lock", raycast=False)]),
        ]),
    ])
    avatars = node("AvatarListView", rect("center", (940, 1420), (0, 0)), [image("ui/panel", sliced=True)], [
        title(10517),
        node("closeAvatarList", rect("top-right", (96, 96), (-24, -24)), [image("ui/btn_close"), {"type": "Button"}]),
        node("avatarParent", rect("top", (800, 640), (0, -190)), None, [item]),
        node("lockIcon", rect("bottom", (64, 64), (-330, 275)), [image("ui/icon_lock", raycast=False)]),
        node("nextAvatarUnlockLevel", rect("bottom", (140, 60), (-220, 277)), [text("", 36, PINK, "MiddleLeft", bold=True, wrap=False)]),
        node("AvatarListTips", rect("bottom", (760, 110), (0, 175)), [text("", 36, INK)]),
        button("seleAvatar", "按钮绿", (380, 124), (0, 40), 10527, anchor="bottom"),
    ], active=False)
    repu_components, repu_children = repu_box("BG/RepuView")
    repu = node("RepuView", rect("center", (900, 900), (0, -60)), repu_components, repu_children, active=False)
    tree = node("SettingView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "SettingView"}], [
        node("dimmer", rect("stretch", (0, 0)), [image("ui/white", "#2A0F3CC8")]),
        node("BG", rect("stretch", (0, 0)), None, [box, avatars, repu]),
    ])
    write("SettingView", tree)


def rating():
    repu_components, repu_children = repu_box("BG/repuBox")
    tree = node("ReputationView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "ReputationView"}], [
        node("dimmer", rect("stretch", (0, 0)), [image("ui/white", "#2A0F3CC8")]),
        node("BG", rect("stretch", (0, 0)), None, [
            node("repuBox", rect("center", (900, 900), (0, 0)), repu_components, repu_children),
        ]),
    ])
    write("ReputationView", tree)


if __name__ == "__main__":
    settings()
    rating()
