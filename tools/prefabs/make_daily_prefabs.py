#!/usr/bin/env python3
"""Writes the prefabs of the daily screens: judging, daily tasks, the lucky wheel and VIP.

    python3 tools/prefabs/make_daily_prefabs.py
"""
import math

from prefab_kit import burst, image, label, node, rect, text, write

INK = "#5B3A4A"        # text on the light panels
GREEN_INK = "#346A36"  # labels of the green buttons
RED_INK = "#68353C"
BLUE_INK = "#344C6B"


def button(name, sprite, size, pos, code=None, ink=GREEN_INK, anchor="center", children=None, label_name="text",
           font=46):
    kids = []
    if code is not None:
        kids.append(node(label_name, rect("stretch", (-40, -30), (0, 6)), [text("", font, ink, bold=True, fit="On"), label(code)]))
    kids += children or []
    return node(name, rect(anchor, size, pos), [image(sprite, sliced=sprite.startswith("ui/btn_")
                                                        or sprite in ("按钮绿", "按钮红1", "按钮蓝1")), {"type": "Button"}], kids)


def panel(name, size, pos, title_code, children, anchor="center", active=True):
    title = node("title", rect("top", (640, 150), (0, 64)), [image("ui/panel_title", raycast=False)], [
        node("text", rect("stretch", (-170, -60), (0, 10)), [text("", 52, "#FFFFFF", bold=True, wrap=False, fit="On"), label(title_code)]),
    ])
    return node(name, rect(anchor, size, pos), [image("ui/panel", sliced=True)], [title] + children, active=active)


def judge():
    nodes = []
    for k in range(1, 11):
        reward = k in (5, 10)
        x = -405 + 90 * (k - 1)
        nodes.append(node(str(k), rect("center", (84, 84), (x, 0)), None, [
            node("on", rect("center", (80, 80)), [image("ui/judge_node", raycast=False)], active=False),
            node("bg", rect("center", (96, 96)), [image("ui/judge_node_gift", raycast=False)], active=reward),
            node("passed", rect("center", (80, 80)), [image("ui/judge_node_off", raycast=False)], active=not reward),
            node("num", rect("center", (130, 56), (0, 74)), [image("ui/counter_bg", raycast=False, sliced=True)], [
                node("text", rect("stretch", (-20, 0)), [text("", 34, "#FFFFFF", bold=True, wrap=False)]),
            ], active=False),
        ]))
    # The reward labels read the node's own "num" text: give it to the label's child.
    for n in nodes:
        num = n["children"][3]
        num["components"] = [image("ui/counter_bg", raycast=False, sliced=True), text("", 34, "#FFFFFF", bold=True, wrap=False)]
        del num["children"]
    vote = lambda name, sprite, pos, eff, code, colour: node(name, rect("bottom", (220, 220), pos), [
        image(sprite), {"type": "Button"}], [
        node("label", rect("bottom", (260, 64), (0, -60)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("text", rect("stretch", (-24, 0)), [text("", 40, "#FFFFFF", bold=True, wrap=False), label(code)])]),
        burst(eff, colour, "#FFFFFF00", 30),
    ])
    content = node("content_box", rect("stretch", (0, 0)), None, [
        node("roleParent", rect("center", (760, 1200), (0, 129)), None, [
            node("RolePos", rect("center", (10, 10), (0, -20))),
        ], scale=0.82),
        node("progressBars", rect("top", (960, 120), (0, -236)), [image("ui/progress_back", raycast=False, sliced=True)],
             nodes),
        node("statisticsBox", rect("top", (560, 96), (0, -366)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("icon", rect("left", (84, 84), (6, 0)), [image("ui/btn_like", raycast=False)]),
            node("statisticsNum", rect("stretch", (-150, 0), (10, 0)), [
                text("0", 52, "#FFFFFF", bold=True, wrap=False),
                {"type": "NumberScroller", "startNumber": 0, "endNumber": 0, "duration": 0.8}]),
        ], active=False),
        vote("btnDontLike", "ui/btn_dislike", (-300, 330), "EffClickDontLike", 10524, "#D9C2FF"),
        vote("btnLike", "ui/btn_like", (300, 330), "EffClickLike", 10523, "#FF9CCB"),
        node("EffLike", rect("center", (380, 344), (0, 40)), [image("ui/verdict_like", raycast=False)], [
            burst("hearts", "#FF7EB6", "#FFD3E600", 34, active=True)], active=False),
        node("EffDontLike", rect("center", (380, 344), (0, 40)), [image("ui/verdict_dislike", raycast=False)],
             active=False),
        node("EffQiehuan", rect("center", (10, 10), (0, 0)), None, [
            burst("sparkles", "#FFF6B0", "#FFFFFF00", 40, active=True)], active=False),
    ])
    reward_row = lambda y, icon, count: node("reward_" + icon.split("_")[-1], rect("center", (400, 110), (0, y)), None, [
        node("icon", rect("left", (96, 96), (60, 0)), [image(icon, raycast=False)]),
        node("count", rect("left", (220, 90), (170, 0)), [text(count, 56, INK, "MiddleLeft", bold=True, wrap=False)]),
    ])
    dialog1 = panel("Dialog1", (860, 820), (0, -20), 10508, [
        node("hearts", rect("center", (220, 220), (0, 150)), [image("ui/verdict_like", raycast=False)]),
        reward_row(-20, "ui/icon_cash", "+50"),
        reward_row(-130, "ui/icon_diamond", "+2"),
        button("btnStart", "按钮绿", (380, 130), (0, 70), 10511, anchor="bottom"),
    ], active=False)
    dialog2 = panel("Dialog2", (860, 860), (0, -20), 10508, [
        node("gift", rect("center", (240, 240), (0, 170)), [image("ui/gift_open", raycast=False)]),
        reward_row(-10, "ui/icon_diamond", "+2"),
        button("btnHome", "按钮绿", (460, 130), (0, 200), None, anchor="bottom", children=[
            node("ad", rect("left", (72, 56), (28, 6)), [image("ui/ad_mark", raycast=False)]),
            node("textBtn", rect("stretch", (-130, -30), (30, 6)), [text("", 44, GREEN_INK, bold=True)]),
        ]),
        button("btnCancle", "按钮红1", (320, 110), (0, 70), 10048, ink=RED_INK, anchor="bottom", font=40),
    ], active=False)
    guide = node("GuideBox", rect("center", (860, 520), (0, -400)), [image("ui/dialog_bubble", sliced=True)], [
        node("text", rect("stretch", (-100, -170), (0, 50)), [text("", 40, INK), label(10157)]),
        button("btnOk", "按钮绿", (260, 100), (0, 40), 10058, anchor="bottom", font=40),
        node("newRect", rect("stretch", (0, 0))),
    ], active=False)
    tree = node("JudgeView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "JudgeView"}], [
        node("stage", rect("stretch", (0, 0)), [image("ui/judge_stage", raycast=False)]),
        content,
        node("dimmer", rect("stretch", (0, 0)), [image("ui/white", "#00000060")], active=False),
        dialog1,
        dialog2,
        guide,
        node("Eff_zhuanchang", rect("stretch", (0, 0)), [image("ui/white", "#FFD3E6E0")], [
            node("rays", rect("center", (1400, 1400)), [image("ui/light_rays", raycast=False)]),
            node("crown", rect("center", (300, 225)), [image("ui/verdict_like", raycast=False)]),
        ], active=False),
    ])
    # Dialogs dim the stage: the dimmer follows the dialogs in the view's code through their own
    # panels, so keep it off; each dialog panel blocks taps on what is under it.
    write("JudgeView", tree)


def tasks():
    item = node("TaskItem", rect("top", (880, 230), (0, 0)), [{"type": "TaskItem"}], [
        node("imgBg", rect("stretch", (0, 0)), [image("ui/cell", sliced=True, raycast=False)]),
        node("imgLight", rect("left", (200, 200), (110, 20), pivot=(0.5, 0.5)), [image("ui/light_rays", "#FFE9A8", raycast=False)]),
        node("imgIcon", rect("left", (100, 100), (60, 20)), [image("ui/icon_cash", raycast=False, preserve=True)]),
        node("txtReward", rect("left", (190, 56), (15, -66)), [text("+0", 40, INK, bold=True, wrap=False)]),
        node("txtDescribe", rect("top-left", (390, 100), (220, -20)), [text("", 38, INK, "MiddleLeft", bold=True)]),
        node("progress", rect("bottom-left", (380, 48), (220, 36)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("imgFill", rect("stretch", (-8, -8)), [image("ui/progress_fill", raycast=False, filled="Horizontal")]),
            node("txtProgress", rect("stretch", (0, 0)), [text("0/0", 32, "#FFFFFF", bold=True, wrap=False)]),
        ]),
        button("btnClaim", "按钮绿", (220, 100), (-30, 14), 10004, anchor="right", font=38),
        node("btnVideo", rect("right", (220, 80), (-30, -74)), [image("按钮蓝1", sliced=True), {"type": "Button"}], [
            node("ad", rect("left", (60, 46), (20, 4)), [image("ui/ad_mark", raycast=False)]),
            node("text", rect("stretch", (-100, -20), (28, 4)), [text("", 32, BLUE_INK, bold=True), label(10507)]),
        ]),
        node("goCompleted", rect("right", (160, 160), (-60, 0)), [image("ui/stamp_done", raycast=False)], active=False),
    ])
    total = node("total", rect("bottom", (880, 300), (0, 60)), [image("ui/cell", sliced=True, raycast=False)], [
        node("imgGiftOpen", rect("left", (200, 200), (30, 10)), [image("ui/gift_open", raycast=False)], active=False),
        node("btnReward", rect("left", (200, 200), (30, 10)), [image("ui/white", "#FFFFFF00"), {"type": "Button"}], [
            node("imgGlow", rect("center", (260, 260)), [image("ui/glow", "#FFE27A", raycast=False)], active=False),
            node("imgGiftClose", rect("stretch", (0, 0)), [image("ui/gift_closed", raycast=False)]),
        ]),
        node("goCompleted", rect("left", (160, 160), (50, 10)), [image("ui/stamp_done", raycast=False)], active=False),
        node("progress", rect("left", (400, 54), (250, 0)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("imgFill", rect("stretch", (-8, -8)), [image("ui/progress_fill", raycast=False, filled="Horizontal")]),
            node("txtProgress", rect("stretch", (0, 0)), [text("0/3", 34, "#FFFFFF", bold=True, wrap=False)]),
        ]),
        node("rewardIcon", rect("right", (80, 80), (-150, 0)), [image("ui/icon_diamond", raycast=False)]),
        node("txtReward", rect("right", (130, 70), (-20, 0)), [text("0", 44, INK, "MiddleLeft", bold=True, wrap=False)]),
    ])
    bg = panel("BG", (960, 1400), (0, -10), 10504, [
        node("btnClose", rect("top-right", (96, 96), (-10, -10)), [image("ui/btn_close"), {"type": "Button"}], active=False),
        node("timeLabel", rect("top", (400, 60), (-110, -140)), [text("", 36, INK, "MiddleRight", wrap=False), label(10530)]),
        node("txtTime", rect("top", (220, 60), (220, -140)), [text("00:00:00", 40, "#E0468C", "MiddleLeft", bold=True, wrap=False)]),
        node("list", rect("stretch", (-80, -560), (0, 70)), None, [
            node("content", rect("top-stretch", (0, 740), (0, 0)), None, [item]),
        ]),
        total,
    ])
    tree = node("TaskView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "TaskView"}], [
        node("backdrop", rect("stretch", (0, 0)), [image("ui/white", "#F7D9EC")]),
        bg,
    ])
    write("TaskView", tree)


def wheel():
    slots = []
    for i in range(8):
        slots.append(node(str(i), rect("center", (10, 10)), [{"type": "TurnTableItem"}], [
            node("iconFrame", rect("center", (120, 110), (0, 255))),
            node("txtNum", rect("center", (170, 56), (0, 170)), [text("0", 42, "#5A2A6E", bold=True, wrap=False)]),
        ], rotation=-45 * i))
        slots[-1]["children"][0]["children"] = [node("imgIcon", rect("center", (96, 96)), [image("ui/icon_cash", raycast=False)])]
    light_clip = lambda name, period: {"length": period, "loop": True, "curves": [
        {"path": "", "property": "alpha", "keys": [[0, 1], [period / 2, 0.35], [period, 1]]}]}
    arrow_clips = {
        "Arrow": {"length": 1.0, "loop": True, "curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, 0]]}]},
        "Arrow_yoyo": {"length": 0.25, "loop": True, "curves": [
            {"path": "", "property": "rotation", "keys": [[0, 0], [0.12, 14], [0.25, 0]]}]},
    }
    tree = node("TurnTableView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "TurnTableView"}], [
        node("dimmer", rect("stretch", (0, 0)), [image("ui/white", "#2A0F3CC8")]),
        node("BG", rect("center", (1000, 1500), (0, -20)), None, [
            node("title", rect("top", (640, 150), (0, -20)), [image("ui/panel_title", raycast=False)], [
                node("text", rect("stretch", (-170, -60), (0, 10)), [text("", 54, "#FFFFFF", bold=True, wrap=False, fit="On"), label(10505)]),
            ]),
            node("light", rect("center", (980, 980), (0, 20)), [image("ui/glow", "#FFD6F0", raycast=False), {
                "type": "Animator", "defaultState": "Eff_zhuanpan_light01",
                "clips": {"Eff_zhuanpan_light01": light_clip("Eff_zhuanpan_light01", 2.0),
                          "Eff_zhuanpan_light02": light_clip("Eff_zhuanpan_light02", 0.3)}}]),
            # The disc and its slots turn as one picture.
            node("board", rect("center", (800, 800), (0, 20)),
                 [image("ui/wheel_disc", raycast=False), {"type": "DrawCache", "ownSpace": True}], slots),
            node("rotateEff", rect("center", (10, 10), (0, 20)), [{
                "type": "ParticleEffect", "sprite": "ui/sparkle", "startColor": "#FFF6B0", "endColor": "#FFFFFF00",
                "duration": 4, "looping": True, "playOnAwake": False, "rate": 30, "maxParticles": 120, "lifetime": 0.8,
                "speedMin": 300, "speedMax": 520, "sizeStart": 40, "sizeEnd": 8, "spread": 360}], active=False),
            node("arrow", rect("center", (120, 180), (0, 460)), [image("ui/wheel_pointer", raycast=False), {
                "type": "Animator", "defaultState": "Arrow", "clips": arrow_clips}]),
            node("btnSpin", rect("center", (240, 240), (0, 20)), [image("ui/wheel_button"), {"type": "Button"}], [
                # The label stays on the pink disc (radius 80) inside the golden ring: longer words shrink.
                node("text", rect("center", (140, 64), (0, 4)), [text("", 46, "#FFFFFF", bold=True, wrap=False), label(10506)]),
                node("goVideo", rect("center", (72, 56), (0, -62)), [image("ui/ad_mark", raycast=False)], active=False),
            ]),
            node("lucky", rect("bottom", (760, 170), (0, 60)), None, [
                node("label", rect("top", (760, 64), (0, 0)), [text("", 42, "#FFFFFF", bold=True, wrap=False), label(10529)]),
                node("bar", rect("bottom", (640, 60), (-50, 20)), [image("ui/progress_back", raycast=False, sliced=True)], [
                    node("imgFill", rect("stretch", (-8, -8)), [image("ui/progress_fill", raycast=False, filled="Horizontal")]),
                ]),
                node("txtLucky", rect("bottom-right", (120, 60), (0, 20)), [text("0/5", 44, "#FFE27A", bold=True, wrap=False)]),
            ]),
        ]),
        node("ribbon", rect("top", (10, 10), (0, -120)), [{
            "type": "ParticleEffect", "sprite": "ui/sparkle", "startColor": "#FF7EB6", "endColor": "#FFC93C00",
            "duration": 0.5, "looping": False, "playOnAwake": False, "rate": 120, "burst": 40, "maxParticles": 160,
            "lifetime": 1.6, "speedMin": 200, "speedMax": 700, "angleMin": 200, "angleMax": 340, "sizeStart": 48,
            "sizeEnd": 20, "gravity": [0, -600], "spread": 300}]),
        node("btnBack", rect("top-left", (110, 110), (40, -230)), [image("ui/btn_back"), {"type": "Button"}]),
    ])
    # Lucky bar parts are bound as BG/lucky/imgFill: keep that path.
    lucky = tree["children"][1]["children"][-1]
    bar = lucky["children"][1]
    fill = bar["children"][0]
    lucky["children"].insert(1, node("imgFill", rect("bottom", (624, 44), (-50, 28)), fill["components"]))
    bar["children"] = []
    write("TurnTableView", tree)


def vip():
    row = node("rowTemplate", rect("top", (820, 92), (0, 0), pivot=(0.5, 1)), None, [
        node("bg", rect("stretch", (0, 0)), [image("ui/white", "#FFFFFF80", raycast=False)], active=False),
        node("icon", rect("left", (80, 80), (20, 0)), [image("ui/icon_cash", raycast=False)]),
        node("txt", rect("stretch", (-140, 0), (60, 0)), [text("", 36, INK, "MiddleLeft")]),
    ], active=False)

    def tier(name, pos, height, title_code, crown, button_name, sprite, ink, children, active=True):
        return node(name, rect("top", (920, height), pos), [image("ui/panel", sliced=True)], [
            node("crown", rect("top-left", (200, 150), (10, 40)), [image(crown, raycast=False)]),
            node("title", rect("top", (560, 90), (50, -36)), [text("", 54, "#9B3C8C", bold=True, wrap=False, fit="On"), label(title_code)]),
            node("rows", rect("top-stretch", (-80, 400), (0, -200)), None, [row]),
            node(button_name, rect("bottom-right", (300, 116), (-50, 50)), [image(sprite, sliced=True), {"type": "Button"}], [
                node("text", rect("stretch", (-40, -30), (0, 6)), [text("", 44, ink, bold=True)]),
                node("redDot", rect("top-right", (44, 44), (6, 6)), [image("ui/red_dot", raycast=False)], active=False),
            ]),
        ] + children, active=active)

    normal = tier("normal", (0, -230), 960, 10133, "ui/vip_crown", "btnNormal", "按钮绿", GREEN_INK, [
        node("timeLabel", rect("top", (360, 56), (-170, -130)), [text("", 34, INK, "MiddleRight", wrap=False), label(10530)]),
        node("txtTime", rect("top", (300, 56), (180, -130)), [text("0 Days 0 Hours", 36, "#E0468C", "MiddleLeft", bold=True, wrap=False)]),
        node("txtDescribe", rect("bottom", (800, 100), (0, 190)), [text("", 36, INK)]),
        node("progress", rect("bottom-left", (460, 54), (60, 80)), [image("ui/progress_back", raycast=False, sliced=True)], [
            node("imgFill", rect("stretch", (-8, -8)), [image("ui/progress_fill", raycast=False, filled="Horizontal")]),
            node("txtProgress", rect("stretch", (0, 0)), [text("0/20", 34, "#FFFFFF", bold=True, wrap=False)]),
        ]),
    ])
    super_ = tier("super", (0, -1220), 620, 10528, "ui/vip_border_super", "btnSuper", "ui/btn_purple", "#4B2A78", [
        node("txtDescribe", rect("bottom-left", (520, 100), (50, 60)), [text("", 34, INK, "MiddleLeft")], active=False),
        node("imgName", rect("top-right", (260, 90), (-40, -50)), [image("ui/white", "#FFFFFF00", raycast=False)]),
    ], active=False)
    tree = node("VipStoreView", rect("stretch", (0, 0)), [{"type": "Canvas"}, {"type": "VipStoreView"}], [
        node("backdrop", rect("stretch", (0, 0)), [image("ui/vip_backdrop")]),
        node("BG", rect("stretch", (0, 0)), None, [normal, super_]),
    ])
    write("VipStoreView", tree)


if __name__ == "__main__":
    judge()
    tasks()
    wheel()
    vip()
