#!/usr/bin/env python3
"""Writes assets/symbols/wizards.json: the wizards "enemy.wizardLv1", "enemy.wizardLv2",
"enemy.wizardLvX" and their ball clips "enemy.wizardProj" (five balls), "enemy.wizardLv2Proj"
and "enemy.wizardLvXProj" (six balls).

A wizard has its origin at the body centre and faces left at scale 1. Its timeline: "appear"
(frame 1, it grows out of a flash), the idle float from "idle" (looped back by its code base at
frame 60), "disappear" at 61 (it shrinks into a flash; its code base sends "disappeared" at 68
and holds at 69, where nothing is drawn) and "killed" at 70, the body in pieces.

A ball clip has its origin at the wizard's centre. "attack" (frame 1) shows no balls and holds
at frame 2; "makeBallsAppear" (frame 3) brings the balls out from the centre onto a ring;
"attack2" is the loop in which they pulse on the ring, holding both throw frames, which lie
more than 30 frames after "makeBallsAppear"; "hasShot" is a fading puff after the throw. Each
ball is the marker "proj1" ... "proj6" itself, so a ball flies off in the direction it is seen
in. The file is generated: run this script after changing a look and commit its output.

    python3 tools/wizard_symbols.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from monster_symbols import OUT, enemy_symbol, part, shape  # noqa: E402

# kind: (robe, light, dark, hat band, ball clip)
WIZARDS = {
    "wizardLv1": ("#6a4ac4", "#9a7ae3", "#3e2a7a", "#ffd24a", "wizardProj"),
    "wizardLv2": ("#2a8a5a", "#5ac48a", "#145a36", "#e0e0f0", "wizardLv2Proj"),
    "wizardLvX": ("#2a1a22", "#5a3a4a", "#12080e", "#e04a3a", "wizardLvXProj"),
}
APPEAR, IDLE, IDLE_END, DISAPPEAR, GONE, KILLED = 1, 21, 60, 61, 69, 70

# ball clip: (balls, ball look, glow, "attack2", throw1, throw2, loop end, last frame)
BALL_CLIPS = {
    "wizardProj": (5, "parts.SkullBalls.look", "#b08aff", 17, 71, 68, 91, 183),
    "wizardLv2Proj": (6, "parts.SkullBalls2.look", "#8affb0", 16, 95, 98, 110, 201),
    "wizardLvXProj": (6, "parts.SkullBalls2.look", "#ff8a7a", 16, 96, 99, 111, 204),
}
MAKE_BALLS = 3
RING = 56


def wizard_drawings(drawings, kind, robe, light, dark, band):
    d = f"monsters.{kind}"
    drawings[d + ".robe"] = [
        shape("path", [["M", -30, 40], ["Q", -22, -6, -14, -16], ["L", 14, -16], ["Q", 22, -6, 30, 40], ["Z"]], robe),
        shape("path", [["M", -6, -16], ["L", 6, -16], ["L", 10, 40], ["L", -10, 40], ["Z"]], light, line=light,
              width=0, fillAlpha=0.6),
        shape("rect", [-30, 34, 60, 6], dark),
    ]
    drawings[d + ".head"] = [
        shape("circle", [0, -24, 13], "#e8d2b0"),
        shape("path", [["M", -12, -20], ["Q", 0, 4, 12, -20], ["Z"]], "#f0f0f0"),
        shape("circle", [-5, -26, 3], "#ffe14d", line="#101010", width=1),
        shape("circle", [5, -26, 3], "#ffe14d", line="#101010", width=1),
        shape("polygon", [-22, -32, 22, -32, 4, -74, -2, -70], robe),
        shape("rect", [-20, -38, 40, 6], band),
        shape("circle", [6, -52, 3], band, line=band, width=0),
    ]
    drawings[d + ".staff"] = [
        shape("rect", [-3, -40, 6, 84], "#7a5a3a"),
        shape("circle", [0, -46, 9], band, line="#1d1a22", width=2),
        shape("circle", [-2, -48, 3], "#ffffff", line="#ffffff", width=0),
    ]
    drawings[d + ".flash"] = [
        shape("circle", [0, 0, 44], light, line=light, width=0, fillAlpha=0.35),
        shape("polygon", [0, -54, 10, -10, 54, 0, 10, 10, 0, 54, -10, 10, -54, 0, -10, -10], "#ffffff",
              line=light, width=2, fillAlpha=0.8),
    ]
    for p, poly, colour in (("A", [-30, 40, -14, -16, 0, -16, 0, 40], robe),
                            ("B", [0, -16, 14, -16, 30, 40, 0, 40], robe),
                            ("C", [-22, -32, 22, -32, 2, -74], robe),
                            ("D", [-12, -36, 12, -36, 12, -12, -12, -12], "#e8d2b0")):
        drawings[d + f".piece{p}"] = [shape("polygon", poly, colour)]
    return d


def wizard_symbol(symbols, drawings, kind, spec):
    robe, light, dark, band, _ = spec
    d = wizard_drawings(drawings, kind, robe, light, dark, band)
    body = part(symbols, f"parts.{kind}.robe", d + ".robe")
    head = part(symbols, f"parts.{kind}.head", d + ".head")
    staff = part(symbols, f"parts.{kind}.staff", d + ".staff")
    flash = part(symbols, f"parts.{kind}.flash", d + ".flash")
    mid = (IDLE + IDLE_END) // 2
    shown = [APPEAR, GONE - 1]
    grow = {"1": {"scaleX": 0.1, "scaleY": 0.1, "alpha": 0}, "10": {"scaleX": 1.08, "scaleY": 1.08, "alpha": 1},
            "14": {"scaleX": 1, "scaleY": 1}, str(mid): {"y": -6}, str(IDLE_END): {"y": 0},
            str(DISAPPEAR): {"scaleX": 1, "scaleY": 1, "alpha": 1},
            str(GONE - 1): {"scaleX": 0.1, "scaleY": 1.6, "alpha": 0}}
    children = [
        {"name": "flash", "symbol": flash, "frames": [APPEAR, 12], "scaleX": 0.2, "scaleY": 0.2,
         "keys": {"5": {"scaleX": 1.2, "scaleY": 1.2}, "12": {"scaleX": 0.6, "scaleY": 0.6, "alpha": 0}}},
        {"name": "flashOut", "symbol": flash, "frames": [DISAPPEAR, GONE - 1], "scaleX": 0.3, "scaleY": 0.3,
         "alpha": 0.6, "keys": {str(GONE - 3): {"scaleX": 1.3, "scaleY": 1.3, "alpha": 1},
                                str(GONE - 1): {"scaleX": 0.2, "scaleY": 0.2, "alpha": 0}}},
        {"name": "staff", "symbol": staff, "x": -30, "y": 4, "frames": shown,
         "keys": dict(grow, **{str(mid): {"y": -2, "rotation": -8}, str(IDLE_END): {"y": 4, "rotation": 0}})},
        {"name": "body", "symbol": body, "frames": shown, "keys": grow},
        {"name": "head", "symbol": head, "frames": shown, "keys": grow},
    ]
    for i, (ox, oy) in enumerate([(-8, 6), (8, 6), (0, -20), (0, -8)]):
        p = "ABCD"[i]
        children.append({"name": f"piece{i + 1}", "symbol": part(symbols, f"parts.{kind}.piece{p}", d + f".piece{p}"),
                         "x": ox, "y": oy, "frames": [KILLED, KILLED]})
    enemy_symbol(symbols, f"enemy.{kind}",
                 f"Wizard {kind}: appears in a flash, floats, vanishes; its code base loops and hides it.",
                 f"{kind}Parent", KILLED, {"appear": APPEAR, "idle": IDLE, "disappear": DISAPPEAR, "killed": KILLED},
                 children, (-22, -60, 44, 22), (-26, -30, 52, 68))


def ball_clip_symbol(symbols, drawings, kind, spec):
    balls, look, glow, attack2, throw1, throw2, loop_end, last = spec
    has_shot = loop_end + 1
    d = f"monsters.{kind}"
    drawings[d + ".glow"] = [shape("circle", [0, 0, 18], glow, line=glow, width=0, fillAlpha=0.4)]
    drawings[d + ".puff"] = [shape("circle", [0, 0, RING + 10], glow, line=glow, width=3, fillAlpha=0.15)]
    glow_part = part(symbols, f"parts.{kind}.glow", d + ".glow")
    symbols[f"parts.{kind}.ball"] = {"base": "Sprite", "children": [{"symbol": glow_part}, {"symbol": look}]}
    pulse = (attack2 + loop_end) // 2
    children = []
    for i in range(1, balls + 1):
        a = -math.pi / 2 + (i - 1) * 2 * math.pi / balls
        x, y = round(RING * math.cos(a), 2), round(RING * math.sin(a), 2)
        out = 1.12
        children.append({
            "name": f"proj{i}", "symbol": f"parts.{kind}.ball", "frames": [MAKE_BALLS, loop_end],
            "x": round(x * 0.05, 2), "y": round(y * 0.05, 2), "scaleX": 0.2, "scaleY": 0.2, "alpha": 0.3,
            "keys": {str(attack2 - 1): {"x": x, "y": y, "scaleX": 1, "scaleY": 1, "alpha": 1},
                     str(pulse): {"x": round(x * out, 2), "y": round(y * out, 2), "scaleX": 1.15, "scaleY": 1.15},
                     str(loop_end): {"x": x, "y": y, "scaleX": 1, "scaleY": 1}}})
    puff = part(symbols, f"parts.{kind}.puff", d + ".puff")
    children.append({"name": "puff", "symbol": puff, "frames": [has_shot, has_shot + 12], "alpha": 0.8,
                     "keys": {str(has_shot + 12): {"scaleX": 1.4, "scaleY": 1.4, "alpha": 0}}})
    assert throw1 - MAKE_BALLS > 30 and throw2 - MAKE_BALLS > 30, kind
    assert attack2 <= min(throw1, throw2) and max(throw1, throw2) <= loop_end, kind
    symbols[f"enemy.{kind}"] = {
        "comment": f"Ball clip {kind}: {balls} skull balls on a ring; throws at {throw1} and {throw2}.",
        "base": f"{kind}Parent",
        "frames": last,
        "labels": {"attack": 1, "makeBallsAppear": MAKE_BALLS, "attack2": attack2, "hasShot": has_shot},
        "children": children,
    }


def main():
    drawings, symbols = {}, {}
    for kind, spec in WIZARDS.items():
        wizard_symbol(symbols, drawings, kind, spec)
    for kind, spec in BALL_CLIPS.items():
        ball_clip_symbol(symbols, drawings, kind, spec)
    with open(os.path.join(OUT, "wizards.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
