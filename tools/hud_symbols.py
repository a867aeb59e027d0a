#!/usr/bin/env python3
"""Writes assets/symbols/hud.json: the launch meter with its reaction pictures and every
widget of the in-run display (speed, speed-bonus bar, lives, distance bar, gold, timer, pause
button, bomb-combo pop-up, hurt overlay).

The lives bar and the speed-bonus bar have one frame per upgrade level, each drawn from the
same parts, so the file is generated: run this script after a change and commit both.

    python3 tools/hud_symbols.py
"""

import json
import os

OUTLINE = "#1f2329"
PANEL = "#2b2230"
PANEL_LINE = "#120d14"
TEXT = "#fff8e7"
LIVES_BY_ARMOUR = [3, 4, 5, 6, 7, 8, 9]
BAR_COLOURS = ["#4fc3f7", "#29b6f6", "#26c6da", "#66bb6a", "#ffca28", "#ffa726", "#ef5350"]
DISTANCE_HEIGHT = 222
# The meter's art inside its symbol: the tower's bottom panel carries the symbol's origin a
# little left of and above the screen's corner at the start of a run.
METER_X, METER_Y = 40, 62


def shape(kind, value, **style):
    item = {kind: value}
    item.update(style)
    return item


def text(value, x, y, size=16, color=TEXT, **extra):
    item = {"text": value, "x": x, "y": y, "size": size, "color": color, "bold": True}
    item.update(extra)
    return item


def drawings():
    d = {}
    # Launch meter.
    d["launch.frame"] = [
        shape("roundRect", [-6, -6, 52, 200, 12], fill="#6b4b2a", line=PANEL_LINE, lineWidth=2.5),
        shape("roundRect", [4, 4, 32, 180, 8], fill="#1b1420", line=PANEL_LINE, lineWidth=2),
        shape("rect", [4, 4, 32, 18], fill="#f2c14e", fillAlpha=0.35),
        shape("rect", [0, 21, 40, 2.5], fill="#fff3b0"),
        text("完美", -2, -26, size=16, color="#f2c14e", width=44, align="center"),
    ]
    d["launch.gauge"] = [
        shape("rect", [0, -176, 28, 176], fill="#e53935"),
        shape("rect", [0, -150, 28, 150], fill="#ffb300"),
        shape("rect", [0, -100, 28, 100], fill="#7cb342"),
        shape("rect", [3, -176, 6, 176], fill="#ffffff", fillAlpha=0.3),
    ]
    d["launch.button"] = [
        shape("circle", [0, 0, 24], fill="#d7263d", line=PANEL_LINE, lineWidth=2.5),
        shape("circle", [-6, -7, 8], fill="#ffffff", fillAlpha=0.35),
        text("按下", -22, -10, size=16, width=44, align="center"),
    ]
    d["launch.buttonPerfect"] = [
        shape("circle", [0, 0, 26], fill="#f2c14e", line=PANEL_LINE, lineWidth=2.5),
        shape("polygon", [0, -20, 5, -6, 20, -6, 8, 3, 12, 18, 0, 9, -12, 18, -8, 3, -20, -6, -5, -6],
              fill="#fff3b0", line="#a47a16", lineWidth=1.5),
    ]
    faces = [  # mouth, eyes, colour, caption
        ("frown", "x", "#8d99a6", "太弱了…"),
        ("flat", "dot", "#a1887f", "还行"),
        ("smile", "dot", "#81c784", "不错"),
        ("smile", "happy", "#4fc3f7", "很好！"),
        ("grin", "happy", "#29b6f6", "厉害！"),
        ("grin", "star", "#f2c14e", "完美！"),
        ("grin", "star", "#ffb300", "超完美！"),
        ("grin", "star", "#ff7043", "神之一击！"),
    ]
    for i, (mouth, eyes, colour, caption) in enumerate(faces):
        items = [shape("circle", [0, 0, 44], fill=colour, line=OUTLINE, lineWidth=3),
                 shape("circle", [-14, -16, 12], fill="#ffffff", fillAlpha=0.3)]
        if eyes == "x":
            items += [shape("path", [["M", -22, -16], ["L", -10, -4], ["M", -10, -16], ["L", -22, -4]], line=OUTLINE, lineWidth=3),
                      shape("path", [["M", 10, -16], ["L", 22, -4], ["M", 22, -16], ["L", 10, -4]], line=OUTLINE, lineWidth=3)]
        elif eyes == "dot":
            items += [shape("circle", [-15, -10, 5], fill=OUTLINE), shape("circle", [15, -10, 5], fill=OUTLINE)]
        elif eyes == "happy":
            items += [shape("path", [["M", -22, -8], ["Q", -15, -18, -8, -8]], line=OUTLINE, lineWidth=3),
                      shape("path", [["M", 8, -8], ["Q", 15, -18, 22, -8]], line=OUTLINE, lineWidth=3)]
        else:
            for cx in (-15, 15):
                items.append(shape("polygon", [cx, -20, cx + 3, -12, cx + 10, -12, cx + 4, -7, cx + 6, 1, cx, -4,
                                               cx - 6, 1, cx - 4, -7, cx - 10, -12, cx - 3, -12], fill="#fff3b0",
                                   line=OUTLINE, lineWidth=1.5))
        if mouth == "frown":
            items.append(shape("path", [["M", -16, 22], ["Q", 0, 8, 16, 22]], line=OUTLINE, lineWidth=3))
        elif mouth == "flat":
            items.append(shape("path", [["M", -14, 16], ["L", 14, 16]], line=OUTLINE, lineWidth=3))
        elif mouth == "smile":
            items.append(shape("path", [["M", -16, 10], ["Q", 0, 26, 16, 10]], line=OUTLINE, lineWidth=3))
        else:
            items.append(shape("path", [["M", -20, 8], ["Q", 0, 34, 20, 8], ["Z"]], fill="#7a1f1f", line=OUTLINE, lineWidth=3))
        items.append(text(caption, -70, 50, size=22, color="#ffffff", width=140, align="center"))
        d["launch.meme%d" % (i + 1)] = items

    # Speed number.
    d["hud.speedBack"] = [
        shape("roundRect", [0, 0, 150, 40, 10], fill=PANEL, fillAlpha=0.85, line=PANEL_LINE, lineWidth=2),
        shape("polygon", [10, 28, 22, 8, 34, 28, 26, 28, 26, 34, 18, 34, 18, 28], fill="#ffca28", line=OUTLINE, lineWidth=1.5),
        text("速度", 40, 11, size=16, color="#ffca28"),
    ]
    # Speed-bonus bar.
    for i, colour in enumerate(BAR_COLOURS):
        d["hud.comboBack%d" % (i + 1)] = [
            shape("roundRect", [0, 0, 170, 26, 8], fill=PANEL, fillAlpha=0.85, line=PANEL_LINE, lineWidth=2),
            shape("roundRect", [6, 6, 124, 14, 5], fill="#120d14"),
            text("x%d" % (i + 1), 134, 3, size=16, color=colour),
        ]
    d["hud.comboFill"] = [shape("rect", [0, 0, 124, 14], fill="#ffd23f"), shape("rect", [0, 0, 124, 4], fill="#fff3b0")]
    # Lives bar, one per armour level.
    for i, lives in enumerate(LIVES_BY_ARMOUR):
        w = 30 + 26 * lives
        d["hud.livesBack%d" % (i + 1)] = [
            shape("roundRect", [0, 0, w + 12, 30, 10], fill=PANEL, fillAlpha=0.85, line=PANEL_LINE, lineWidth=2),
            shape("path", [["M", 14, 10], ["C", 14, 2, 26, 2, 26, 10], ["C", 26, 16, 14, 22, 14, 24],
                           ["C", 14, 22, 2, 16, 2, 10], ["C", 2, 2, 14, 2, 14, 10], ["Z"]],
                  fill="#e53935", line=OUTLINE, lineWidth=1.5),
        ]
        d["hud.livesTrack%d" % (i + 1)] = [shape("roundRect", [0, 0, 26 * lives, 14, 5], fill="#120d14")]
        d["hud.livesFill%d" % (i + 1)] = [shape("rect", [0, 0, 26 * lives, 14], fill="#e53935"),
                                          shape("rect", [0, 0, 26 * lives, 4], fill="#ff8a80")]
        d["hud.livesTicks%d" % (i + 1)] = [shape("rect", [26 * k - 1, 0, 2, 14], fill=PANEL_LINE) for k in range(1, lives)]
    # Distance bar.
    d["hud.distanceTrack"] = [shape("roundRect", [-3, -3, 18, DISTANCE_HEIGHT + 6, 6], fill=PANEL, fillAlpha=0.8,
                                    line=PANEL_LINE, lineWidth=2)]
    d["hud.recordBar"] = [shape("rect", [0, -DISTANCE_HEIGHT, 12, DISTANCE_HEIGHT], fill="#f2c14e", fillAlpha=0.6)]
    d["hud.currentBar"] = [shape("rect", [2, -DISTANCE_HEIGHT, 8, DISTANCE_HEIGHT], fill="#4fc3f7")]
    d["hud.mark"] = [shape("polygon", [0, 0, 10, -6, 10, 6], fill="#ffffff", line=OUTLINE, lineWidth=1.5)]
    d["hud.door"] = [shape("rect", [-2, -2, 16, 4], fill="#ffffff")]
    # Gold.
    d["hud.gold"] = [
        shape("roundRect", [0, 0, 130, 32, 10], fill=PANEL, fillAlpha=0.85, line=PANEL_LINE, lineWidth=2),
        shape("circle", [17, 16, 11], fill="#f2c14e", line="#a47a16", lineWidth=2),
        shape("rect", [15, 9, 4, 14], fill="#a47a16"),
    ]
    d["hud.timer"] = [shape("roundRect", [0, 0, 120, 28, 8], fill=PANEL, fillAlpha=0.85, line=PANEL_LINE, lineWidth=2)]
    for name, face in (("up", "#6b4b2a"), ("over", "#8a6238"), ("down", "#4a3320")):
        d["hud.pause." + name] = [
            shape("roundRect", [0, 0, 40, 34, 9], fill=face, line=PANEL_LINE, lineWidth=2),
            shape("rect", [12, 8, 6, 18], fill=TEXT),
            shape("rect", [22, 8, 6, 18], fill=TEXT),
        ]
    d["hud.comboBurst"] = [
        shape("polygon", [0, -46, 12, -16, 44, -20, 20, 2, 34, 32, 0, 16, -34, 32, -20, 2, -44, -20, -12, -16],
              fill="#ff7043", line=OUTLINE, lineWidth=2.5),
        text("连击", -30, -12, size=20, color="#fff3b0", width=60, align="center"),
    ]
    d["hud.hurt"] = [shape("rect", [0, 0, 800, 480], fill="#e53935", fillAlpha=0.45)]
    return d


def symbols():
    s = {}
    s["launchMeter"] = {
        "comment": "The launch gauge: the fill's vertical scale shows the reading; 'button' plays 'perfect' on a perfect press.",
        "base": "Sprite",
        "children": [
            {"draw": "launch.frame", "x": METER_X, "y": METER_Y},
            {"name": "launchMeterGauge", "draw": "launch.gauge", "x": METER_X + 6, "y": METER_Y + 180, "scaleY": 0},
            {"name": "button", "symbol": "launch.button", "x": METER_X + 20, "y": METER_Y + 222},
        ],
    }
    s["launch.button"] = {
        "frames": 20,
        "labels": {"perfect": 2},
        "scripts": {"1": ["stop"], "20": ["stop"]},
        "children": [
            {"draw": "launch.button", "frames": [1, 1]},
            {"draw": "launch.buttonPerfect", "frames": [2, 20],
             "keys": {"2": {"scaleX": 0.6, "scaleY": 0.6}, "8": {"scaleX": 1.35, "scaleY": 1.35, "rotation": 20},
                      "14": {"scaleX": 1, "scaleY": 1, "rotation": 0}}},
        ],
    }
    s["launch.memes"] = {
        "comment": "The reaction pictures, worst (1) to best (6 to 8).",
        "frames": 8,
        "scripts": {"1": ["stop"]},
        "children": [{"draw": "launch.meme%d" % (i + 1), "frames": [i + 1, i + 1]} for i in range(8)],
    }
    s["launchMeme"] = {
        "comment": "The reaction to a launch: pops in and holds (the code stops it on its last frame).",
        "frames": 16,
        "children": [{"name": "memes_symb", "symbol": "launch.memes",
                      "keys": {"1": {"scaleX": 0.2, "scaleY": 0.2}, "6": {"scaleX": 1.15, "scaleY": 1.15},
                               "10": {"scaleX": 1, "scaleY": 1}}}],
    }
    s["SpeedMC"] = {"base": "Sprite", "children": [
        {"draw": "hud.speedBack"},
        {"name": "speedTF", "text": "0", "x": 78, "y": 4, "size": 26, "color": "#ffffff", "bold": True}]}
    s["ComboMC"] = {
        "comment": "The speed-bonus bar: one frame per glyph level; '_mask' is the fill.",
        "base": "ComboMCParent",
        "frames": len(BAR_COLOURS),
        "children": [{"draw": "hud.comboBack%d" % (i + 1), "frames": [i + 1, i + 1]} for i in range(len(BAR_COLOURS))]
        + [{"name": "_mask", "draw": "hud.comboFill", "x": 6, "y": 6, "scaleX": 0}],
    }
    for i in range(len(LIVES_BY_ARMOUR)):
        s["hud.livesInner%d" % (i + 1)] = {"base": "Sprite", "children": [
            {"draw": "hud.livesTrack%d" % (i + 1)},
            {"draw": "hud.livesTicks%d" % (i + 1)},
            {"name": "fill", "draw": "hud.livesFill%d" % (i + 1)}]}
        s["hud.lives%d" % (i + 1)] = {"base": "Sprite", "children": [
            {"draw": "hud.livesBack%d" % (i + 1)},
            {"symbol": "hud.livesInner%d" % (i + 1), "x": 32, "y": 8}]}
    s["HudLvMC"] = {
        "comment": "The lives bar: one frame per armour level; its fill is child 0 / child 1 / child 2.",
        "base": "HudLvMCParent",
        "frames": len(LIVES_BY_ARMOUR),
        "children": [{"symbol": "hud.lives%d" % (i + 1), "frames": [i + 1, i + 1]} for i in range(len(LIVES_BY_ARMOUR))],
    }
    s["DistanceBar"] = {
        "comment": "The distance bar: the record bar and the current bar are children 1 and 2, standing on y 222.",
        "base": "DistanceBarParent",
        "children": [
            {"draw": "hud.distanceTrack"},
            {"name": "maxRecordBar", "draw": "hud.recordBar", "y": DISTANCE_HEIGHT},
            {"name": "curDistanceBar", "draw": "hud.currentBar", "y": DISTANCE_HEIGHT},
            {"draw": "hud.door"},
            {"name": "nxtDoorDistanceTF", "text": "0m", "x": 16, "y": -8, "size": 14, "color": "#ffffff", "bold": True},
            {"name": "maxRecordTF", "text": "0m", "x": 16, "y": 60, "size": 14, "color": "#f2c14e", "bold": True},
            {"name": "curDistanceTF", "text": "0m", "x": 16, "y": 120, "size": 16, "color": "#4fc3f7", "bold": True},
            {"name": "markMC", "draw": "hud.mark", "x": 12, "y": DISTANCE_HEIGHT},
        ],
    }
    s["GameHudGoldMC"] = {"base": "Sprite", "children": [
        {"draw": "hud.gold"},
        {"name": "goldTF", "text": "0", "x": 34, "y": 5, "size": 20, "color": "#f2c14e", "bold": True}]}
    s["timeIndicator"] = {"base": "Sprite", "children": [
        {"draw": "hud.timer"},
        {"name": "txt", "text": "00:00:00", "x": 12, "y": 4, "size": 18, "color": "#ffffff", "bold": True}]}
    s["pauseButton"] = {"base": "StateButton", "states": {"up": "hud.pause.up", "over": "hud.pause.over",
                                                          "down": "hud.pause.down"}}
    s["hud.comboHolder"] = {"base": "Sprite", "children": [
        {"draw": "hud.comboBurst"},
        {"name": "field", "symbol": "objects.ptsText", "x": 0, "y": 34}]}
    s["combo"] = {
        "comment": "The bomb-combo pop-up: child 0 holds the count 'field'; it leaves at its last frame.",
        "frames": 120,
        "children": [{"symbol": "hud.comboHolder",
                      "keys": {"1": {"scaleX": 0.3, "scaleY": 0.3}, "6": {"scaleX": 1.2, "scaleY": 1.2},
                               "10": {"scaleX": 1, "scaleY": 1}, "100": {"alpha": 1}, "120": {"alpha": 0}}}],
    }
    s["hurtTransition"] = {
        "comment": "A red flash over the screen.",
        "frames": 12,
        "children": [{"draw": "hud.hurt", "keys": {"12": {"alpha": 0}}}],
    }
    return s


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "assets", "symbols", "hud.json")
    data = {"comment": "The launch meter and the in-run display. Generated by tools/hud_symbols.py; "
                       "edit that and run it again.",
            "drawings": drawings(), "symbols": symbols()}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
