#!/usr/bin/env python3
"""Writes assets/symbols/ui.json: the placeholder art of the menus (title, preparation,
settings, achievements, dialogs, hearts, daily reward, help, about).

The art is generated so that every button, panel and caption shares one look; edit this
script and run it again (python3 tools/make_ui_symbols.py) rather than the JSON. Names of
children, frames and labels are what the screens' code reads: keep them.
"""
import json
import os

D = {}   # drawings
S = {}   # symbols

WOOD, WOOD_DARK, WOOD_LIGHT = "#8a5a32", "#4a2e17", "#b07a48"
PARCH, PARCH_DARK, INK = "#f3e2b8", "#d9c08a", "#3b2a1a"
STONE, STONE_DARK, STONE_LIGHT = "#5b5650", "#2e2b28", "#7b756d"
GOLD, GOLD_DARK, GOLD_LIGHT = "#f2b81c", "#6b4a06", "#ffe68a"
RED, RED_DARK = "#d8453a", "#5c0d12"
GREEN, GREEN_DARK, GREEN_LIGHT = "#4f9d3a", "#1f4a14", "#7fcf5f"
BLUE, BLUE_DARK, BLUE_LIGHT = "#3a78c2", "#15335c", "#74a9e6"
GREY, GREY_DARK = "#8c8c8c", "#3c3c3c"


def text(t, x, y, size=18, color=INK, width=None, align=None, bold=False, height=None, wrap=False):
    p = {"text": t, "x": x, "y": y, "size": size, "color": color}
    if width is not None:
        p["width"] = width
        p["align"] = align or "center"
    if height is not None:
        p["height"] = height
    if bold:
        p["bold"] = True
    if wrap:
        p["wrap"] = True
    return p


def panel(x, y, w, h):
    """A wooden frame with a parchment inside."""
    return [
        {"roundRect": [x + 4, y + 6, w, h, 18], "fill": "#000000", "fillAlpha": 0.35},
        {"roundRect": [x, y, w, h, 18], "fill": WOOD, "line": WOOD_DARK, "lineWidth": 3},
        {"roundRect": [x + 6, y + 4, w - 12, 8, 4], "fill": WOOD_LIGHT},
        {"roundRect": [x + 14, y + 14, w - 28, h - 28, 10], "fill": PARCH, "line": PARCH_DARK, "lineWidth": 2},
    ]


def dim():
    return [{"rect": [0, 0, 800, 480], "fill": "#000000", "fillAlpha": 0.55}]


def title_plate(cx, y, caption, w=180):
    return [
        {"roundRect": [cx - w / 2, y, w, 40, 10], "fill": RED, "line": RED_DARK, "lineWidth": 3},
        {"rect": [cx - w / 2 + 8, y + 5, w - 16, 4], "fill": "#f08a80"},
        text(caption, cx - w / 2, y + 6, 24, "#fff6e0", width=w, bold=True),
    ]


def button(name, caption, w, h, fill, dark, light, size=20, color="#ffffff"):
    """Up, over and down looks of a button drawn at (0, 0); returns the inline button."""
    r = min(12, h / 3)
    base = f"ui.btn.{name}"
    def look(body, top, dy, shadow):
        return [
            {"roundRect": [2, 5, w, h, r], "fill": "#000000", "fillAlpha": shadow},
            {"roundRect": [0, dy, w, h, r], "fill": body, "line": dark, "lineWidth": 2.5},
            {"roundRect": [6, dy + 4, w - 12, h * 0.28, r / 2], "fill": top, "fillAlpha": 0.8},
            text(caption, 0, dy + (h - size * 1.35) / 2, size, color, width=w, bold=True),
        ]
    D[base + ".up"] = look(fill, light, 0, 0.35)
    D[base + ".over"] = look(light, "#ffffff", -1, 0.4)
    D[base + ".down"] = look(dark, fill, 3, 0.15)
    return {"up": base + ".up", "over": base + ".over", "down": base + ".down"}


def child_button(name, caption, x, y, w, h, kind="wood", size=20):
    colors = {
        "wood": (WOOD, WOOD_DARK, WOOD_LIGHT),
        "green": (GREEN, GREEN_DARK, GREEN_LIGHT),
        "blue": (BLUE, BLUE_DARK, BLUE_LIGHT),
        "red": (RED, RED_DARK, "#f08a80"),
        "gold": (GOLD, GOLD_DARK, GOLD_LIGHT),
    }[kind]
    color = INK if kind == "gold" else "#ffffff"
    look = f"{caption}.{kind}.{w}x{h}"  # one look per caption, colour and size, shared by equal buttons
    return {"name": name, "x": x, "y": y, "button": button(look, caption, w, h, *colors, size=size, color=color)}


# --- shared pieces -----------------------------------------------------------------------

D["ui.coin"] = [
    {"circle": [0, 0, 13], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    {"circle": [0, 0, 8], "line": GOLD_DARK, "lineWidth": 1.5},
    {"circle": [-4, -4, 4], "fill": GOLD_LIGHT},
]
D["ui.heart"] = [
    {"path": [["M", 0, 12], ["C", -20, -2, -13, -18, 0, -8], ["C", 13, -18, 20, -2, 0, 12], ["Z"]],
     "fill": "#e8333c", "line": RED_DARK, "lineWidth": 2},
    {"ellipse": [-10, -10, 7, 5], "fill": "#ff9aa0"},
]
D["ui.stoneWall"] = [{"rect": [0, 0, 800, 480], "fill": STONE_DARK}] + [
    {"rect": [(c * 100 + (50 if r % 2 else 0)) - 50, r * 48, 96, 44], "fill": STONE if (r + c) % 3 else "#534e48",
     "line": "#24211f", "lineWidth": 2}
    for r in range(10) for c in range(10)
] + [
    {"rect": [0, 0, 800, 480], "fill": "#120c08", "fillAlpha": 0.25},
]
D["ui.torch"] = [
    {"rect": [-4, 0, 8, 34], "fill": WOOD_DARK},
    {"polygon": [0, -30, 12, -6, 6, 4, -6, 4, -12, -6], "fill": "#ff8a1c", "line": "#7a2a05", "lineWidth": 2},
    {"polygon": [0, -18, 6, -4, -6, -4], "fill": "#ffe34d"},
]
D["ui.knight"] = [
    {"polygon": [-30, 40, -18, -10, 18, -10, 30, 40], "fill": "#c0303a", "line": RED_DARK, "lineWidth": 2},
    {"roundRect": [-20, -20, 40, 56, 10], "fill": "#c9ced6", "line": "#2c3038", "lineWidth": 2.5},
    {"rect": [-16, -14, 32, 8], "fill": "#eef1f5"},
    {"circle": [0, -40, 22], "fill": "#c9ced6", "line": "#2c3038", "lineWidth": 2.5},
    {"rect": [-14, -44, 28, 6], "fill": "#2c3038"},
    {"path": [["M", 0, -62], ["Q", 26, -78, 30, -50], ["Q", 16, -64, 0, -58], ["Z"]], "fill": "#e0343c", "line": RED_DARK, "lineWidth": 2},
    {"polygon": [28, 20, 34, 20, 36, -60, 30, -66, 26, -60], "fill": "#eef1f5", "line": "#2c3038", "lineWidth": 2},
    {"rect": [20, 16, 22, 6], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 1.5},
    {"rect": [-16, 36, 12, 18], "fill": "#8f96a0", "line": "#2c3038", "lineWidth": 2},
    {"rect": [4, 36, 12, 18], "fill": "#8f96a0", "line": "#2c3038", "lineWidth": 2},
]

# Gold counter: a coin and the gold.
D["ui.goldBack"] = [
    {"roundRect": [0, 0, 170, 40, 20], "fill": "#2a1d14", "fillAlpha": 0.85, "line": GOLD_DARK, "lineWidth": 2},
]
S["ui.GoldMC"] = {
    "base": "GoldMCParent",
    "children": [
        {"draw": "ui.goldBack"},
        {"draw": "ui.coin", "x": 22, "y": 20},
        {"name": "goldTF", "x": 42, "y": 7, "text": "0", "size": 20, "color": "#ffe68a", "width": 118, "align": "right", "bold": True},
    ],
}

# Hearts display: hearts "/" maximum, the countdown and the add button.
D["ui.powerBack"] = [
    {"roundRect": [0, 0, 230, 40, 20], "fill": "#2a1d14", "fillAlpha": 0.85, "line": RED_DARK, "lineWidth": 2},
]
S["ui.PhysicalPowerUI"] = {
    "base": "PhysicalPowerUI",
    "children": [
        {"draw": "ui.powerBack"},
        {"draw": "ui.heart", "x": 22, "y": 21},
        {"name": "curPhysicalPowerTF", "x": 40, "y": 8, "text": "5/5", "size": 20, "color": "#ffffff", "width": 60, "align": "left", "bold": True},
        {"name": "nxtPhysicalTimerTF", "x": 100, "y": 8, "text": "MAX", "size": 20, "color": "#ffd0d0", "width": 80, "align": "center"},
        {"name": "physicalPowerBtn", "x": 188, "y": 3, "button": button("addHearts", "+", 34, 34, GREEN, GREEN_DARK, GREEN_LIGHT, size=24)},
    ],
}

# The tutorial hand: a pointing glove that bobs.
D["ui.hand"] = [
    {"roundRect": [-14, 0, 28, 34, 10], "fill": "#ffffff", "line": "#333333", "lineWidth": 2.5},
    {"roundRect": [-6, -30, 12, 36, 6], "fill": "#ffffff", "line": "#333333", "lineWidth": 2.5},
    {"rect": [-14, 30, 28, 10], "fill": "#e8333c", "line": "#333333", "lineWidth": 2},
]
S["ui.HandClickMC"] = {
    "frames": 30,
    "children": [{"draw": "ui.hand", "keys": {"15": {"y": 14, "scaleX": 0.92, "scaleY": 0.92}, "30": {"y": 0, "scaleX": 1, "scaleY": 1}}}],
}

# --- title screen ------------------------------------------------------------------------

D["ui.homeBack"] = [
    {"rect": [0, 0, 800, 480], "fill": "#1b2540"},
    {"circle": [640, 90, 46], "fill": "#f7f1d0"},
    {"circle": [660, 80, 40], "fill": "#1b2540"},
    {"polygon": [250, 480, 290, 120, 510, 120, 550, 480], "fill": STONE, "line": STONE_DARK, "lineWidth": 3},
    {"polygon": [270, 120, 270, 90, 300, 90, 300, 104, 330, 104, 330, 90, 360, 90, 360, 104, 390, 104, 390, 90,
                 420, 90, 420, 104, 450, 104, 450, 90, 480, 90, 480, 104, 530, 104, 530, 120],
     "fill": STONE_LIGHT, "line": STONE_DARK, "lineWidth": 3},
    {"roundRect": [376, 150, 48, 70, 24], "fill": "#ffb347", "line": STONE_DARK, "lineWidth": 3},
    {"rect": [0, 420, 800, 60], "fill": "#c8461c"},
    {"path": [["M", 0, 420], ["Q", 60, 396, 120, 420], ["Q", 180, 400, 240, 420], ["Q", 300, 396, 360, 420],
              ["Q", 420, 400, 480, 420], ["Q", 540, 396, 600, 420], ["Q", 660, 400, 720, 420], ["Q", 760, 404, 800, 420],
              ["L", 800, 480], ["L", 0, 480], ["Z"]], "fill": "#ff8a1c"},
    text("瓦恩霍尔特", 0, 22, 56, "#3b1a08", width=800, bold=True),
    text("瓦恩霍尔特", 0, 18, 56, "#ffd23f", width=800, bold=True),
    text("骑士登塔", 0, 96, 22, "#ffe9b0", width=800),
]
S["ui.BtnInfinite"] = {
    "base": "StateButton",
    "states": button("infinite", "无尽模式", 220, 64, RED, RED_DARK, "#f08a80", size=28),
}
S["ui.HomePanel"] = {
    "base": "HomePanelParent",
    "children": [
        {"draw": "ui.homeBack"},
        {"draw": "ui.knight", "x": 150, "y": 330, "scaleX": 1.2, "scaleY": 1.2},
        {"draw": "ui.torch", "x": 250, "y": 250}, {"draw": "ui.torch", "x": 550, "y": 250},
        child_button("startGameBtn", "开始游戏", 290, 250, 220, 64, "green", size=28),
        child_button("settingBtn", "设置", 130, 400, 110, 46),
        child_button("achievementBtn", "成就", 270, 400, 110, 46),
        child_button("helpBtn", "帮助", 420, 400, 110, 46),
        child_button("aboutBtn", "关于", 560, 400, 110, 46),
        {"name": "goldMC", "symbol": "ui.GoldMC", "x": 16, "y": 14},
        {"name": "physicalPower", "symbol": "ui.PhysicalPowerUI", "x": 554, "y": 14},
    ],
}
S["ui.AboutPanel"] = {
    "base": "AboutPanel",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.aboutSheet"},
    ],
}
D["ui.dim"] = dim()
D["ui.aboutSheet"] = panel(180, 70, 440, 340) + title_plate(400, 56, "关于") + [
    text("瓦恩霍尔特", 200, 120, 30, INK, width=400, bold=True),
    text("版本 0.1", 200, 164, 18, "#6a4a2a", width=400),
    text("骑士乘火箭冲上高塔，俯冲击碎怪物获得速度，甩开下方的岩浆。", 220, 200, 18, INK, width=360, wrap=True),
    text("本游戏的美术为占位图形。", 200, 290, 16, "#6a4a2a", width=400),
    text("点击任意处关闭", 200, 360, 16, "#8a6a3a", width=400),
]

# --- preparation screen ------------------------------------------------------------------

def tab(name, caption):
    D[f"ui.tab.{name}.off"] = [
        {"roundRect": [0, 6, 120, 44, 10], "fill": WOOD_DARK, "line": "#24160a", "lineWidth": 2},
        text(caption, 0, 16, 20, "#d9c08a", width=120),
    ]
    D[f"ui.tab.{name}.on"] = [
        {"roundRect": [0, 0, 120, 52, 10], "fill": PARCH, "line": WOOD_DARK, "lineWidth": 2.5},
        {"rect": [3, 40, 114, 14], "fill": PARCH},
        text(caption, 0, 12, 22, INK, width=120, bold=True),
    ]
    S[f"ui.{name}"] = {
        "frames": 2, "labels": {"selected": 2}, "scripts": {"1": ["stop"], "2": ["stop"]},
        "children": [{"draw": f"ui.tab.{name}.off", "frames": [1, 1]}, {"draw": f"ui.tab.{name}.on", "frames": [2, 2]}],
    }

tab("BtnEquipmentMC", "装备")
tab("BtnPropertyMC", "属性")
tab("BtnTaskMC", "任务")
D["ui.detailBack"] = [{"rect": [0, 0, 800, 480], "fill": "#2e2b28"}] + [
    {"rect": [0, 0, 800, 66], "fill": "#1f1a16"},
    {"rect": [0, 64, 800, 3], "fill": GOLD_DARK},
    {"roundRect": [16, 122, 520, 344, 12], "fill": PARCH, "line": WOOD_DARK, "lineWidth": 3},
    {"roundRect": [552, 80, 232, 300, 14], "fill": "#3e3a36", "line": STONE_DARK, "lineWidth": 3},
    {"ellipse": [600, 330, 136, 26], "fill": "#24211f"},
]
S["ui.DetailPanel"] = {
    "base": "DetailPanelParent",
    "children": [
        {"draw": "ui.detailBack"},
        {"name": "bt_equipment", "symbol": "ui.BtnEquipmentMC", "x": 30, "y": 72},
        {"name": "bt_property", "symbol": "ui.BtnPropertyMC", "x": 156, "y": 72},
        {"name": "bt_task", "symbol": "ui.BtnTaskMC", "x": 282, "y": 72},
        child_button("homeBtn", "返回", 16, 10, 96, 44),
        child_button("settingBtn", "设置", 124, 10, 96, 44),
        {"name": "goldMC", "symbol": "ui.GoldMC", "x": 330, "y": 12},
        {"name": "physicalPower", "symbol": "ui.PhysicalPowerUI", "x": 554, "y": 12},
        {"name": "characterMC", "symbol": "ui.CharacterMC", "x": 668, "y": 250},
        child_button("startGameBtn", "出发", 578, 396, 180, 64, "green", size=30),
    ],
}

# --- preparation tabs: upgrade rows, potion row, tab contents ------------------------------

# Seven looks of gear, one per level: each level its own metal and more ornament, so a buy
# shows at a glance. (body, edge, shine)
METALS = [("#8a6d52", "#3e2c1c", "#b08f70"),   # 0 worn leather and wood
          ("#a86a3a", "#4a2a10", "#e0a070"),   # 1 bronze
          ("#8f9aa6", "#2e343c", "#d0d8e0"),   # 2 iron
          ("#c9d3de", "#3a4654", "#ffffff"),   # 3 steel
          ("#3a78c2", "#15335c", "#9cc8ff"),   # 4 blued steel
          ("#f2b81c", "#6b4a06", "#fff0a0"),   # 5 gold
          ("#c02a5a", "#4a0a20", "#ff9cc0"),   # 6 ruby
          ("#8a4ae0", "#2a0a5c", "#e8c8ff")]   # 7 the final weapon's amethyst


def gems(level, y=24):
    """Small studs under a piece: one per level, so levels differ in count as well as colour."""
    return [{"circle": [-18 + i * 6, y, 2.2], "fill": "#ffe68a", "line": "#6b4a06", "lineWidth": 1} for i in range(level)]


def gear(kind, level):
    body, edge, shine = METALS[level]
    k = 1 + level * 0.04
    if kind == "Arms":
        blade = [{"polygon": [-4 * k, 10, -4 * k, -22 * k, 0, -30 * k, 4 * k, -22 * k, 4 * k, 10], "fill": shine, "line": edge, "lineWidth": 2},
                 {"rect": [-1, -22 * k, 2, 30], "fill": body},
                 {"roundRect": [-14 - level, 10, 28 + 2 * level, 5, 2], "fill": body, "line": edge, "lineWidth": 2},
                 {"rect": [-3, 15, 6, 9], "fill": "#5a3a1a", "line": edge, "lineWidth": 1.5},
                 {"circle": [0, 27, 3.5], "fill": body, "line": edge, "lineWidth": 1.5}]
        if level >= 4:
            blade.append({"circle": [0, 12, 2.5], "fill": "#ff4040"})
        if level == 7:
            blade += [{"circle": [0, -8, 16], "line": "#e8c8ff", "lineWidth": 2, "lineAlpha": 0.7}]
        return blade
    if kind == "Helm":
        h = [{"path": [["M", -18 * k, 14], ["Q", -20 * k, -20 * k, 0, -20 * k], ["Q", 20 * k, -20 * k, 18 * k, 14], ["Z"]],
              "fill": body, "line": edge, "lineWidth": 2},
             {"rect": [-14 * k, -2, 28 * k, 5], "fill": "#1a1a1a"},
             {"rect": [-2, -18 * k, 4, 14], "fill": shine}]
        if level >= 2:
            h.append({"polygon": [0, -20 * k, -6, -30 * k, 6, -30 * k], "fill": "#d8453a", "line": edge, "lineWidth": 1.5})
        if level >= 5:
            h += [{"polygon": [-18 * k, -6, -26 * k, -18 * k, -16 * k, -12], "fill": shine, "line": edge, "lineWidth": 1.5},
                  {"polygon": [18 * k, -6, 26 * k, -18 * k, 16 * k, -12], "fill": shine, "line": edge, "lineWidth": 1.5}]
        return h + gems(level, 20)
    if kind == "Rocket":
        r = [{"polygon": [0, -26 * k, 9 * k, -12, 9 * k, 14, -9 * k, 14, -9 * k, -12], "fill": body, "line": edge, "lineWidth": 2},
             {"circle": [0, -4, 4], "fill": "#74a9e6", "line": edge, "lineWidth": 1.5},
             {"polygon": [-9 * k, 4, -16 * k, 16, -9 * k, 14], "fill": "#d8453a", "line": edge, "lineWidth": 1.5},
             {"polygon": [9 * k, 4, 16 * k, 16, 9 * k, 14], "fill": "#d8453a", "line": edge, "lineWidth": 1.5},
             {"polygon": [-5, 14, 0, 20 + level * 2, 5, 14], "fill": "#ff8a1c", "line": "#7a2a05", "lineWidth": 1}]
        return r + gems(level, 26)
    if kind == "Shoes":
        b = [{"path": [["M", -10, -20], ["L", 4, -20], ["L", 4, 4], ["L", 18 * k, 8], ["Q", 20 * k, 16, 14, 16],
                       ["L", -10, 16], ["Z"]], "fill": body, "line": edge, "lineWidth": 2},
             {"rect": [-10, 10, 28 * k, 6], "fill": edge},
             {"rect": [-10, -20, 14, 5], "fill": shine}]
        if level >= 3:
            b.append({"polygon": [-10, -10, -20, -16, -12, -4], "fill": "#ffffff", "line": edge, "lineWidth": 1.5})
        return b + gems(level, 24)
    return []


PROPERTY_ICON = {
    "Luck": [{"circle": [-7, -7, 8], "fill": GREEN}, {"circle": [7, -7, 8], "fill": GREEN}, {"circle": [-7, 7, 8], "fill": GREEN},
             {"circle": [7, 7, 8], "fill": GREEN}, {"rect": [-1.5, 8, 3, 14], "fill": GREEN_DARK}],
    "SpeedBonus": [{"polygon": [-16, 6, 4, 6, 4, 16, 18, 0, 4, -16, 4, -6, -16, -6], "fill": BLUE, "line": BLUE_DARK, "lineWidth": 2}],
    "Oil": [{"path": [["M", 0, -20], ["Q", 16, 2, 10, 12], ["Q", 0, 22, -10, 12], ["Q", -16, 2, 0, -20], ["Z"]],
             "fill": "#2b2b2b", "line": "#000000", "lineWidth": 2}, {"ellipse": [-6, 0, 5, 8], "fill": "#8c8c8c"}],
    "ExtraSpeedBonus": [{"polygon": [0, -20, 6, -6, 20, -6, 9, 3, 13, 18, 0, 9, -13, 18, -9, 3, -20, -6, -6, -6],
                         "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2}],
}
ROW_TITLES = {"Arms": "武器", "Helm": "护甲", "Rocket": "火箭", "Shoes": "靴子", "Luck": "幸运",
              "SpeedBonus": "击杀加速", "Oil": "燃油", "ExtraSpeedBonus": "连击奖励", "Potion": "药水"}
ROW_W, ROW_H = 490, 76


def pips(levels):
    """Level marker: frame n + 1 lights n of `levels` pips."""
    for n in range(levels + 1):
        D[f"ui.pips{levels}.{n}"] = [
            {"roundRect": [i * 15, 0, 11, 11, 3], "fill": GOLD if i < n else "#c8b48a", "line": GOLD_DARK if i < n else "#a08a5a",
             "lineWidth": 1.5} for i in range(levels)]
    S[f"ui.LevelPips{levels}"] = {
        "frames": levels + 1, "scripts": {"1": ["stop"]},
        "children": [{"draw": f"ui.pips{levels}.{n}", "frames": [n + 1, n + 1]} for n in range(levels + 1)],
    }


pips(6)
pips(7)
D["ui.rowBack"] = [
    {"roundRect": [2, 4, ROW_W, ROW_H, 12], "fill": "#000000", "fillAlpha": 0.18},
    {"roundRect": [0, 0, ROW_W, ROW_H, 12], "fill": "#fbf0d0", "line": PARCH_DARK, "lineWidth": 2},
    {"roundRect": [8, 8, 60, 60, 10], "fill": "#3e3a36", "line": STONE_DARK, "lineWidth": 2},
]
D["ui.priceTag"] = [
    {"roundRect": [2, 4, 104, 40, 12], "fill": "#000000", "fillAlpha": 0.3},
    {"roundRect": [0, 0, 104, 40, 12], "fill": GREEN, "line": GREEN_DARK, "lineWidth": 2.5},
    {"roundRect": [6, 4, 92, 10, 5], "fill": GREEN_LIGHT, "fillAlpha": 0.8},
    {"circle": [20, 20, 10], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
]
D["ui.maxBadge"] = [
    {"roundRect": [2, 4, 104, 40, 12], "fill": "#000000", "fillAlpha": 0.3},
    {"roundRect": [0, 0, 104, 40, 12], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2.5},
    {"roundRect": [6, 4, 92, 10, 5], "fill": GOLD_LIGHT, "fillAlpha": 0.8},
    {"polygon": [16, 12, 20, 20, 28, 20, 22, 26, 24, 34, 16, 29, 8, 34, 10, 26, 4, 20, 12, 20], "fill": RED, "line": RED_DARK, "lineWidth": 1.5},
]
S["ui.MaxBtn"] = {"base": "Sprite", "children": [{"draw": "ui.maxBadge"}]}
D["ui.needLock"] = [
    {"roundRect": [0, 0, 104, 40, 12], "fill": GREY, "line": GREY_DARK, "lineWidth": 2.5},
    text("第3层解锁", 0, 10, 16, "#ffffff", width=104, bold=True),
]
D["ui.lockClosed"] = [
    {"path": [["M", -7, 0], ["L", -7, -7], ["Q", 0, -16, 7, -7], ["L", 7, 0]], "line": GREY_DARK, "lineWidth": 3},
    {"roundRect": [-10, -1, 20, 15, 3], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    {"circle": [0, 6, 2.5], "fill": GOLD_DARK},
]


def level_picture(kind, levels):
    """The item at each level: frame level + 1 (CanUpgradeItemParent pictures)."""
    for n in range(levels):
        D[f"ui.gear.{kind}.{n}"] = gear(kind, n) if kind in ("Arms", "Helm", "Rocket", "Shoes") else \
            PROPERTY_ICON[kind] + gems(n, 24)
    S[f"ui.equip.{kind}MC"] = {
        "frames": levels, "scripts": {"1": ["stop"]},
        "children": [{"draw": f"ui.gear.{kind}.{n}", "frames": [n + 1, n + 1]} for n in range(levels)],
    }


def upgrade_row(kind, levels):
    level_picture(kind, levels + 1)
    S[f"ui.{kind}UpgradeItem"] = {
        "base": f"{kind}UpgradeItemParent",
        "children": [
            {"draw": "ui.rowBack"},
            {"x": 80, "y": 8, "text": ROW_TITLES[kind], "size": 17, "color": RED_DARK, "bold": True},
            {"name": "canUpgradeItem", "symbol": f"ui.equip.{kind}MC", "x": 38, "y": 36},
            {"name": "levelMC", "symbol": "ui.LevelPips6", "x": 170, "y": 12},
            {"name": "introTF", "x": 80, "y": 32, "text": "", "size": 14, "color": INK, "width": 270, "height": 40, "align": "left", "wrap": True},
            {"name": "costBtn", "draw": "ui.priceTag", "x": 370, "y": 18},
            {"name": "costTF", "x": 402, "y": 26, "text": "0", "size": 18, "color": "#ffffff", "width": 68, "align": "center", "bold": True},
        ],
    }


for kind in ("Arms", "Helm", "Rocket", "Shoes", "Luck", "SpeedBonus", "Oil", "ExtraSpeedBonus"):
    upgrade_row(kind, 7 if kind == "Arms" else 6)
# The weapon's level 7 (the final weapon) lights the seventh pip.
S["ui.ArmsUpgradeItem"]["children"][3]["symbol"] = "ui.LevelPips7"

# Potions of levels 1 to 7: a bigger flask and a richer colour at each level.
POTION_COLORS = ["#d8453a", "#e8702a", "#f2b81c", "#4f9d3a", "#3a78c2", "#8a4ae0", "#ff4fa0"]
for n in range(1, 8):
    c = POTION_COLORS[n - 1]
    k = 0.8 + n * 0.05
    D[f"ui.potion.{n}"] = [
        {"rect": [-4 * k, -24 * k, 8 * k, 10 * k], "fill": "#d9c08a", "line": WOOD_DARK, "lineWidth": 1.5},
        {"circle": [0, 0, 16 * k], "fill": c, "line": "#2a1a10", "lineWidth": 2},
        {"ellipse": [-10 * k, -10 * k, 8 * k, 6 * k], "fill": "#ffffff", "fillAlpha": 0.6},
    ] + gems(n, 24)
S["ui.PotionImg"] = {
    "frames": 7, "scripts": {"1": ["stop"]},
    "children": [{"draw": f"ui.potion.{n}", "frames": [n, n]} for n in range(1, 8)],
}
S["ui.PotionLockMC"] = {"frames": 1, "scripts": {"1": ["stop"]}, "children": [{"draw": "ui.lockClosed", "x": 14, "y": 10}]}
S["ui.PotionImgMC"] = {
    "base": "PotionImgMCParent", "scripts": {"1": ["stop"]},
    "children": [{"name": "potionImg", "symbol": "ui.PotionImg"}, {"name": "lockMC", "symbol": "ui.PotionLockMC"}],
}
S["ui.PotionUpgradeItem"] = {
    "base": "PotionUpgradeItemParent",
    "children": [
        {"draw": "ui.rowBack"},
        {"x": 80, "y": 8, "text": ROW_TITLES["Potion"], "size": 17, "color": RED_DARK, "bold": True},
        {"name": "potionUpgradeImg", "symbol": "ui.PotionImgMC", "x": 38, "y": 38},
        {"name": "levelMC", "symbol": "ui.LevelPips7", "x": 170, "y": 12},
        {"name": "introTF", "x": 80, "y": 32, "text": "", "size": 14, "color": INK, "width": 270, "height": 40, "align": "left", "wrap": True},
        {"name": "costBtn", "draw": "ui.priceTag", "x": 370, "y": 18},
        {"name": "costTF", "x": 402, "y": 26, "text": "0", "size": 18, "color": "#ffffff", "width": 68, "align": "center", "bold": True},
        {"name": "needLockMC", "draw": "ui.needLock", "x": 370, "y": 18},
    ],
}

ROW_STEP = 82


def content(name, base, part, rows, height):
    S[f"ui.{part}"] = {
        "base": "Sprite",
        "children": [{"name": r, "symbol": f"ui.{r}", "y": i * ROW_STEP} for i, r in enumerate(rows)],
    }
    D[f"ui.{name}.window"] = [{"rect": [0, 0, ROW_W + 8, height], "fill": "#000000"}]
    S[f"ui.{name}"] = {
        "base": base,
        "comment": "The list is scrolled by dragging inside the window drawn by `scrollMask`.",
        "children": [
            {"name": "scrollMask", "draw": f"ui.{name}.window", "x": 22, "y": 128},
            {"name": part, "symbol": f"ui.{part}", "x": 26, "y": 132},
        ],
    }


content("EquipContentPanel", "EquipContentPanelParent", "itemContainer",
        ["ArmsUpgradeItem", "HelmUpgradeItem", "RocketUpgradeItem", "ShoesUpgradeItem"], 330)
content("PropertyContentPanel", "PropertyContentPanelParent", "propertyItemContainer",
        ["LuckUpgradeItem", "SpeedBonusUpgradeItem", "OilUpgradeItem", "ExtraSpeedBonusUpgradeItem", "PotionUpgradeItem"], 325)

# --- missions tab: mission rows, progress bar ----------------------------------------------

# Mission icons by icon name: a coloured medal with a sign, one frame each (TaskMC).
MISSION_ICONS = {
    "beast": ("#8a5a32", "兽"), "bomb": ("#3c3c3c", "爆"), "bonuslevel1": ("#4f9d3a", "1"), "bonuslevel2": ("#4f9d3a", "2"),
    "bonuslevel3": ("#4f9d3a", "3"), "bonuslevel4": ("#4f9d3a", "4"), "bonuslevel5": ("#4f9d3a", "5"),
    "ceiling": ("#3a78c2", "顶"), "distance": ("#2e8a8a", "米"), "gold": ("#f2b81c", "金"), "horn": ("#b07a48", "号"),
    "horn2": ("#b07a48", "号"), "horn3": ("#b07a48", "号"), "item": ("#8a4ae0", "物"), "launch": ("#d8453a", "射"),
    "maxWeapon": ("#c02a5a", "剑"), "monster": ("#5c0d12", "怪"), "no_dash": ("#5b5650", "守"), "potion": ("#e8702a", "药"),
    "speedometer": ("#1f4a14", "速"), "time": ("#15335c", "时"),
}
for icon, (color, sign) in MISSION_ICONS.items():
    D[f"ui.missionIcon.{icon}"] = [
        {"circle": [0, 0, 26], "fill": color, "line": "#24160a", "lineWidth": 2.5},
        {"circle": [0, 0, 20], "line": "#ffffff", "lineWidth": 1.5, "lineAlpha": 0.5},
        text(sign, -20, -13, 20, "#ffffff", width=40, bold=True),
    ]
S["ui.TaskMC"] = {
    "frames": len(MISSION_ICONS), "scripts": {"1": ["stop"]},
    "labels": {icon: i + 1 for i, icon in enumerate(MISSION_ICONS)},
    "children": [{"draw": f"ui.missionIcon.{icon}", "frames": [i + 1, i + 1]} for i, icon in enumerate(MISSION_ICONS)],
}
D["ui.missionStamp"] = [
    {"circle": [0, 0, 24], "line": RED, "lineWidth": 4, "lineAlpha": 0.9},
    {"path": [["M", -12, 0], ["L", -3, 10], ["L", 14, -10]], "line": RED, "lineWidth": 5},
]
D["ui.iconBack"] = [{"circle": [0, 0, 30], "fill": "#3e3a36", "line": STONE_DARK, "lineWidth": 2}]
S["ui.ImageMC"] = {
    "base": "ImageMcParent", "frames": 20, "labels": {"shown": 2, "achieved": 11},
    "scripts": {"1": ["stop"], "10": ["stop"], "20": ["stop"]},
    "children": [
        {"draw": "ui.iconBack"},
        {"symbol": "ui.TaskMC"},
        {"draw": "ui.missionStamp", "frames": [3, 20], "scaleX": 2.2, "scaleY": 2.2, "alpha": 0.2,
         "keys": {"8": {"scaleX": 0.9, "scaleY": 0.9, "alpha": 1}, "10": {"scaleX": 1, "scaleY": 1}}},
    ],
}
D["ui.skipTag"] = [
    {"roundRect": [2, 4, 110, 44, 12], "fill": "#000000", "fillAlpha": 0.3},
    {"roundRect": [0, 0, 110, 44, 12], "fill": BLUE, "line": BLUE_DARK, "lineWidth": 2.5},
    {"roundRect": [6, 4, 98, 10, 5], "fill": BLUE_LIGHT, "fillAlpha": 0.8},
    text("跳过", 0, 3, 14, "#ffffff", width=110, bold=True),
    {"circle": [22, 30, 8], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 1.5},
]
D["ui.taskRowBack"] = [
    {"roundRect": [2, 4, ROW_W, 84, 12], "fill": "#000000", "fillAlpha": 0.18},
    {"roundRect": [0, 0, ROW_W, 84, 12], "fill": "#fbf0d0", "line": PARCH_DARK, "lineWidth": 2},
    text("奖励", 270, 58, 14, "#6a4a2a"),
    {"circle": [316, 67, 8], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 1.5},
]
S["ui.TaskUpgradeItem"] = {
    "base": "TaskUpgradeItemParent",
    "children": [
        {"draw": "ui.taskRowBack"},
        {"name": "imageMC", "symbol": "ui.ImageMC", "x": 44, "y": 42},
        {"name": "introTF", "x": 86, "y": 10, "text": "", "size": 15, "color": INK, "width": 268, "height": 44, "align": "left", "wrap": True},
        {"name": "costTF", "x": 328, "y": 57, "text": "0", "size": 15, "color": GOLD_DARK, "bold": True},
        {"name": "costBtn", "draw": "ui.skipTag", "x": 368, "y": 20},
        {"name": "skipCostTF", "x": 402, "y": 42, "text": "0", "size": 15, "color": "#ffffff", "width": 70, "align": "center", "bold": True},
    ],
}
S["ui.MissionItem"] = {
    "base": "MissionItemParent", "frames": 20, "labels": {"shown": 2, "show": 11},
    "scripts": {"1": ["stop"], "10": ["stop"], "20": ["stop"]},
    "children": [
        {"draw": "ui.missionSlot"},
        {"name": "insideItem", "symbol": "ui.TaskUpgradeItem",
         "keys": {"2": {"x": 0, "alpha": 1}, "10": {"x": 520, "alpha": 0}, "11": {"x": -520, "alpha": 0}, "20": {"x": 0, "alpha": 1}}},
    ],
}
D["ui.missionSlot"] = [{"roundRect": [0, 0, ROW_W, 84, 12], "fill": PARCH_DARK, "fillAlpha": 0.35}]
D["ui.lockBody"] = [
    {"roundRect": [-12, -2, 24, 18, 4], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
    {"circle": [0, 6, 3], "fill": GOLD_DARK},
]
D["ui.lockShackle"] = [{"path": [["M", -8, 0], ["L", -8, -8], ["Q", 0, -18, 8, -8], ["L", 8, 0]], "line": GREY_DARK, "lineWidth": 3.5}]
S["ui.LockMC"] = {
    "frames": 6, "scripts": {"1": ["stop"], "6": ["stop"]},
    "children": [
        {"draw": "ui.lockShackle", "keys": {"2": {"y": 0}, "5": {"y": -8, "alpha": 0.6}, "6": {"y": -10, "alpha": 0}}},
        {"draw": "ui.lockBody", "keys": {"4": {"alpha": 1}, "6": {"alpha": 0}}},
    ],
}
D["ui.progressBack"] = [
    {"roundRect": [0, 0, ROW_W, 40, 12], "fill": "#3e3a36", "line": STONE_DARK, "lineWidth": 2},
    text("终极武器", 12, 9, 17, GOLD_LIGHT, bold=True),
    {"roundRect": [100, 12, 280, 16, 8], "fill": "#24211f"},
    {"draw": None} if False else {"rect": [0, 0, 0, 0]},
]
D["ui.progressBack"].pop()
S["ui.ProgressBar"] = {
    "base": "Sprite",
    "children": [
        {"draw": "ui.progressBack"},
        {"name": "progress_text", "x": 390, "y": 9, "text": "0/41", "size": 17, "color": "#ffffff", "width": 70, "align": "center", "bold": True},
        {"name": "lockMC", "symbol": "ui.LockMC", "x": 470, "y": 18},
    ],
}
S["ui.TaskContentPanel"] = {
    "base": "TaskContentPanelParent",
    "children": [{"name": "progressBar", "symbol": "ui.ProgressBar", "x": 26, "y": 132}],
}

# --- knight view ---------------------------------------------------------------------------

D["ui.knightBody"] = [
    {"polygon": [-30, 40, -18, -10, 18, -10, 30, 40], "fill": "#c0303a", "line": RED_DARK, "lineWidth": 2},
    {"roundRect": [-20, -20, 40, 56, 10], "fill": "#c9ced6", "line": "#2c3038", "lineWidth": 2.5},
    {"rect": [-16, -14, 32, 8], "fill": "#eef1f5"},
    {"rect": [-14, 34, 10, 16], "fill": "#5b6270", "line": "#2c3038", "lineWidth": 2},
    {"rect": [4, 34, 10, 16], "fill": "#5b6270", "line": "#2c3038", "lineWidth": 2},
    {"circle": [0, -40, 17], "fill": "#f0c8a0", "line": "#2c3038", "lineWidth": 2},
]
D["ui.shine"] = [{"polygon": [0, -6, 2, -2, 6, 0, 2, 2, 0, 6, -2, 2, -6, 0, -2, -2], "fill": "#ffffff"}]
S["ui.character.Shine"] = {
    "frames": 16, "scripts": {"16": ["stop"]},
    "children": [{"draw": "ui.shine", "frames": [1, 15], "x": 0, "y": 8, "scaleX": 0.4, "scaleY": 0.4,
                  "keys": {"8": {"y": -14, "scaleX": 1.6, "scaleY": 1.6}, "15": {"y": -30, "scaleX": 0.3, "scaleY": 0.3}}}],
}


def piece(name, kind, levels, x, y, scale, shine=False):
    inside = [{"draw": f"ui.gear.{kind}.{n}", "frames": [n + 1, n + 1]} for n in range(levels)]
    if shine:
        inside.insert(0, {"symbol": "ui.character.Shine"})
    S[f"ui.character.{name}Inside"] = {"frames": levels, "scripts": {"1": ["stop"]}, "children": inside}
    S[f"ui.character.{name}"] = {
        "frames": 20, "scripts": {"1": ["stop"], "20": [{"stopAt": 1}]},
        "children": [{"name": "inside", "symbol": f"ui.character.{name}Inside", "x": x, "y": y,
                      "scaleX": scale, "scaleY": scale,
                      "keys": {"6": {"scaleX": scale * 1.35, "scaleY": scale * 1.35}, "20": {"scaleX": scale, "scaleY": scale}}}],
    }


piece("WeaponMC", "Arms", 8, 40, -6, 1.6, shine=True)
piece("HelmMC", "Helm", 7, 0, -66, 1.3)
piece("ShoesMC", "Shoes", 7, -4, 64, 0.8)
S["ui.CharacterMC"] = {
    "base": "CharacterMCParent",
    "children": [
        {"draw": "ui.knightBody", "scaleX": 1.5, "scaleY": 1.5},
        {"name": "boots", "symbol": "ui.character.ShoesMC"},
        {"name": "armor", "symbol": "ui.character.HelmMC"},
        {"name": "weapon", "symbol": "ui.character.WeaponMC"},
    ],
}

# --- settings ----------------------------------------------------------------------------

def switch(name, caption):
    D[f"ui.switch.{name}.on"] = [
        {"roundRect": [0, 0, 80, 36, 18], "fill": GREEN, "line": GREEN_DARK, "lineWidth": 2},
        {"circle": [62, 18, 14], "fill": "#ffffff", "line": GREEN_DARK, "lineWidth": 2},
        text("开", 6, 6, 18, "#ffffff", width=40, bold=True),
    ]
    D[f"ui.switch.{name}.off"] = [
        {"roundRect": [0, 0, 80, 36, 18], "fill": GREY, "line": GREY_DARK, "lineWidth": 2},
        {"circle": [18, 18, 14], "fill": "#ffffff", "line": GREY_DARK, "lineWidth": 2},
        text("关", 34, 6, 18, "#ffffff", width=40, bold=True),
    ]
    S[f"ui.switch.{name}"] = {
        "frames": 2, "labels": {"ON": 1, "OFF": 2}, "scripts": {"1": ["stop"], "2": ["stop"]},
        "children": [{"draw": f"ui.switch.{name}.on", "frames": [1, 1]}, {"draw": f"ui.switch.{name}.off", "frames": [2, 2]}],
    }
    D[f"ui.switchBtn.{name}.up"] = [
        {"roundRect": [2, 5, 300, 56, 12], "fill": "#000000", "fillAlpha": 0.3},
        {"roundRect": [0, 0, 300, 56, 12], "fill": WOOD_LIGHT, "line": WOOD_DARK, "lineWidth": 2.5},
        text(caption, 20, 14, 22, "#ffffff", bold=True),
    ]
    D[f"ui.switchBtn.{name}.down"] = [
        {"roundRect": [0, 3, 300, 56, 12], "fill": WOOD, "line": WOOD_DARK, "lineWidth": 2.5},
        text(caption, 20, 17, 22, "#f3e2b8", bold=True),
    ]

switch("music", "音效")
switch("sound", "音乐")
S["ui.MusicBtn"] = {
    "base": "MusicBtnParent", "frames": 2, "scripts": {"1": ["stop"], "2": ["stop"]},
    "children": [
        {"draw": "ui.switchBtn.music.up", "frames": [1, 1]},
        {"draw": "ui.switchBtn.music.down", "frames": [2, 2]},
        {"name": "musicMc", "symbol": "ui.switch.music", "x": 204, "y": 10},
    ],
}
S["ui.SoundBtn"] = {
    "base": "SoundBtnParent", "frames": 2, "scripts": {"1": ["stop"], "2": ["stop"]},
    "children": [
        {"draw": "ui.switchBtn.sound.up", "frames": [1, 1]},
        {"draw": "ui.switchBtn.sound.down", "frames": [2, 2]},
        {"name": "bgSoundMc", "symbol": "ui.switch.sound", "x": 204, "y": 10},
    ],
}
D["ui.settingSheet"] = panel(210, 60, 380, 370) + title_plate(400, 44, "设置")
S["ui.SettingPanel"] = {
    "base": "SettingPanelParent",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.settingSheet"},
        {"name": "musicBtn", "symbol": "ui.MusicBtn", "x": 250, "y": 110},
        {"name": "soundBtn", "symbol": "ui.SoundBtn", "x": 250, "y": 182},
        child_button("commentBtn", "评价", 250, 262, 140, 48, "blue"),
        child_button("serviceBtn", "客服", 410, 262, 140, 48, "blue"),
        child_button("closeBtn", "关闭", 330, 346, 140, 50, "red"),
    ],
}

# --- achievements ------------------------------------------------------------------------

ICONS = [
    [{"polygon": [0, -22, 6, -6, 22, -6, 9, 4, 14, 20, 0, 10, -14, 20, -9, 4, -22, -6, -6, -6], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2}],
    [{"circle": [0, 0, 20], "fill": "#3a3a3a", "line": "#111111", "lineWidth": 2}, {"path": [["M", 8, -16], ["Q", 16, -28, 24, -22]], "line": "#ff8a1c", "lineWidth": 3}, {"circle": [-7, -7, 5], "fill": "#777777"}],
    [{"polygon": [-18, 20, 0, -24, 18, 20], "fill": "#9bd5f0", "line": BLUE_DARK, "lineWidth": 2}, {"polygon": [-8, 20, 0, 0, 8, 20], "fill": BLUE_LIGHT}],
    [{"polygon": [-20, -18, 20, -18, 16, 8, 0, 22, -16, 8], "fill": "#c9ced6", "line": "#2c3038", "lineWidth": 2}, {"rect": [-3, -14, 6, 30], "fill": RED}],
    [{"path": [["M", 0, 18], ["C", -26, 0, -16, -22, 0, -10], ["C", 16, -22, 26, 0, 0, 18], ["Z"]], "fill": "#e8333c", "line": RED_DARK, "lineWidth": 2}],
    [{"polygon": [-20, 16, -20, -8, -10, 2, 0, -20, 10, 2, 20, -8, 20, 16], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2}, {"circle": [0, 6, 4], "fill": RED}],
]
for i, icon in enumerate(ICONS, 1):
    D[f"ui.achievementIcon{i}"] = [{"circle": [0, 0, 28], "fill": "#5a3e26", "line": WOOD_DARK, "lineWidth": 2}] + icon
S["ui.AchievementIcons"] = {
    "frames": 6, "scripts": {str(i): ["stop"] for i in range(1, 7)},
    "children": [{"draw": f"ui.achievementIcon{i}", "frames": [i, i]} for i in range(1, 7)],
}
D["ui.achievementRow"] = [
    {"roundRect": [0, 0, 340, 84, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
]
D["ui.achievementCover"] = [
    {"roundRect": [0, 0, 340, 84, 10], "fill": "#2a221a", "fillAlpha": 0.62},
    {"roundRect": [308, 14, 20, 16, 3], "fill": GREY, "line": GREY_DARK, "lineWidth": 2},
    {"path": [["M", 312, 14], ["L", 312, 9], ["Q", 318, 0, 324, 9], ["L", 324, 14]], "line": GREY_DARK, "lineWidth": 3},
    text("未达成", 246, 12, 16, "#f3e2b8", width=60, align="right"),
]
S["ui.AchievementItem"] = {
    "base": "AchievementItemParent",
    "children": [
        {"draw": "ui.achievementRow"},
        {"name": "iconMC", "symbol": "ui.AchievementIcons", "x": 42, "y": 42},
        {"name": "nameTF", "x": 82, "y": 10, "text": "成就", "size": 20, "color": INK, "width": 160, "align": "left", "bold": True},
        {"name": "discriptionTF", "x": 82, "y": 38, "text": "", "size": 16, "color": "#6a4a2a", "width": 250, "height": 42, "align": "left", "wrap": True},
        {"name": "achievementMask", "draw": "ui.achievementCover"},
    ],
}
D["ui.achievementSheet"] = panel(30, 40, 740, 400) + title_plate(400, 24, "成就")
S["ui.achievementItems"] = {
    "base": "Sprite",
    "children": [{"symbol": "ui.AchievementItem", "x": (i % 2) * 356, "y": (i // 2) * 94} for i in range(6)],
}
S["ui.AchievementPanel"] = {
    "base": "AchievementPanelParent",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.achievementSheet"},
        {"name": "achievementItemContainer", "symbol": "ui.achievementItems", "x": 54, "y": 76},
        child_button("homeBtn", "返回", 340, 372, 120, 48, "red"),
    ],
}

# --- dialogs -----------------------------------------------------------------------------

D["ui.alertSheet"] = panel(200, 120, 400, 240)
S["ui.PanelAlertPrompt"] = {
    "base": "PanelAlertPrompt",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.alertSheet"},
        {"name": "titleTF", "x": 220, "y": 142, "text": "提示", "size": 26, "color": RED_DARK, "width": 360, "align": "center", "bold": True},
        {"name": "promptTF", "x": 240, "y": 190, "text": "", "size": 20, "color": INK, "width": 320, "height": 76, "align": "center", "wrap": True},
        child_button("btnBack", "取消", 240, 280, 140, 50, "red"),
        child_button("btnConfirm", "确定", 420, 280, 140, 50, "green"),
    ],
}
D["ui.promptStrip"] = [
    {"rect": [0, 0, 800, 64], "fill": "#1f1a16", "fillAlpha": 0.9},
    {"rect": [0, 0, 800, 4], "fill": GOLD},
]
S["ui.promptStrip"] = {
    "base": "Sprite",
    "children": [
        {"draw": "ui.promptStrip"},
        {"x": 20, "y": 0, "text": "", "size": 20, "color": "#ffe9b0", "width": 760, "height": 30, "align": "center"},
    ],
}
S["ui.PanelPrompt"] = {
    "base": "PanelPrompt",
    "children": [{"name": "topTFMC", "symbol": "ui.promptStrip", "y": 480}],
}
D["ui.registerSheet"] = panel(190, 110, 420, 260) + title_plate(400, 94, "骑士登记", 200) + [
    text("请输入你的名字（最多10个字）", 210, 160, 18, INK, width=380),
    {"roundRect": [250, 200, 300, 48, 8], "fill": "#ffffff", "line": WOOD_DARK, "lineWidth": 2},
]
S["ui.PanelRegister"] = {
    "base": "PanelRegister",
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.registerSheet"},
        {"name": "userNameTI", "x": 260, "y": 209, "text": "", "size": 22, "color": INK, "width": 280, "height": 32,
         "align": "center", "input": True, "maxChars": 10},
        child_button("btnConfirm", "确定", 330, 290, 140, 50, "green"),
    ],
}

# --- hearts shop -------------------------------------------------------------------------

def shop_face(prices):
    return panel(170, 70, 460, 350) + title_plate(400, 54, "购买生命", 200) + [
        {"draw": None},
    ][:0] + [
        text(prices[0], 200, 236, 18, "#6a4a2a", width=180),
        text(prices[1], 420, 236, 18, "#6a4a2a", width=180),
    ]

D["ui.shopFace1"] = shop_face(["敬请期待", "敬请期待"])
D["ui.shopFace2"] = shop_face(["5000 金币", "20000 金币"])
D["ui.shopHearts"] = [
    {"roundRect": [210, 150, 160, 80, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
    {"roundRect": [430, 150, 160, 80, 10], "fill": "#fff4d6", "line": PARCH_DARK, "lineWidth": 2},
    text("1 颗心", 210, 196, 18, INK, width=160, bold=True),
    text("补满生命", 430, 196, 18, INK, width=160, bold=True),
]
S["ui.PanelPowerShop"] = {
    "base": "PanelPowerShop", "frames": 2, "scripts": {"1": ["stop"], "2": ["stop"]},
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.shopFace1", "frames": [1, 1]},
        {"draw": "ui.shopFace2", "frames": [2, 2]},
        {"draw": "ui.shopHearts"},
        {"draw": "ui.heart", "x": 290, "y": 174},
        {"draw": "ui.heart", "x": 490, "y": 174}, {"draw": "ui.heart", "x": 510, "y": 174},
        {"name": "physicalPower", "symbol": "ui.PhysicalPowerUI", "x": 285, "y": 104},
        child_button("btn1", "购买", 230, 268, 120, 48, "gold"),
        child_button("btn2", "购买", 450, 268, 120, 48, "gold"),
        child_button("backBtn", "返回", 340, 348, 120, 48, "red"),
    ],
}

# --- daily reward ------------------------------------------------------------------------

REWARDS = [666, 888, 1388, 1688, 1999, 2199, 2399]
D["ui.loginSheet"] = panel(60, 80, 680, 330) + title_plate(400, 64, "每日登录奖励", 240) + [
    text("连续登录，奖励越来越多！", 80, 120, 18, "#6a4a2a", width=640),
]
for d in range(1, 8):
    x = 84 + (d - 1) * 92
    D[f"ui.loginDay{d}"] = [
        {"roundRect": [x, 150, 84, 140, 10], "fill": "#fff4d6" if d < 7 else "#ffe9a8", "line": GOLD_DARK, "lineWidth": 2},
        text(f"第{d}天", x, 158, 18, INK, width=84, bold=True),
        {"circle": [x + 42, 216, 18 + d], "fill": GOLD, "line": GOLD_DARK, "lineWidth": 2},
        {"circle": [x + 36, 210, 6], "fill": GOLD_LIGHT},
        text(str(REWARDS[d - 1]), x, 254, 18, "#7a4a00", width=84, bold=True),
    ]
    if d > 1:
        D[f"ui.loginMask{d}"] = [
            {"roundRect": [x, 150, 84, 140, 10], "fill": "#2a221a", "fillAlpha": 0.72},
            {"roundRect": [x + 32, 206, 20, 16, 3], "fill": GREY, "line": GREY_DARK, "lineWidth": 2},
            {"path": [["M", x + 36, 206], ["L", x + 36, 200], ["Q", x + 42, 190, x + 48, 200], ["L", x + 48, 206]], "line": GREY_DARK, "lineWidth": 3},
            text("未到", x, 228, 16, "#f3e2b8", width=84),
        ]
S["ui.PanelLoginReward"] = {
    "base": "PanelLoginReward",
    "children": [{"draw": "ui.dim"}, {"draw": "ui.loginSheet"}]
    + [{"draw": f"ui.loginDay{d}"} for d in range(1, 8)]
    + [{"name": f"mask{d}", "draw": f"ui.loginMask{d}"} for d in range(2, 8)]
    + [child_button("btnGetReward", "领取", 320, 324, 160, 56, "green", size=26)],
}

# --- help overlay ------------------------------------------------------------------------

D["ui.helpSheet"] = panel(110, 50, 580, 380) + title_plate(400, 34, "帮助")
D["ui.helpTower"] = [
    {"roundRect": [150, 90, 240, 300, 8], "fill": "#3e3a36", "line": STONE_DARK, "lineWidth": 3},
    {"rect": [150, 350, 240, 40], "fill": "#ff8a1c"},
    {"path": [["M", 150, 350], ["Q", 180, 336, 210, 350], ["Q", 240, 338, 270, 350], ["Q", 300, 336, 330, 350], ["Q", 360, 338, 390, 350]], "fill": "#ffe34d"},
]
D["ui.helpMonster"] = [
    {"ellipse": [-24, -18, 48, 36], "fill": "#6aa84f", "line": "#1f2a18", "lineWidth": 2},
    {"circle": [-8, -4, 5], "fill": "#ffffff"}, {"circle": [8, -4, 5], "fill": "#ffffff"},
]
HELP = {
    1: "点击屏幕，骑士向下俯冲，\n击碎下方的怪物。",
    2: "按住并左右拖动，\n控制骑士飞行的方向。",
    3: "击碎怪物就能加速，\n别让岩浆追上你！",
}
for k, t in HELP.items():
    D[f"ui.helpText{k}"] = [text(f"第{k}步", 410, 110, 24, RED_DARK, width=250, bold=True),
                            text(t, 410, 160, 20, INK, width=250, wrap=True, align="left")]
S["ui.HelpContentMC"] = {
    "base": "HelpContentMC", "frames": 213,
    "labels": {"step1": 1, "step2": 91, "step3": 126},
    "scripts": {"90": [{"playFrom": "step1"}], "125": [{"playFrom": "step2"}], "213": [{"playFrom": "step3"}]},
    "children": [
        {"draw": "ui.dim"},
        {"draw": "ui.helpSheet"},
        {"draw": "ui.helpTower"},
        {"draw": "ui.helpText1", "frames": [1, 90]},
        {"draw": "ui.helpText2", "frames": [91, 125]},
        {"draw": "ui.helpText3", "frames": [126, 213]},
        {"draw": "ui.helpMonster", "x": 270, "y": 260, "frames": [1, 60]},
        {"draw": "ui.knight", "x": 270, "y": 150, "scaleX": 0.6, "scaleY": 0.6, "frames": [1, 90],
         "keys": {"40": {"y": 150}, "60": {"y": 226}, "90": {"y": 150}}},
        {"draw": "ui.hand", "x": 340, "y": 300, "frames": [1, 90], "keys": {"30": {"y": 300}, "40": {"y": 290}, "50": {"y": 300}}},
        {"draw": "ui.knight", "x": 270, "y": 200, "scaleX": 0.6, "scaleY": 0.6, "frames": [91, 125],
         "keys": {"108": {"x": 200}, "125": {"x": 340}}},
        {"draw": "ui.hand", "x": 270, "y": 320, "frames": [91, 125], "keys": {"108": {"x": 200}, "125": {"x": 340}}},
        {"draw": "ui.knight", "x": 270, "y": 160, "scaleX": 0.6, "scaleY": 0.6, "frames": [126, 213],
         "keys": {"170": {"y": 130}, "213": {"y": 160}}},
        {"draw": "ui.helpMonster", "x": 230, "y": 250, "frames": [126, 150]},
        {"draw": "ui.helpMonster", "x": 320, "y": 280, "frames": [126, 180]},
        child_button("preStepBtn", "上一步", 410, 360, 120, 48),
        child_button("nxtStepBtn", "下一步", 550, 360, 120, 48, "green"),
        child_button("closeBtn", "开始吧", 550, 360, 120, 48, "red"),
    ],
}



def write(name, comment, drawings, symbols):
    """Writes assets/symbols/<name>: the drawings and symbols given."""
    out = {"comment": comment, "drawings": drawings, "symbols": symbols}
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "symbols", name)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("ui.json", "The menus' placeholder art, written by tools/make_ui_symbols.py: edit the script, not this file.", D, S)
