#!/usr/bin/env python3
"""Writes assets/symbols/projectiles.json: the monsters' shots "enemy.Shuriken",
"enemy.Shuriken2", "enemy.Shuriken3", "enemy.ShurikenBig", "enemy.ShurikenBoss",
"enemy.FollowShotProj", "enemy.FollowShotBossProj" (straight shots) and the skull balls
"enemy.SkullBalls", "enemy.SkullBalls2" (the wizards' curving shots).

Every shot has its origin at its centre and points up at rotation 0 inside a part "rotate";
it holds two hit zones: "damageCol" (hurts the knight) and "enemCol" (hurts monsters once
reflected); code switches them by alpha. The file is generated: run this script after
changing a look and commit its output.

    python3 tools/shooter_symbols.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from monster_symbols import OUT, shape  # noqa: E402  (one primitive helper for all monster art)


def zone(kind, name, x, y, w, h):
    """A hit zone child: the zone symbols draw a 100 by 100 box from their origin."""
    return {"name": name, "symbol": kind, "x": x, "y": y, "scaleX": w / 100, "scaleY": h / 100}


def star(points, outer, inner, fill, tip=None):
    """A throwing star pointing up: `points` blades around the centre."""
    coords = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        coords += [round(r * math.cos(a), 2), round(r * math.sin(a), 2)]
    shapes = [shape("polygon", coords, fill)]
    if tip:
        shapes.append(shape("polygon", [0, -outer - 4, -4, -outer + 6, 4, -outer + 6], tip))
    shapes.append(shape("circle", [0, 0, inner * 0.45], "#2a2630"))
    return shapes


# kind: (base class, drawing, zone half size, frames of a spin loop)
STRAIGHT = {
    "Shuriken": ("#b8c2cc", "#e04a3a", 4, 10),
    "Shuriken2": ("#c9a44a", "#e04a3a", 5, 12),
    "Shuriken3": ("#7a4ac9", "#ffd24a", 6, 14),
    "ShurikenBoss": ("#3a3a44", "#ff7a2a", 6, 18),
}


def straight_star(symbols, drawings, kind, colour, tip, blades, size):
    d = f"projectiles.{kind}"
    drawings[d] = star(blades, size, size * 0.4, colour, tip)
    symbols[f"parts.{kind}.look"] = {"base": "Sprite", "children": [{"draw": d}]}
    half = size * 0.7
    symbols[f"enemy.{kind}"] = {
        "comment": f"Straight shot {kind}: a throwing star pointing up at rotation 0.",
        "base": "StraightProjectile",
        "frames": 1,
        "children": [
            {"name": "rotate", "symbol": f"parts.{kind}.look"},
            zone("objects.EnemAttackCol", "damageCol", -half, -half, 2 * half, 2 * half),
            zone("objects.AttackCol", "enemCol", -half, -half, 2 * half, 2 * half),
        ],
    }


def big_star(symbols, drawings):
    """The side shooters' large star: faces left at scale 1, mirrored by code when thrown right."""
    d = "projectiles.ShurikenBig"
    drawings[d] = star(4, 22, 8, "#9aa6b2") + [
        shape("path", [["M", 12, -6], ["Q", 30, 0, 12, 6]], "#e8eef4", line="#e8eef4", width=0, fillAlpha=0.6)]
    symbols["parts.ShurikenBig.look"] = {"base": "Sprite", "children": [{"draw": d}]}
    symbols["enemy.ShurikenBig"] = {
        "comment": "The side shooters' big star, spinning; no rotation, mirrored by the flight's side.",
        "base": "StraightProjectile",
        "frames": 8,
        "scripts": {"8": [{"playFrom": 1}]},
        "children": [
            {"name": "look", "symbol": "parts.ShurikenBig.look", "keys": {"8": {"rotation": 315}}},
            zone("objects.EnemAttackCol", "damageCol", -16, -16, 32, 32),
            zone("objects.AttackCol", "enemCol", -16, -16, 32, 32),
        ],
    }


def follow_shot(symbols, drawings, kind, colour, glow):
    d = f"projectiles.{kind}"
    drawings[d] = [shape("circle", [0, 0, 14], glow, line=glow, width=0, fillAlpha=0.45),
                   shape("circle", [0, 0, 8], colour),
                   shape("circle", [-2, -3, 3], "#ffffff", line="#ffffff", width=0)]
    symbols[f"parts.{kind}.look"] = {"base": "Sprite", "children": [{"draw": d}]}
    symbols[f"enemy.{kind}"] = {
        "comment": f"{kind}: a glowing orb that pulses as it flies.",
        "base": "StraightProjectile",
        "frames": 10,
        "scripts": {"10": [{"playFrom": 1}]},
        "children": [
            {"name": "look", "symbol": f"parts.{kind}.look",
             "keys": {"5": {"scaleX": 1.2, "scaleY": 1.2}, "10": {"scaleX": 1, "scaleY": 1}}},
            zone("objects.EnemAttackCol", "damageCol", -9, -9, 18, 18),
            zone("objects.AttackCol", "enemCol", -9, -9, 18, 18),
        ],
    }


def skull_ball(symbols, drawings, kind, bone, flame):
    d = f"projectiles.{kind}"
    drawings[d] = [
        shape("path", [["M", -12, 4], ["Q", -16, 22, 0, 28], ["Q", 16, 22, 12, 4], ["Z"]], flame, line=flame,
              width=0, fillAlpha=0.7),
        shape("circle", [0, -2, 13], bone),
        shape("rect", [-7, 8, 14, 7], bone),
        shape("circle", [-5, -3, 4], "#1d1a22"),
        shape("circle", [5, -3, 4], "#1d1a22"),
        shape("polygon", [0, 3, -2, 7, 2, 7], "#1d1a22"),
    ]
    symbols[f"parts.{kind}.look"] = {"base": "Sprite", "children": [{"draw": d}]}
    symbols[f"enemy.{kind}"] = {
        "comment": f"{kind}: a flaming skull, the wizards' curving shot.",
        "base": "WizardProjectile",
        "frames": 8,
        "scripts": {"8": [{"playFrom": 1}]},
        "children": [
            {"name": "look", "symbol": f"parts.{kind}.look", "keys": {"4": {"y": -2}, "8": {"y": 0}}},
            zone("objects.EnemAttackCol", "damageCol", -11, -13, 22, 24),
            zone("objects.AttackCol", "enemCol", -11, -13, 22, 24),
        ],
    }


def main():
    drawings, symbols = {}, {}
    for kind, (colour, tip, blades, size) in STRAIGHT.items():
        straight_star(symbols, drawings, kind, colour, tip, blades, size)
    big_star(symbols, drawings)
    follow_shot(symbols, drawings, "FollowShotProj", "#4ad2e0", "#a6f2ff")
    follow_shot(symbols, drawings, "FollowShotBossProj", "#e04ac0", "#ffa6ee")
    skull_ball(symbols, drawings, "SkullBalls", "#eee6d2", "#7a4ae0")
    skull_ball(symbols, drawings, "SkullBalls2", "#d8f0c8", "#3ac96a")
    with open(os.path.join(OUT, "projectiles.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
