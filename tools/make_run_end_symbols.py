#!/usr/bin/env python3
"""Writes assets/symbols/runend.json: the placeholder art of the screens of a run and of its
end (relive offer, boss-killed card, run-end missions, debrief with its boss icons, lottery wheel, pause
screen, all-cleared and final-weapon overlays), and the start-up logo and opening cinematic.

It shares the look of the menus (tools/make_ui_symbols.py, whose helpers it uses); edit this
script and run it again (python3 tools/make_run_end_symbols.py) rather than the JSON. Names
of children, frames and labels are what the screens' code reads: keep them.
"""
import make_ui_symbols as ui
from make_ui_symbols import text, panel, title_plate, child_button
from make_ui_symbols import INK, GOLD, GOLD_DARK, GOLD_LIGHT, RED, RED_DARK, GREY, GREY_DARK, PARCH, PARCH_DARK

MENU_DRAWINGS = set(ui.D)
D = ui.D   # the helpers put their button looks here
S = {}

# --- digits --------------------------------------------------------------------------------

# A digit clip: frame d + 1 shows the digit d.
for d in range(10):
    D[f"run.digit{d}"] = [text(str(d), -11, -20, 28, "#ffffff", width=22, bold=True)]
S["ui.Digit"] = {
    "frames": 10, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"run.digit{d}", "frames": [d + 1, d + 1]} for d in range(10)],
}

# --- relive offer --------------------------------------------------------------------------

DIGIT_W = 20
D["run.costPlate"] = [
    {"roundRect": [-90, -26, 180, 52, 14], "fill": "#3d8a2c", "line": "#173f10", "lineWidth": 3},
    {"roundRect": [-82, -21, 164, 12, 6], "fill": "#7fcf5f", "fillAlpha": 0.8},
]
D["run.costCoin"] = [
    {"circle": [0, 0, 13], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    {"circle": [-4, -4, 4], "fill": GOLD_LIGHT},
]


def digit_keys(i):
    """x of digit i on each frame n (n digits, centred right of the coin)."""
    return {str(n): {"x": 14 - n * DIGIT_W / 2 + i * DIGIT_W + DIGIT_W / 2} for n in range(i + 1, 7)}


# The price button: frame n is laid out for an n-digit price; children from the third on are
# the digits, most significant first.
S["ui.ReliveCostMC"] = {
    "frames": 6, "scripts": {"1": ["stop"]},
    "children": [
        {"draw": "run.costPlate"},
        {"draw": "run.costCoin", "x": -66},
    ] + [
        {"name": f"digit{i}", "symbol": "ui.Digit", "y": 0, "frames": [i + 1, 6], "keys": digit_keys(i)}
        for i in range(6)
    ],
}
D["run.reliveSheet"] = panel(190, 90, 420, 300) + title_plate(400, 74, "复活")
D["run.reliveAdFace"] = [text("观看广告复活", 210, 170, 22, INK, width=380)]
D["run.reliveGoldFace"] = [
    text("岩浆吞没了骑士！", 210, 140, 24, RED_DARK, width=380, bold=True),
    text("花费金币复活，从这里继续攀登。", 210, 186, 18, INK, width=380),
]
S["ui.ReliveInsideMC"] = {
    "frames": 2, "scripts": {"1": ["stop"]},
    "children": [
        {"draw": "run.reliveSheet"},
        {"draw": "run.reliveAdFace", "frames": [1, 1]},
        {"draw": "run.reliveGoldFace", "frames": [2, 2]},
        child_button("btnClose", "放弃", 230, 310, 130, 52, "red", size=22),
        child_button("btnConfirm", "复活", 440, 310, 130, 52, "green", size=22),
        {"name": "btnConfirmMC", "symbol": "ui.ReliveCostMC", "x": 400, "y": 258},
    ],
}
S["ui.PanelRelive"] = {
    "base": "PanelRelive", "frames": 13,
    "children": [
        {"draw": "ui.dim"},
        {"name": "inside", "symbol": "ui.ReliveInsideMC", "x": 160, "y": 96, "scaleX": 0.6, "scaleY": 0.6,
         "keys": {"8": {"x": -16, "y": -9.6, "scaleX": 1.04, "scaleY": 1.04}, "12": {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1}}},
    ],
}
# The face is drawn in stage coordinates; the intro grows it from the middle of the stage.

# --- bosses --------------------------------------------------------------------------------

# One colour and silhouette per boss of floors 1 to 10.
BOSSES = [
    ("#8b5a2b", "horns"), ("#7a3fb0", "eye"), ("#7b756d", "golem"), ("#c0392b", "dragon"),
    ("#2e8b57", "slime"), ("#1f6fb2", "ice"), ("#d4a017", "lion"), ("#5c0d12", "demon"),
    ("#3c3c3c", "knight"), ("#ff6f3c", "phoenix"),
]


def boss_face(color, shape, r=1.0):
    s = lambda v: v * r
    head = [{"circle": [0, 0, s(34)], "fill": color, "line": "#1b1410", "lineWidth": 2.5}]
    eyes = [{"circle": [s(-12), s(-4), s(6)], "fill": "#fff6c0"}, {"circle": [s(12), s(-4), s(6)], "fill": "#fff6c0"},
            {"circle": [s(-12), s(-4), s(2.5)], "fill": "#1b1410"}, {"circle": [s(12), s(-4), s(2.5)], "fill": "#1b1410"}]
    mouth = [{"rect": [s(-14), s(14), s(28), s(5)], "fill": "#1b1410"}]
    extra = {
        "horns": [{"polygon": [s(-28), s(-20), s(-40), s(-50), s(-14), s(-30)], "fill": "#f3e2b8", "line": "#1b1410", "lineWidth": 2},
                  {"polygon": [s(28), s(-20), s(40), s(-50), s(14), s(-30)], "fill": "#f3e2b8", "line": "#1b1410", "lineWidth": 2}],
        "eye": [{"circle": [0, s(-2), s(20)], "fill": "#ffffff", "line": "#1b1410", "lineWidth": 2},
                {"circle": [0, s(-2), s(9)], "fill": "#c0303a"}],
        "golem": [{"rect": [s(-34), s(-36), s(68), s(14)], "fill": "#5b5650", "line": "#1b1410", "lineWidth": 2}],
        "dragon": [{"polygon": [s(-10), s(-32), 0, s(-52), s(10), s(-32)], "fill": "#ffb347", "line": "#1b1410", "lineWidth": 2},
                   {"polygon": [s(20), s(10), s(46), s(16), s(20), s(22)], "fill": "#ff8a1c"}],
        "slime": [{"ellipse": [s(-40), s(18), s(80), s(20)], "fill": color, "line": "#1b1410", "lineWidth": 2}],
        "ice": [{"polygon": [s(-30), s(-24), s(-20), s(-48), s(-8), s(-30), 0, s(-54), s(8), s(-30), s(20), s(-48), s(30), s(-24)],
                 "fill": "#bfe8ff", "line": "#1b1410", "lineWidth": 2}],
        "lion": [{"circle": [0, 0, s(44)], "line": "#8a5a00", "lineWidth": s(10)}],
        "demon": [{"polygon": [s(-20), s(-30), s(-26), s(-56), s(-6), s(-34)], "fill": "#1b1410"},
                  {"polygon": [s(20), s(-30), s(26), s(-56), s(6), s(-34)], "fill": "#1b1410"}],
        "knight": [{"rect": [s(-30), s(-10), s(60), s(8)], "fill": "#1b1410"},
                   {"polygon": [0, s(-34), s(6), s(-60), s(-6), s(-60)], "fill": "#c0303a"}],
        "phoenix": [{"polygon": [s(-34), 0, s(-64), s(-30), s(-30), s(-18)], "fill": "#ffd34d", "line": "#1b1410", "lineWidth": 2},
                    {"polygon": [s(34), 0, s(64), s(-30), s(30), s(-18)], "fill": "#ffd34d", "line": "#1b1410", "lineWidth": 2}],
    }[shape]
    if shape == "eye":
        eyes = []
    return extra[:1] + head + extra[1:] + eyes + mouth


for k, (color, shape) in enumerate(BOSSES, start=1):
    D[f"run.boss{k}"] = boss_face(color, shape)
    D[f"run.bossSmall{k}"] = boss_face(color, shape, 0.6)

# Frame k shows boss k.
S["ui.BossPortraitMC"] = {
    "frames": 10, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"run.boss{k}", "frames": [k, k]} for k in range(1, 11)]
    + [{"draw": f"run.bossName{k}", "frames": [k, k]} for k in range(1, 11)],
}
for k in range(1, 11):
    D[f"run.bossName{k}"] = [text(f"第{k}层首领", -80, 58, 20, INK, width=160, bold=True)]

# --- boss-killed card ----------------------------------------------------------------------

UNLOCKED = {
    1: "金币袋会不时出现", 2: "炸弹会不时出现", 3: "药水栏已开启", 4: "宝箱怪会不时出现",
    5: "号角会不时出现", 6: "炸弹升到2级", 7: "号角升到2级", 8: "生命包升到2级",
    9: "号角升到3级", 10: "炸弹升到3级",
}
for k, t in UNLOCKED.items():
    D[f"run.unlocked{k}"] = [text("新内容", -130, -38, 18, RED_DARK, width=260, bold=True),
                             text(t, -130, -6, 22, INK, width=260, bold=True)]
S["ui.UnlockedMC"] = {
    "frames": 10, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"run.unlocked{k}", "frames": [k, k]} for k in UNLOCKED],
}
D["run.unlockPlate"] = [
    {"roundRect": [-140, -48, 280, 96, 12], "fill": "#fff4d6", "line": GOLD_DARK, "lineWidth": 2.5},
]
# Its second child is the clip of the unlocked content.
S["ui.UnlockContentHolder"] = {
    "base": "Sprite",
    "children": [{"draw": "run.unlockPlate"}, {"symbol": "ui.UnlockedMC"}],
}
D["run.cardSheet"] = panel(170, 40, 460, 400) + title_plate(400, 24, "击败首领！", 220)
S["ui.UnLockContentPanel"] = {
    "base": "UnLockContentPanelParent", "frames": 20,
    "children": [
        {"draw": "ui.dim"},
        {"draw": "run.cardSheet"},
        {"name": "killedBossMC", "symbol": "ui.BossPortraitMC", "x": 400, "y": 150, "alpha": 0, "scaleX": 0.3, "scaleY": 0.3,
         "keys": {"2": {"alpha": 0, "scaleX": 0.3, "scaleY": 0.3}, "8": {"alpha": 1, "scaleX": 1.15, "scaleY": 1.15},
                  "10": {"scaleX": 1, "scaleY": 1}}},
        {"name": "unlockContentMC", "symbol": "ui.UnlockContentHolder", "x": 400, "y": 300, "alpha": 0,
         "keys": {"11": {"alpha": 0, "y": 330}, "18": {"alpha": 1, "y": 296}, "20": {"y": 300}}},
        dict(child_button("continueGameBtn", "继续", 330, 368, 140, 52, "green", size=22), alpha=0.4,
             keys={"19": {"alpha": 0.4}, "20": {"alpha": 1}}),
    ],
}

# --- debrief -------------------------------------------------------------------------------

D["run.iconFrame"] = [{"roundRect": [-28, -28, 56, 56, 10], "fill": PARCH_DARK, "line": GOLD_DARK, "lineWidth": 2}]
D["run.iconLock"] = [
    {"roundRect": [-28, -28, 56, 56, 10], "fill": "#2b2b2b", "fillAlpha": 0.75},
    text("?", -14, -16, 26, "#bdbdbd", width=28, bold=True),
]
D["run.iconStar"] = [
    {"polygon": [0, -14, 4, -4, 14, -4, 6, 3, 9, 13, 0, 7, -9, 13, -6, 3, -14, -4, -4, -4],
     "fill": GOLD, "line": GOLD_DARK, "lineWidth": 1.5},
]
S["ui.BossIconMC"] = {
    "frames": 10, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"run.bossSmall{k}", "frames": [k, k], "scaleX": 0.7, "scaleY": 0.7} for k in range(1, 11)],
}
# Frame 1: not killed (covered); "showKilled" lifts the cover and pops a star; "killed" (10)
# rests on the killed picture.
S["ui.BibcockMC"] = {
    "base": "BibcockMC", "frames": 10,
    "labels": {"showKilled": 2, "killed": 10},
    "scripts": {"1": ["stop"], "10": ["stop"]},
    "children": [
        {"draw": "run.iconFrame"},
        {"name": "bossMC", "symbol": "ui.BossIconMC"},
        {"draw": "run.iconLock", "frames": [1, 8], "keys": {"2": {"alpha": 1}, "8": {"alpha": 0}}},
        {"draw": "run.iconStar", "x": 20, "y": 20, "frames": [4, 10], "scaleX": 0.2, "scaleY": 0.2,
         "keys": {"4": {"scaleX": 0.2, "scaleY": 0.2}, "8": {"scaleX": 1.4, "scaleY": 1.4}, "10": {"scaleX": 1, "scaleY": 1}}},
    ],
}
S["ui.BibcockRow"] = {
    "base": "Sprite",
    "children": [{"symbol": "ui.BibcockMC", "x": 36 + i * 66} for i in range(10)],
}
D["run.debriefSheet"] = panel(50, 40, 700, 400) + title_plate(400, 24, "本局成绩", 220) + [
    text("高度", 110, 110, 26, INK, bold=True),
    text("奖励", 110, 170, 26, INK, bold=True),
    {"roundRect": [230, 100, 300, 48, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
    {"roundRect": [230, 160, 300, 48, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
    {"circle": [256, 184, 13], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    text("击败的首领", 110, 236, 20, INK, bold=True),
]
S["ui.GameOverPanel"] = {
    "base": "GameOverPanelParent",
    "children": [
        {"draw": "ui.stoneWall"},
        {"draw": "run.debriefSheet"},
        {"name": "highDisTF", "x": 240, "y": 106, "text": "0m", "size": 28, "color": INK, "width": 280, "align": "right", "bold": True},
        {"name": "getCoinTF", "x": 280, "y": 166, "text": "0", "size": 28, "color": GOLD_DARK, "width": 240, "align": "right", "bold": True},
        {"name": "bibcockContainer", "symbol": "ui.BibcockRow", "x": 70, "y": 300},
        child_button("equipPropertyBtn", "继续", 320, 364, 160, 56, "green", size=26),
    ],
}

# --- lottery wheel -------------------------------------------------------------------------

import math

REWARDS = [0.1, 6, 0.3, 1, 1.1, 0.6, 2, 0.8, 0.9, 1, 0.2, 1.8, 1.3, 0.7, 1.6, 0.4, 2, 0.5]
WHEEL_R = 150


def sector_color(m):
    if m >= 6: return "#f2b81c"
    if m > 1: return "#4f9d3a"
    if m == 1: return "#3a78c2"
    return "#a0522d"


wheel = [{"circle": [0, 0, WHEEL_R + 10], "fill": "#4a2e17", "line": "#1b1410", "lineWidth": 3}]
for i, m in enumerate(REWARDS):
    # Sector i is centred straight up when the wheel turns by -20 * i degrees.
    a0, a1 = math.radians(-90 - 10 + 20 * i), math.radians(-90 + 10 + 20 * i)
    wheel.append({"polygon": [0, 0, round(WHEEL_R * math.cos(a0), 2), round(WHEEL_R * math.sin(a0), 2),
                              round(WHEEL_R * math.cos(a1), 2), round(WHEEL_R * math.sin(a1), 2)],
                  "fill": sector_color(m) if i % 2 == 0 else ui.PARCH, "line": "#1b1410", "lineWidth": 1.5})
D["run.wheel"] = wheel + [{"circle": [0, 0, 22], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 3}]
for i, m in enumerate(REWARDS):
    a = math.radians(-90 + 20 * i)
    label = f"x{m:g}"
    D[f"run.wheelLabel{i}"] = [text(label, -30, -11, 18, "#1b1410" if i % 2 else "#ffffff", width=60, bold=True)]
D["run.wheelPointer"] = [{"polygon": [-16, -8, 16, -8, 0, 26], "fill": RED, "line": RED_DARK, "lineWidth": 2.5}]
S["ui.LotteryWheel"] = {
    "base": "Sprite",
    "children": [{"draw": "run.wheel"}] + [
        {"draw": f"run.wheelLabel{i}", "x": round(112 * math.cos(math.radians(-90 + 20 * i)), 2),
         "y": round(112 * math.sin(math.radians(-90 + 20 * i)), 2), "rotation": 20 * i}
        for i in range(18)
    ],
}
D["run.lotterySheet"] = panel(-330, -215, 660, 430) + title_plate(0, -231, "幸运转盘", 200) + [
    {"roundRect": [70, -110, 230, 54, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
    text("转动转盘，翻倍你的奖励！", 50, -170, 18, INK, width=270),
]
D["run.lotteryDim"] = [{"rect": [-420, -260, 840, 520], "fill": "#000000", "fillAlpha": 0.5}]
for n, (caption, kind) in enumerate([("抽奖", "gold"), ("转动中", "grey"), ("再抽一次", "gold"), ("已结束", "grey")], start=1):
    fill, dark = (GOLD, GOLD_DARK) if kind == "gold" else (GREY, GREY_DARK)
    D[f"run.spin{n}"] = [
        {"roundRect": [-80, -30, 160, 60, 14], "fill": fill, "line": dark, "lineWidth": 3},
        {"roundRect": [-72, -25, 144, 14, 7], "fill": "#ffffff", "fillAlpha": 0.35},
        text(caption, -80, -15, 24, INK if kind == "gold" else "#e8e8e8", width=160, bold=True),
    ]
S["ui.LotteryBtnMC"] = {
    "frames": 4, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"run.spin{n}", "frames": [n, n]} for n in range(1, 5)],
}
D["run.bigCoin"] = [
    {"circle": [0, 0, 40], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 4},
    {"circle": [0, 0, 26], "line": GOLD_DARK, "lineWidth": 3},
    {"circle": [-12, -12, 11], "fill": GOLD_LIGHT},
]
S["ui.LotteryCoin"] = {"base": "Sprite", "children": [{"draw": "run.bigCoin"}]}
S["ui.PanelLottery"] = {
    "base": "PanelLotteryParent", "frames": 18,
    "children": [
        {"draw": "run.lotteryDim"},
        {"draw": "run.lotterySheet"},
        {"name": "wheel", "symbol": "ui.LotteryWheel", "x": -140, "y": 20,
         "keys": {str(f): {"rotation": -20 * (f - 1)} for f in range(1, 19)}},
        {"draw": "run.wheelPointer", "x": -140, "y": -150},
        {"name": "coinUi", "symbol": "ui.LotteryCoin", "x": 98, "y": -83, "scaleX": 0.45, "scaleY": 0.45},
        {"name": "goldTF", "x": 120, "y": -100, "text": "0", "size": 28, "color": GOLD_DARK, "width": 170, "align": "right", "bold": True},
        {"name": "btnMC", "symbol": "ui.LotteryBtnMC", "x": 185, "y": 10},
        child_button("btnClose", "领取", 110, 100, 150, 52, "green", size=22),
    ],
}
D["run.resultX"] = [text("x", -16, -22, 34, "#ffe34d", width=32, bold=True)]
D["run.resultPoint"] = [{"circle": [0, 10, 4], "fill": "#ffe34d"}]
# Frame 1: "x" and one digit (child 1); frame 2: "x", a digit (child 1), a point, a digit (child 3).
S["ui.LotteryResultMC"] = {
    "frames": 2, "scripts": {"1": ["stop"]},
    "children": [
        {"draw": "run.resultX", "x": -14, "keys": {"1": {"x": -14}, "2": {"x": -30}}},
        {"symbol": "ui.Digit", "x": 10, "keys": {"1": {"x": 10}, "2": {"x": -6}}},
        {"draw": "run.resultPoint", "x": 10, "frames": [2, 2]},
        {"symbol": "ui.Digit", "x": 26, "frames": [2, 2]},
    ],
}

# --- pause screen --------------------------------------------------------------------------

D["run.pauseSheet"] = panel(170, 50, 460, 380) + title_plate(400, 34, "暂停") + [
    text("当前任务", 200, 90, 20, INK, width=400, bold=True),
]
# One inner mission row per chosen slot, hidden until the pause screen fills it.
S["ui.PauseMissionItemContainer"] = {"base": "Sprite", "children": [
    {"symbol": "ui.TaskUpgradeItem", "y": i * 74, "scaleX": 0.8, "scaleY": 0.8, "visible": False} for i in range(3)]}
S["ui.PausePanel"] = {
    "base": "PausePanelParent",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "run.pauseSheet"},
        {"name": "missionItemContainer", "symbol": "ui.PauseMissionItemContainer", "x": 204, "y": 118},
        child_button("restartBtn", "重来", 200, 360, 120, 50, "blue", size=22),
        child_button("continueBtn", "继续", 340, 360, 120, 50, "green", size=22),
        child_button("homeBtn", "主页", 480, 360, 120, 50, "wood", size=22),
    ],
}

# --- run-end missions ---------------------------------------------------------------------

D["run.missionSheet"] = panel(140, 30, 520, 390) + title_plate(400, 14, "任务完成")
# The rows (ui.MissionItem, 490 by 84) are made by the code, 86 apart from y 86, at x 155.
S["ui.GameOverMissionPanel"] = {
    "base": "GameOverMissionPanelParent",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "run.missionSheet"},
        {"name": "goldMC", "symbol": "ui.GoldMC", "x": 620, "y": 12},
        child_button("continueBtn", "继续", 330, 352, 140, 52, "green", size=22),
    ],
}

# --- overlays ------------------------------------------------------------------------------

D["run.clearedBanner"] = [
    {"roundRect": [-220, -60, 440, 120, 24], "fill": RED, "line": RED_DARK, "lineWidth": 4},
    {"roundRect": [-206, -52, 412, 20, 10], "fill": "#f08a80"},
    text("全部通关！", -220, -34, 44, "#fff6e0", width=440, bold=True),
]
D["run.clearedText"] = [text("你击败了塔中所有首领，无尽模式开启！", -300, -12, 22, "#fff6e0", width=600, bold=True)]
S["ui.AllClearedUI"] = {
    "base": "AllClearedUI", "frames": 80,
    "children": [
        {"draw": "ui.dim", "alpha": 0, "keys": {"10": {"alpha": 1}}},
        {"draw": "run.clearedBanner", "x": 400, "y": 200, "scaleX": 0.1, "scaleY": 0.1,
         "keys": {"12": {"scaleX": 1.2, "scaleY": 1.2}, "18": {"scaleX": 1, "scaleY": 1}}},
        {"draw": "run.clearedText", "x": 400, "y": 300, "frames": [20, 80], "alpha": 0, "keys": {"30": {"alpha": 1}}},
    ],
}
D["run.finalSword"] = [
    {"polygon": [-8, -120, 8, -120, 10, 60, 0, 80, -10, 60], "fill": "#e8f6ff", "line": "#2c3038", "lineWidth": 2.5},
    {"rect": [-40, 60, 80, 12], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    {"rect": [-6, 72, 12, 40], "fill": "#8a5a32", "line": "#4a2e17", "lineWidth": 2},
]
D["run.finalGlow"] = [{"circle": [0, 0, 130], "fill": "#ffe34d", "fillAlpha": 0.35}]
S["ui.FinalWeaponMC"] = {
    "base": "FinalWeaponMC", "frames": 101,
    "children": [
        {"draw": "run.finalGlow", "scaleX": 0.2, "scaleY": 0.2, "keys": {"40": {"scaleX": 1.2, "scaleY": 1.2}, "101": {"scaleX": 1, "scaleY": 1}}},
        {"draw": "run.finalSword", "scaleX": 0.1, "scaleY": 0.1, "rotation": -90,
         "keys": {"40": {"scaleX": 1, "scaleY": 1, "rotation": 0}, "101": {"rotation": 0}}},
    ],
}
D["run.finalTitle"] = [text("终极武器已激活！", 0, 40, 34, "#ffe68a", width=800, bold=True)]
# Its third child is the weapon's animation.
S["ui.ActivateFinalWeaponUI"] = {
    "base": "ActivateFinalWeaponUI",
    "children": [{"draw": "ui.dim"}, {"draw": "run.finalTitle"}, {"symbol": "ui.FinalWeaponMC", "x": 400, "y": 260}],
}

# --- start-up logo and opening cinematic ----------------------------------------------------

NIGHT, NIGHT_DEEP = "#1b2440", "#0c1022"
D["run.logoBack"] = [{"rect": [0, 0, 800, 480], "fill": "#101014"}]
D["run.logoMark"] = [
    {"polygon": [0, -70, 58, -44, 50, 30, 0, 70, -50, 30, -58, -44], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 4},
    {"polygon": [0, -52, 40, -34, 34, 22, 0, 50, -34, 22, -40, -34], "fill": "#7a1f24"},
    {"polygon": [-6, -40, 6, -40, 7, 26, 0, 36, -7, 26], "fill": "#e8f6ff", "line": "#2c3038", "lineWidth": 1.5},
    {"rect": [-22, 14, 44, 7], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 1.5},
]
D["run.logoName"] = [text("PELLWICK", -200, 0, 34, "#f3e3b0", width=400, bold=True),
                     text("游 戏 工 作 室", -200, 44, 18, "#a89a78", width=400)]
# 66 frames at 15 per second; the last frame is the resting one the shell may wait on.
S["ui.LogoMC"] = {
    "base": "LogoMC", "frames": 66,
    "children": [
        {"draw": "run.logoBack"},
        {"draw": "run.logoMark", "x": 400, "y": 190, "alpha": 0, "scaleX": 0.6, "scaleY": 0.6,
         "keys": {"20": {"alpha": 1, "scaleX": 1.05, "scaleY": 1.05}, "26": {"scaleX": 1, "scaleY": 1}}},
        {"draw": "run.logoName", "x": 400, "y": 290, "alpha": 0, "frames": [16, 66], "keys": {"34": {"alpha": 1}}},
    ],
}

# Four scenes of 116 frames (about 8 seconds each at 15 per second), each fading in over the
# one before, with a line of story under them.
D["run.cineSky"] = [
    {"rect": [0, 0, 800, 480], "fill": NIGHT_DEEP},
    {"rect": [0, 240, 800, 240], "fill": NIGHT},
    {"circle": [650, 90, 40], "fill": "#f4ecc8"}, {"circle": [636, 80, 40], "fill": NIGHT_DEEP},
] + [{"circle": [x, y, 2], "fill": "#f4ecc8", "fillAlpha": 0.8}
     for x, y in [(80, 60), (170, 120), (260, 40), (340, 100), (480, 50), (540, 140), (720, 180), (760, 40)]]
D["run.cineTower"] = [
    {"polygon": [-90, 0, -70, -330, 70, -330, 90, 0], "fill": "#3a3440", "line": "#15121a", "lineWidth": 3},
    {"rect": [-86, -360, 172, 34], "fill": "#4a4252", "line": "#15121a", "lineWidth": 3},
] + [{"rect": [x, -360 - 22, 24, 22], "fill": "#4a4252", "line": "#15121a", "lineWidth": 3} for x in (-86, -38, 14, 62)] + [
    {"roundRect": [-10, -300 + i * 70, 20, 34, 10], "fill": "#ffcf5a", "fillAlpha": 0.85} for i in range(4)]
D["run.cineVolcano"] = [
    {"polygon": [0, 480, 180, 330, 620, 330, 800, 480], "fill": "#2a1c18", "line": "#120a08", "lineWidth": 3},
    {"polygon": [300, 336, 340, 330, 460, 330, 500, 336, 400, 350], "fill": "#ff6a1c"},
]
D["run.cineShaft"] = [
    {"rect": [0, 0, 800, 480], "fill": "#3e3a36"},
    {"rect": [150, 0, 500, 480], "fill": "#5b5650"},
] + [{"rect": [150 + (i % 2) * 60, j * 60, 120, 60], "line": "#3e3a36", "lineWidth": 2}
     for j in range(8) for i in range(0, 8, 2)]
D["run.cineLava"] = [
    {"rect": [150, 0, 500, 300], "fill": "#ff6a1c"},
    {"rect": [150, 0, 500, 26], "fill": "#ffd23a"},
    {"path": [["M", 150, 0], ["Q", 210, -22, 270, 0], ["Q", 330, -18, 390, 0], ["Q", 450, -22, 510, 0], ["Q", 570, -18, 650, 0]],
     "fill": "#ffd23a"},
]
D["run.cineLauncher"] = [
    {"rect": [0, 400, 800, 80], "fill": "#2e2a26"},
    {"roundRect": [-60, -20, 120, 40, 8], "fill": "#7b756d", "line": "#2c3038", "lineWidth": 3},
    {"polygon": [-40, -20, -24, -70, 24, -70, 40, -20], "fill": "#8a5a32", "line": "#4a2e17", "lineWidth": 3},
]
D["run.cineRays"] = [{"polygon": [0, 0, x - 40, -480, x + 40, -480], "fill": "#ffe34d", "fillAlpha": 0.18}
                     for x in (-300, -100, 100, 300)]
D["run.cineBand"] = [{"rect": [0, 392, 800, 88], "fill": "#000000", "fillAlpha": 0.6}]
STORY = [
    "火山之上，瓦恩霍尔特之塔高耸入云。",
    "火山苏醒了，岩浆正顺着高塔向上涌来。",
    "塔里的首领囚禁着公主们。一位骑士来到塔底。",
    "冲上去！击碎怪物，打败首领，救出公主！",
]
for i, line in enumerate(STORY):
    D[f"run.cineLine{i + 1}"] = [text(line, 40, 418, 24, "#fff6e0", width=720, bold=True)]
SCENE = 116


def scene(i, children):
    """The children of scene i (0 to 3): shown from its first frame to the end, fading in."""
    first, last = 1 + i * SCENE, 464
    out = []
    for c in children:
        c = dict(c)
        c["frames"] = [first, last]
        if i > 0:
            keys = {str(k): dict(v) for k, v in c.get("keys", {}).items()}
            keys.setdefault(str(first + 12), {})["alpha"] = c.get("alpha", 1)
            c["alpha"] = 0
            c["keys"] = keys
        out.append(c)
    return out


S["ui.CinematicsUI"] = {
    "base": "CinematicsUI", "frames": 464,
    "children":
        scene(0, [{"draw": "run.cineSky"}, {"draw": "run.cineVolcano"},
                  {"draw": "run.cineTower", "x": 400, "y": 340, "scaleX": 0.8, "scaleY": 0.8, "keys": {"116": {"scaleX": 1, "scaleY": 1}}}])
        + scene(1, [{"draw": "run.cineShaft"},
                    {"draw": "run.cineLava", "y": 480, "keys": {"232": {"y": 250}}}])
        + scene(2, [{"draw": "run.cineShaft"}, {"draw": "run.cineLauncher", "x": 400, "y": 380},
                    {"draw": "ui.knight", "x": 400, "y": 290, "keys": {"300": {"y": 290}, "348": {"y": 270}}},
                    {"draw": "run.cineLava", "y": 470, "keys": {"348": {"y": 440}}}])
        + scene(3, [{"draw": "run.cineSky"},
                    {"draw": "run.cineRays", "x": 400, "y": 480},
                    {"draw": "ui.knight", "x": 400, "y": 520, "scaleX": 1.3, "scaleY": 1.3,
                     "keys": {"400": {"y": 240}, "464": {"y": 150, "scaleX": 1, "scaleY": 1}}}])
        + [{"draw": "run.cineBand"}]
        + [{"draw": f"run.cineLine{i + 1}", "frames": [1 + i * SCENE, min(464, (i + 1) * SCENE)], "alpha": 0,
            "keys": {str(1 + i * SCENE + 15): {"alpha": 1}}} for i in range(4)],
}

if __name__ == "__main__":
    ui.write("runend.json",
             "The placeholder art of the run's screens and its end, written by tools/make_run_end_symbols.py: edit the script, not this file.",
             {k: v for k, v in D.items() if k not in MENU_DRAWINGS}, S)
