#!/usr/bin/env python3
"""Writes assets/symbols/bosses.json: the floor bosses "enemy.Boss9" (floor 1, a horned
giant jumper) and "enemy.Boss3" (floor 2, a great bat with a crown of spikes) the thorn ball
"enemy.BossCiTou" (floor 3), the ninja giant "enemy.Boss2" (floor 6), the shooting floor bosses "enemy.Boss6" (floor 4), "enemy.Boss7" (floor 5), "enemy.Boss4" (floor 7),
"enemy.Boss5" (floors 9 and 10), the archmage "enemy.Boss8" (floor 8, a wizard twice and a
half the size of the wizards, on their timeline) and the final boss "enemy.Boss10" (a crowned
stone eye).

Bosses are drawn about 300 units tall so that at the monsters' scale of 0.7 they stand 180 to
260 units on the stage; like the monsters they face left at scale 1, have their origin at the
body centre, one weak zone on top of the head, attack zones on the body, and a "killed" frame
whose body lies in piece containers for the particle burst. The file is generated: run this
script after changing a look and commit its output.

    python3 tools/boss_symbols.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from monster_symbols import OUT, enemy_symbol, shape, part  # noqa: E402
import wizard_symbols as wiz  # noqa: E402


def pieces(symbols, drawings, d, key, colours, frame, count=5):
    """Piece containers of the killed frame: wedges of the body around the centre."""
    children = []
    for i in range(count):
        a0 = i * 360 / count
        pts = [0, 0]
        for a in (a0, a0 + 360 / count / 2, a0 + 360 / count):
            r = math.radians(a)
            pts += [round(70 * math.cos(r), 1), round(70 * math.sin(r), 1)]
        drawings[f"{d}.piece{i}"] = [shape("polygon", pts, colours[i % len(colours)])]
        name = part(symbols, f"parts.{key}.piece{i}", f"{d}.piece{i}")
        children.append({"name": f"piece{i + 1}", "symbol": name, "frames": [frame, frame]})
    return children


def sized_zones(size):
    """The weak zone across the top of a body `size` (width, height) wide and tall about its
    centre, and the attack zone over the rest of it."""
    w, h = size
    return (-w * 0.35, -h / 2 - 10, w * 0.7, 45), (-w / 2, -h / 2 + 30, w, h - 40)


def body_part(symbols, drawings, key, body_shapes):
    """The body drawing of a one-piece boss and its part; the part's name."""
    d = f"bosses.{key.lower()}"
    drawings[d + ".body"] = body_shapes
    return part(symbols, f"parts.{key.lower()}.body", d + ".body")


def body_pieces(symbols, drawings, key, body_shapes, killed):
    """The pieces of a one-piece boss's killed frame, in the colours of its first three shapes."""
    colours = [sh["fill"] for sh in body_shapes[:3]]
    return pieces(symbols, drawings, f"bosses.{key.lower()}", key.lower(), colours, killed)


def boss9(symbols, drawings):
    # Frames: 1 spawn, 2 idle (held), 3 "goingDown", 4 held, 5 "killed".
    d = "bosses.boss9"
    body, light, dark, horn = "#7a3b2e", "#b3654f", "#4a1f17", "#f2e6c9"
    drawings[d + ".body"] = [
        shape("polygon", [-70, -80, -130, -160, -40, -110], horn),
        shape("polygon", [70, -80, 130, -160, 40, -110], horn),
        shape("ellipse", [-120, -110, 240, 210], body, width=4),
        shape("ellipse", [-80, -96, 110, 50], light, line=light, width=0),
        shape("ellipse", [-90, 40, 180, 50], dark, line=dark, width=0),
        shape("circle", [-40, -30, 24], "#ffde4a", width=3),
        shape("circle", [-44, -30, 11], "#101010"),
        shape("circle", [40, -30, 22], "#ffde4a", width=3),
        shape("circle", [36, -30, 10], "#101010"),
        shape("path", [["M", -60, 40], ["Q", 0, 70, 60, 40], ["L", 50, 30], ["Q", 0, 52, -50, 30], ["Z"]], "#2a0c08"),
    ] + [shape("polygon", [x - 8, 34, x, 52, x + 8, 36], "#ffffff") for x in (-36, -12, 12, 36)] + [
        shape("polygon", [-110, 60, -150, 110, -80, 90], dark),
        shape("polygon", [110, 60, 150, 110, 80, 90], dark),
    ]
    drawings[d + ".down"] = [
        shape("polygon", [-70, -80, -140, -130, -40, -110], horn),
        shape("polygon", [70, -80, 140, -130, 40, -110], horn),
        shape("ellipse", [-115, -120, 230, 225], body, width=4),
        shape("ellipse", [-76, -104, 100, 46], light, line=light, width=0),
        shape("circle", [-40, -36, 26], "#ffffff", width=3),
        shape("circle", [-40, -30, 10], "#101010"),
        shape("circle", [40, -36, 24], "#ffffff", width=3),
        shape("circle", [40, -30, 9], "#101010"),
        shape("ellipse", [-30, 20, 60, 56], "#2a0c08"),
        shape("polygon", [-110, 0, -160, -40, -100, -30], dark),
        shape("polygon", [110, 0, 160, -40, 100, -30], dark),
    ]
    b = part(symbols, "parts.boss9.body", d + ".body")
    dn = part(symbols, "parts.boss9.down", d + ".down")
    children = [
        {"name": "body", "symbol": b, "frames": [1, 2], "keys": {"2": {"scaleX": 1.04, "scaleY": 0.96}}},
        {"name": "body", "symbol": dn, "frames": [3, 4], "keys": {"4": {"y": -4}}},
    ] + pieces(symbols, drawings, d, "boss9", [body, dark, light], 5)
    enemy_symbol(symbols, "enemy.Boss9", "Floor-1 boss: a horned giant jumper; idle held on 2, goingDown held on 4.",
                "Boss9Parent", 5, {"idle": 2, "goingDown": 3, "killed": 5}, children,
                (-90, -130, 180, 50), (-110, -80, 220, 170), scripts={"5": ["stop"]})


def boss3(symbols, drawings):
    # Frames 1 to 10: the wing beat, looped from "init" by the class; 11 "killed".
    d = "bosses.boss3"
    body, light, dark, crown = "#3e2f6b", "#6d5aa8", "#1f1740", "#e6c34a"
    drawings[d + ".body"] = [
        shape("polygon", [-60, -70, -50, -120, -25, -80, 0, -135, 25, -80, 50, -120, 60, -70], crown, width=3),
        shape("ellipse", [-80, -80, 160, 160], body, width=4),
        shape("ellipse", [-50, -70, 70, 36], light, line=light, width=0),
        shape("circle", [-28, -14, 18], "#ff4a3a", width=3),
        shape("circle", [-30, -14, 7], "#101010"),
        shape("circle", [28, -14, 16], "#ff4a3a", width=3),
        shape("circle", [26, -14, 6], "#101010"),
    ] + [shape("polygon", [x - 10, 30, x, 56, x + 10, 30], "#ffffff") for x in (-20, 20)]
    wing = [["M", 0, 0], ["Q", -70, -90, -150, -50], ["Q", -125, -15, -140, 25], ["Q", -90, 5, -75, 45],
            ["Q", -40, 10, 0, 30], ["Z"]]
    drawings[d + ".wingL"] = [shape("path", wing, dark, width=3)]
    drawings[d + ".wingR"] = [shape("path", [[c[0]] + [(-v if i % 2 == 0 else v) for i, v in enumerate(c[1:])]
                                             for c in wing[:-1]] + [["Z"]], dark, width=3)]
    wl = part(symbols, "parts.boss3.wingL", d + ".wingL")
    wr = part(symbols, "parts.boss3.wingR", d + ".wingR")
    bd = part(symbols, "parts.boss3.body", d + ".body")
    children = [
        {"name": "wingL", "symbol": wl, "x": -50, "y": -10, "frames": [1, 10],
         "keys": {"6": {"rotation": 30, "scaleY": 0.6}, "10": {"rotation": 0, "scaleY": 1}}},
        {"name": "wingR", "symbol": wr, "x": 50, "y": -10, "frames": [1, 10],
         "keys": {"6": {"rotation": -30, "scaleY": 0.6}, "10": {"rotation": 0, "scaleY": 1}}},
        {"name": "body", "symbol": bd, "frames": [1, 10], "keys": {"6": {"y": -8}, "10": {"y": 0}}},
    ] + pieces(symbols, drawings, d, "boss3", [body, dark, crown], 11)
    enemy_symbol(symbols, "enemy.Boss3", "Floor-2 boss: a crowned great bat; flaps in a loop from init to frame 10.",
                "Boss3Parent", 11, {"init": 1, "killed": 11}, children,
                (-60, -110, 120, 45), (-130, -65, 260, 130), scripts={"11": ["stop"]})


def boss10(symbols, drawings):
    # Frames: 1-10 "idle" (held on 10), 11-30 "prepShoot" (held on 30), 31-49 "shoot" (back to
    # idle on 49), 50 "killed".
    d = "bosses.boss10"
    stone, light, dark, fire = "#4b4f5c", "#7d8396", "#262933", "#ff6a1f"
    drawings[d + ".body"] = [
        shape("polygon", [-100, -60, -150, -150, -60, -100, 0, -170, 60, -100, 150, -150, 100, -60], dark, width=4),
        shape("circle", [0, 0, 120], stone, width=5),
        shape("ellipse", [-80, -100, 110, 50], light, line=light, width=0),
        shape("circle", [0, -10, 48], "#f5efe0", width=4),
        shape("circle", [0, -10, 22], fire, width=3),
        shape("circle", [0, -10, 9], "#101010"),
        shape("path", [["M", -70, 60], ["L", -40, 85], ["L", -15, 62], ["L", 15, 85], ["L", 40, 62], ["L", 70, 85],
                        ["L", 80, 55], ["Q", 0, 90, -80, 55], ["Z"]], "#1a0b06", width=3),
    ]
    drawings[d + ".glow"] = [shape("circle", [0, -10, 70], fire, line=fire, width=0, fillAlpha=0.45)]
    drawings[d + ".muzzle"] = [shape("circle", [0, 0, 3], fire, line=fire, width=0, fillAlpha=0)]
    bd = part(symbols, "parts.boss10.body", d + ".body")
    gl = part(symbols, "parts.boss10.glow", d + ".glow")
    mz = part(symbols, "parts.boss10.muzzle", d + ".muzzle")
    children = [
        {"name": "glow", "symbol": gl, "frames": [11, 49],
         "keys": {"11": {"scaleX": 0.4, "scaleY": 0.4}, "30": {"scaleX": 1.1, "scaleY": 1.1},
                  "31": {"scaleX": 1.4, "scaleY": 1.4}, "49": {"scaleX": 0.5, "scaleY": 0.5}}},
        {"name": "body", "symbol": bd, "frames": [1, 49],
         "keys": {"5": {"y": -6}, "10": {"y": 0}, "11": {"scaleX": 1, "scaleY": 1}, "30": {"scaleX": 0.92, "scaleY": 1.08},
                  "31": {"scaleX": 1.1, "scaleY": 0.9}, "49": {"scaleX": 1, "scaleY": 1}}},
        {"name": "shooter1", "symbol": mz, "x": 0, "y": -10, "frames": [1, 50]},
    ] + pieces(symbols, drawings, d, "boss10", [stone, dark, light, fire], 50, 6)
    enemy_symbol(symbols, "enemy.Boss10", "Final boss: a crowned stone eye; charges its glow in prepShoot, spits in shoot.",
                "Boss10Parent", 50, {"idle": 1, "prepShoot": 11, "shoot": 31, "killed": 50}, children,
                (-80, -150, 160, 50), (-115, -100, 230, 200))


def shooter_boss(symbols, drawings, key, comment, base, body_shapes, frames, muzzles, size):
    """A shooting boss: `frames` = (prepShoot, shoot, killed) first frames; idle from 1. The body
    leans back while it winds up (prepShoot) and lunges forward when it shoots."""
    prep, shoot, killed = frames
    d = f"bosses.{key.lower()}"
    bd = body_part(symbols, drawings, key, body_shapes)
    drawings[d + ".muzzle"] = [shape("circle", [0, 0, 3], "#ffffff", line="#ffffff", width=0, fillAlpha=0)]
    mz = part(symbols, f"parts.{key.lower()}.muzzle", d + ".muzzle")
    half = max(2, (prep - 1) // 2 + 1)
    children = [
        {"name": "body", "symbol": bd, "frames": [1, killed - 1],
         "keys": {str(half): {"y": -6}, str(prep - 1): {"y": 0},
                  str(prep): {"rotation": 0, "scaleX": 1, "scaleY": 1},
                  str(shoot - 1): {"rotation": -8, "scaleX": 0.92, "scaleY": 1.08},
                  str(shoot): {"rotation": 6, "scaleX": 1.1, "scaleY": 0.92},
                  str(killed - 1): {"rotation": 0, "scaleX": 1, "scaleY": 1}}},
    ]
    for i, (mx, my) in enumerate(muzzles):
        children.append({"name": f"shooter{i + 1}", "symbol": mz, "x": mx, "y": my, "frames": [1, killed]})
    children += body_pieces(symbols, drawings, key, body_shapes, killed)
    enemy_symbol(symbols, f"enemy.{key}", comment, base, killed, {"idle": 1, "prepShoot": prep, "shoot": shoot, "killed": killed},
                children, *sized_zones(size), scripts={str(killed): ["stop"]})


def shooter_bosses(symbols, drawings):
    totem, t2, t3 = "#2f6b4f", "#5fa884", "#173826"
    shooter_boss(symbols, drawings, "Boss6", "Floor-4 boss: a three-horned totem firing from each horn.",
                 "Boss6Parent", [
                     shape("rect", [-90, -110, 180, 230], totem, width=4),
                     shape("rect", [-70, -95, 60, 40], t2, line=t2, width=0),
                     shape("rect", [-90, 60, 180, 60], t3, width=3),
                     shape("polygon", [-90, -100, -140, -170, -60, -110], "#e8dcb0", width=3),
                     shape("polygon", [-25, -110, 0, -190, 25, -110], "#e8dcb0", width=3),
                     shape("polygon", [90, -100, 140, -170, 60, -110], "#e8dcb0", width=3),
                     shape("rect", [-55, -40, 40, 26], "#ffd23a", width=3),
                     shape("rect", [15, -40, 40, 26], "#ffd23a", width=3),
                     shape("rect", [-50, 10, 100, 30], "#101010"),
                 ], (23, 41, 51), [(-135, -165), (0, -185), (135, -165)], (200, 260))
    crab, c2, c3 = "#b8452f", "#e07a5e", "#6b2114"
    shooter_boss(symbols, drawings, "Boss7", "Floor-5 boss: a cannon crab lobbing shells up and right.",
                 "Boss7Parent", [
                     shape("ellipse", [-120, -70, 240, 150], crab, width=4),
                     shape("ellipse", [-80, -60, 110, 40], c2, line=c2, width=0),
                     shape("polygon", [-120, 40, -160, 100, -100, 70], c3, width=3),
                     shape("polygon", [120, 40, 160, 100, 100, 70], c3, width=3),
                     shape("rect", [20, -130, 50, 80], "#3a3a44", width=4),
                     shape("circle", [-40, -60, 18], "#ffffff", width=3),
                     shape("circle", [-40, -60, 7], "#101010"),
                     shape("path", [["M", -150, -10], ["Q", -190, -60, -150, -90], ["L", -130, -50], ["Z"]], c3, width=3),
                 ], (10, 30, 45), [(45, -130)], (240, 200))
    kite, k2, k3 = "#4a3f8f", "#8276d1", "#221c4d"
    shooter_boss(symbols, drawings, "Boss4", "Floor-7 boss: a manta kite dropping bombs from its belly.",
                 "Boss4Parent", [
                     shape("polygon", [0, -110, 140, 0, 0, 60, -140, 0], kite, width=4),
                     shape("polygon", [0, -90, 60, -20, 0, 0, -60, -20], k2, line=k2, width=0),
                     shape("path", [["M", 0, 60], ["Q", 20, 110, -10, 150], ["Q", 10, 110, -6, 60], ["Z"]], k3, width=3),
                     shape("circle", [-30, -20, 14], "#ff3a6a", width=3),
                     shape("circle", [30, -20, 14], "#ff3a6a", width=3),
                 ], (12, 25, 50), [(0, 40)], (260, 200))
    gol, g2, g3 = "#6b6250", "#a39a82", "#37322a"
    shooter_boss(symbols, drawings, "Boss5", "Floors 9 and 10 boss: a twin-armed golem throwing both ways.",
                 "Boss5Parent", [
                     shape("rect", [-80, -120, 160, 220], gol, width=4),
                     shape("rect", [-60, -105, 70, 40], g2, line=g2, width=0),
                     shape("rect", [-150, -60, 70, 40], g3, width=3),
                     shape("rect", [80, -60, 70, 40], g3, width=3),
                     shape("circle", [0, -60, 26], "#5ad1ff", width=3),
                     shape("circle", [0, -60, 10], "#101010"),
                     shape("rect", [-70, 100, 50, 30], g3, width=3),
                     shape("rect", [20, 100, 50, 30], g3, width=3),
                 ], (17, 40, 55), [(-150, -40), (150, -40)], (240, 260))


def attack_boss(symbols, drawings, key, comment, base, body_shapes, labels, size):
    """A boss that winds up ("prepAttack") and strikes ("attack"): squashed and drawn back while
    it winds up, stretched when it strikes; `labels` name the first frames, "killed" the last."""
    killed = labels["killed"]
    bd = body_part(symbols, drawings, key, body_shapes)
    prep, attack = labels["prepAttack"], labels["attack"]
    keys = {str(prep): {"scaleX": 1, "scaleY": 1, "y": 0}, str(attack - 1): {"scaleX": 1.12, "scaleY": 0.86, "y": 8},
            str(attack): {"scaleX": 0.9, "scaleY": 1.15, "y": -10}, str(killed - 1): {"scaleX": 1, "scaleY": 1, "y": 0}}
    children = [{"name": "body", "symbol": bd, "frames": [1, killed - 1], "keys": keys}]
    children += body_pieces(symbols, drawings, key, body_shapes, killed)
    enemy_symbol(symbols, f"enemy.{key}", comment, base, killed, labels, children, *sized_zones(size))


def attack_bosses(symbols, drawings):
    ball, b2, b3 = "#8a2f5e", "#c2628f", "#4a1431"
    spikes = []
    for i in range(12):
        a = math.radians(i * 30)
        c, s_ = math.cos(a), math.sin(a)
        spikes.append(shape("polygon", [round(95 * c - 14 * s_, 1), round(95 * s_ + 14 * c, 1), round(150 * c, 1),
                                        round(150 * s_, 1), round(95 * c + 14 * s_, 1), round(95 * s_ - 14 * c, 1)],
                            "#e0d8c8", width=3))
    attack_boss(symbols, drawings, "BossCiTou", "Floor-3 boss: a great thorn ball that bristles its spikes.",
                "BossCiTouParent", [shape("circle", [0, 0, 100], ball, width=4),
                                    shape("ellipse", [-60, -80, 80, 40], b2, line=b2, width=0),
                                    shape("circle", [0, 40, 40], b3, line=b3, width=0)] + spikes + [
                    shape("circle", [-34, -14, 20], "#ffffff", width=3), shape("circle", [-34, -14, 8], "#101010"),
                    shape("circle", [34, -14, 20], "#ffffff", width=3), shape("circle", [34, -14, 8], "#101010")],
                {"idle": 2, "prepAttack": 3, "attack": 9, "killed": 15}, (220, 220))
    ninja, n2, n3 = "#26324a", "#4d6490", "#111827"
    attack_boss(symbols, drawings, "Boss2", "Floor-6 boss: a hooded ninja giant that charges a fireball.",
                "Boss2Parent", [shape("polygon", [0, -140, 100, -40, 90, 110, -90, 110, -100, -40], ninja, width=4),
                                shape("polygon", [0, -120, 60, -50, -60, -50], n2, line=n2, width=0),
                                shape("rect", [-90, 60, 180, 50], n3, width=3),
                                shape("rect", [-70, -40, 140, 34], "#f2d7b6", width=3),
                                shape("polygon", [-50, -28, -12, -20, -50, -14], "#c0221c"),
                                shape("polygon", [50, -28, 12, -20, 50, -14], "#c0221c"),
                                shape("path", [["M", 90, 20], ["Q", 150, -20, 130, -80]], n3, width=8)],
                {"idle": 1, "prepAttack": 12, "loop": 30, "attack": 47, "killed": 104}, (200, 260))


def scaled(shapes, k):
    """The shapes of a drawing `k` times larger about the origin, strokes included."""
    out = []
    for sh in shapes:
        sh = dict(sh)
        for kind in ("circle", "rect", "ellipse", "polygon"):
            if kind in sh:
                sh[kind] = [round(v * k, 1) for v in sh[kind]]
        if "path" in sh:
            sh["path"] = [[c[0]] + [round(v * k, 1) for v in c[1:]] for c in sh["path"]]
        sh["lineWidth"] = round(sh.get("lineWidth", 2) * k * 0.6, 1)
        out.append(sh)
    return out


def boss8(symbols, drawings):
    """Floor-8 boss: an archmage on the wizards' timeline ("appear" 1, "idle" 21 looped back at
    60, "disappear" 61 with "disappeared" sent at 68 and nothing drawn at 69, "killed" 70), drawn
    2.5 times their size. Its balls are the six-ball clip of the wizards."""
    k = 2.5
    kind = "Boss8"
    robe, light, dark, band = "#8a1f3a", "#c4506e", "#4a0c1e", "#ffc83a"
    d = wiz.wizard_drawings(drawings, kind, robe, light, dark, band)
    for p in "ABCD":  # the small wizards' pieces; the boss bursts into wedges like the other bosses
        del drawings[f"{d}.piece{p}"]
    for key in [n for n in drawings if n.startswith(d + ".")]:
        drawings[key] = scaled(drawings[key], k)
    # A beard of office and a second star on the hat set it apart from the small wizards.
    drawings[d + ".head"] += scaled([shape("path", [["M", -10, -14], ["Q", 0, 18, 10, -14], ["Z"]], "#f4f4f4"),
                                     shape("circle", [-6, -60, 3], band, line=band, width=0)], k)
    parts = {n: part(symbols, f"parts.{kind}.{n}", f"{d}.{n}") for n in ("robe", "head", "staff", "flash")}
    A, IDLE, END, DIS, GONE, KILLED = wiz.APPEAR, wiz.IDLE, wiz.IDLE_END, wiz.DISAPPEAR, wiz.GONE, wiz.KILLED
    mid = (IDLE + END) // 2
    shown = [A, GONE - 1]
    grow = {"1": {"scaleX": 0.1, "scaleY": 0.1, "alpha": 0}, "10": {"scaleX": 1.08, "scaleY": 1.08, "alpha": 1},
            "14": {"scaleX": 1, "scaleY": 1}, str(mid): {"y": -6 * k}, str(END): {"y": 0},
            str(DIS): {"scaleX": 1, "scaleY": 1, "alpha": 1}, str(GONE - 1): {"scaleX": 0.1, "scaleY": 1.6, "alpha": 0}}
    children = [
        {"name": "flash", "symbol": parts["flash"], "frames": [A, 12], "scaleX": 0.2, "scaleY": 0.2,
         "keys": {"5": {"scaleX": 1.2, "scaleY": 1.2}, "12": {"scaleX": 0.6, "scaleY": 0.6, "alpha": 0}}},
        {"name": "flashOut", "symbol": parts["flash"], "frames": [DIS, GONE - 1], "scaleX": 0.3, "scaleY": 0.3,
         "alpha": 0.6, "keys": {str(GONE - 3): {"scaleX": 1.3, "scaleY": 1.3, "alpha": 1},
                                str(GONE - 1): {"scaleX": 0.2, "scaleY": 0.2, "alpha": 0}}},
        {"name": "staff", "symbol": parts["staff"], "x": -30 * k, "y": 4 * k, "frames": shown,
         "keys": dict(grow, **{str(mid): {"y": -2 * k, "rotation": -8}, str(END): {"y": 4 * k, "rotation": 0}})},
        {"name": "body", "symbol": parts["robe"], "frames": shown, "keys": grow},
        {"name": "head", "symbol": parts["head"], "frames": shown, "keys": grow},
    ] + pieces(symbols, drawings, d, "boss8", [robe, dark, light, band], KILLED, 6)
    enemy_symbol(symbols, "enemy.Boss8", "Floor-8 boss: an archmage; appears in a flash, floats, throws six balls, vanishes.",
                "Boss8Parent", KILLED, {"appear": A, "idle": IDLE, "disappear": DIS, "killed": KILLED}, children,
                (-22 * k, -62 * k, 44 * k, 22 * k), (-28 * k, -32 * k, 56 * k, 72 * k))


def main():
    symbols, drawings = {}, {}
    boss9(symbols, drawings)
    boss3(symbols, drawings)
    boss10(symbols, drawings)
    shooter_bosses(symbols, drawings)
    attack_bosses(symbols, drawings)
    boss8(symbols, drawings)
    with open(os.path.join(OUT, "bosses.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
