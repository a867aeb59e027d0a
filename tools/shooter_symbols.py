#!/usr/bin/env python3
"""Writes assets/symbols/shooters.json, the shooting monsters (the fixed-pattern shooters
"enemy.shooterLv1_0" to "enemy.shooterLvX", the follow shooters "enemy.followShooterLv1" to
"enemy.followShooterLvX" and the side shooters "enemy.sideShooterLv1" to
"enemy.sideShooterLvX"), and assets/symbols/projectiles.json: the monsters' shots "enemy.Shuriken",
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
# One set of primitive helpers for all monster art; zone_f is a hit zone shown on given frames.
from monster_symbols import OUT, enemy_symbol, part, shape, zone as zone_f  # noqa: E402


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


# --- shooting monsters ----------------------------------------------------------------------
#
# Every shooter has its origin at the body centre and faces left at scale 1. Its timeline:
# an idle loop from frame 1 (played at spawn), the warning from "prepShoot" (held on its last
# frame until the shot), the throw from "shoot" (back to the idle loop at its end) and the
# "killed" frame, the body in pieces. Muzzles "shooter1" to "shooter3" are hidden markers.

IDLE, PREP, THROW = 12, 8, 8

# kind: (base class, body, light, dark, muzzles as (x, y), drawing family)
SHOOTERS = {
    "shooterLv1_0": ("StraitThrow", "#5a7ac4", "#8aa6e3", "#34508f", [(0, -40)], "hood"),
    "shooterLv1_1": ("SideThrow", "#4aa68a", "#7ad2b6", "#2a7460", [(-26, -30)], "hood"),
    "shooterLv2_0": ("SideThrowDouble", "#c47a3a", "#e3a66a", "#8f5020", [(-28, -28), (28, -28)], "hood"),
    "shooterLv2_1": ("shooterLv2_1Parent", "#a64a4a", "#d27a7a", "#742a2a", [(-28, -28), (0, -42)], "hood"),
    "shooterLv3": ("ShooterTriple", "#7a4ac4", "#a67ae3", "#50348f", [(-28, -28), (28, -28), (0, -42)], "hood"),
    "shooterLvX": ("ShooterTriple", "#3a2a44", "#6a5a74", "#1e1428", [(-28, -28), (28, -28), (0, -42)], "hood"),
    "followShooterLv1": ("MarioBombKite", "#e0c04a", "#f2de8a", "#a68a20", [(0, 26)], "kite"),
    "followShooterLv2": ("MarioBombKite", "#e07a4a", "#f2a68a", "#a64a20", [(0, 26)], "kite"),
    "followShooterLvX": ("MarioBombKite", "#8a2a2a", "#b85a5a", "#501414", [(0, 26)], "kite"),
    "sideShooterLv1": ("SideSideShooter", "#6ab84a", "#9ade7a", "#3a8a2a", [(-34, 0)], "cannon"),
    "sideShooterLv2": ("SideSideShooter", "#4a8ab8", "#7ab6de", "#2a5a8a", [(-34, 0)], "cannon"),
    "sideShooterLv3": ("SideSideShooter", "#b84a8a", "#de7ab6", "#8a2a5a", [(-34, 0)], "cannon"),
    "sideShooterLvX": ("SideSideShooter", "#2e2e3a", "#5e5e6a", "#16161e", [(-34, 0)], "cannon"),
}


def shooter_drawings(drawings, kind, body, light, dark, family):
    d = f"monsters.{kind}"
    eyes = [shape("circle", [-10, -8, 5], "#ffe14d"), shape("circle", [-11, -8, 2.5], "#101010"),
            shape("circle", [8, -8, 5], "#ffe14d"), shape("circle", [7, -8, 2.5], "#101010")]
    if family == "hood":
        drawings[d + ".body"] = [
            shape("path", [["M", -30, 30], ["Q", -34, -30, 0, -38], ["Q", 34, -30, 30, 30], ["Z"]], body),
            shape("ellipse", [-20, -22, 40, 26], "#1d1a22", line="#1d1a22", width=0),
            shape("ellipse", [-20, -34, 24, 10], light, line=light, width=0),
            shape("rect", [-30, 16, 60, 8], dark),
        ] + eyes
        drawings[d + ".arm"] = [shape("roundRect", [-5, -22, 10, 24, 4], dark),
                                shape("circle", [0, -22, 6], light)]
    elif family == "kite":
        drawings[d + ".body"] = [
            shape("polygon", [0, -40, 34, -6, 0, 22, -34, -6], body),
            shape("polygon", [0, -40, 0, 22, -34, -6], light, line=light, width=0, fillAlpha=0.6),
            shape("path", [["M", 0, 22], ["Q", -8, 34, 4, 44], ["Q", 12, 52, 2, 60]], body, line=dark, width=2,
                  fillAlpha=0),
            shape("circle", [0, 26, 8], "#2a2630"),
        ] + eyes
        drawings[d + ".arm"] = [shape("circle", [0, 0, 5], "#ff7a2a")]
    else:
        drawings[d + ".body"] = [
            shape("ellipse", [-28, -26, 56, 52], body),
            shape("ellipse", [-18, -22, 24, 12], light, line=light, width=0),
            shape("roundRect", [-40, -8, 26, 16, 4], dark),
            shape("polygon", [14, -22, 34, -30, 26, -10], dark),
            shape("polygon", [14, 22, 34, 30, 26, 10], dark),
        ] + eyes
        drawings[d + ".arm"] = [shape("circle", [0, 0, 7], "#1d1a22")]
    drawings[d + ".pieceA"] = [shape("polygon", [-28, 0, -20, -26, 0, -32, 0, 0], body)]
    drawings[d + ".pieceB"] = [shape("polygon", [0, -32, 20, -26, 28, 0, 0, 0], body)]
    drawings[d + ".pieceC"] = [shape("polygon", [-28, 2, 0, 2, 0, 28, -20, 22], dark)]
    drawings[d + ".pieceD"] = [shape("polygon", [0, 2, 28, 2, 20, 22, 0, 28], dark)]
    return d


def shooter_symbol(symbols, drawings, kind, spec):
    base, body, light, dark, muzzles, family = spec
    d = shooter_drawings(drawings, kind, body, light, dark, family)
    coded = kind == "shooterLv2_1"
    idle = 16 if coded else IDLE
    prep_from, shoot_from = idle + 1, (32 if coded else idle + PREP) + 1
    shoot_end = 42 if coded else shoot_from + THROW - 1
    killed = shoot_end + 1
    bd = part(symbols, f"parts.{kind}.body", d + ".body")
    arm = part(symbols, f"parts.{kind}.arm", d + ".arm")
    half = idle // 2 + 1
    children = [
        {"name": "body", "symbol": bd, "frames": [1, shoot_end],
         "keys": {str(half): {"y": 2, "scaleY": 0.96}, str(idle): {"y": 0, "scaleY": 1},
                  str(shoot_from - 1): {"y": 4, "scaleX": 1.08, "scaleY": 0.92},
                  str(shoot_from + 2): {"y": -3, "scaleX": 0.94, "scaleY": 1.06},
                  str(shoot_end): {"y": 0, "scaleX": 1, "scaleY": 1}}},
    ]
    for i, (mx, my) in enumerate(muzzles):
        children.append({"name": f"arm{i + 1}", "symbol": arm, "x": mx, "y": my + 10, "frames": [1, shoot_end],
                         "keys": {str(shoot_from - 1): {"y": my + 14}, str(shoot_from + 1): {"y": my + 2},
                                  str(shoot_end): {"y": my + 10}}})
        children.append({"name": f"shooter{i + 1}", "draw": "monsters.marker", "x": mx, "y": my,
                         "frames": [1, killed], "visible": False})
    for i, (ox, oy) in enumerate([(-6, -4), (6, -4), (-6, 6), (6, 6)]):
        p = part(symbols, f"parts.{kind}.piece{'ABCD'[i]}", d + f".piece{'ABCD'[i]}")
        children.append({"name": f"piece{i + 1}", "symbol": p, "x": ox, "y": oy, "frames": [killed, killed]})
    labels = {"prepShoot": prep_from, "shoot": shoot_from, "killed": killed}
    if coded:
        labels["idle"] = 1
        scripts = {}  # its code base loops the timeline
    else:
        labels["idle"] = 1
        scripts = {str(idle): [{"playFrom": 1}], str(shoot_from - 1): ["stop"],
                   str(shoot_end): [{"playFrom": 1}], str(killed): ["stop"]}
    enemy_symbol(symbols, f"enemy.{kind}", f"Shooting monster {kind} ({base}): idle loop, warning, throw.", base,
                 killed, labels, children, (-26, -40, 52, 20), (-30, -20, 60, 48), scripts=scripts)


# --- dashers and the treasure carrier --------------------------------------------------------
#
# A dasher: idle loop from frame 1 (and "idle"), the wind-up from "prepAttack" (held on its
# last frame), the beam from "attack" (a long attack zone straight up from the body, at the
# knight, who is always above a dasher hovering low on the screen; held until the code returns
# it to idle) and "killed". The treasure carrier: a chest with wings, flapping in a loop.

DASHERS = {"dasherLv1": ("#c44a6a", "#e37a96", "#8f2a44"), "dasherLv2": ("#6a4ac4", "#967ae3", "#442a8f"),
           "dasherLvX": ("#2a1a2e", "#5a4a5e", "#140a16")}


def dasher_symbol(symbols, drawings, kind, colours):
    body, light, dark = colours
    d = f"monsters.{kind}"
    drawings[d + ".body"] = [
        shape("ellipse", [-30, -28, 60, 52], body),
        shape("ellipse", [-18, -24, 26, 12], light, line=light, width=0),
        shape("polygon", [-30, -4, -46, -14, -32, 8], dark),
        shape("polygon", [30, -4, 46, -14, 32, 8], dark),
        shape("circle", [-10, -6, 6], "#ffffff"), shape("circle", [-11, -5, 3], "#101010"),
        shape("circle", [9, -6, 5], "#ffffff"), shape("circle", [8, -5, 2.5], "#101010"),
        shape("circle", [0, 16, 7], "#ffe14d"),
    ]
    drawings[d + ".beam"] = [shape("rect", [-9, -240, 18, 240], "#ffe14d", line="#ff8a2a", width=3, fillAlpha=0.8),
                             shape("rect", [-3, -240, 6, 240], "#ffffff", line="#ffffff", width=0)]
    for p, poly in zip("ABCD", ([-30, 0, -20, -26, 0, -28, 0, 0], [0, -28, 20, -26, 30, 0, 0, 0],
                                [-28, 2, 0, 2, 0, 24, -20, 20], [0, 2, 28, 2, 20, 20, 0, 24])):
        drawings[d + f".piece{p}"] = [shape("polygon", poly, body if p in "AB" else dark)]
    idle, prep_from, attack_from = 12, 13, 21
    attack_end = attack_from + 7
    killed = attack_end + 1
    bd = part(symbols, f"parts.{kind}.body", d + ".body")
    beam = part(symbols, f"parts.{kind}.beam", d + ".beam")
    children = [
        {"name": "beam", "symbol": beam, "y": -20, "scaleX": 0.3, "frames": [attack_from, attack_end],
         "keys": {str(attack_from + 2): {"scaleX": 1}}},
        {"name": "body", "symbol": bd, "frames": [1, attack_end],
         "keys": {"6": {"y": 2}, str(idle): {"y": 0}, str(attack_from - 1): {"y": -4, "scaleY": 1.08},
                  str(attack_from): {"y": 0, "scaleY": 1}}},
    ]
    for i, (ox, oy) in enumerate([(-6, -4), (6, -4), (-6, 6), (6, 6)]):
        children.append({"name": f"piece{i + 1}", "symbol": part(symbols, f"parts.{kind}.piece{'ABCD'[i]}",
                                                                 d + f".piece{'ABCD'[i]}"),
                         "x": ox, "y": oy, "frames": [killed, killed]})
    enemy_symbol(symbols, f"enemy.{kind}", f"Dasher {kind}: idle, wind-up, beam straight up.", "HarrassHadoukenEnemy",
                 killed, {"idle": 1, "prepAttack": prep_from, "attack": attack_from, "killed": killed}, children,
                 (-26, -36, 52, 18), (-28, -18, 56, 40),
                 scripts={str(idle): [{"playFrom": 1}], str(attack_from - 1): ["stop"], str(attack_end): ["stop"],
                          str(killed): ["stop"]},
                 zones=[zone_f("objects.EnemAttackCol", "beamZone", -9, -260, 18, 236, [attack_from + 2, attack_end])])


def treasure_symbol(symbols, drawings):
    d = "monsters.goodies"
    drawings[d + ".chest"] = [
        shape("roundRect", [-26, -12, 52, 34, 4], "#a66a2a"),
        shape("path", [["M", -26, -10], ["Q", 0, -36, 26, -10], ["Z"]], "#c4843a"),
        shape("rect", [-26, -4, 52, 6], "#ffd24a"),
        shape("rect", [-5, -8, 10, 14], "#ffd24a"),
        shape("circle", [-30, 22, 5], "#ffd24a"), shape("circle", [22, 26, 4], "#ffd24a"),
    ]
    drawings[d + ".wing"] = [shape("path", [["M", 0, 0], ["Q", 20, -24, 40, -12], ["Q", 30, -2, 34, 6],
                                            ["Q", 18, 0, 0, 6], ["Z"]], "#f2f2f2")]
    drawings[d + ".pieceA"] = [shape("polygon", [-26, -12, 0, -24, 0, 8, -26, 8], "#a66a2a")]
    drawings[d + ".pieceB"] = [shape("polygon", [0, -24, 26, -12, 26, 8, 0, 8], "#c4843a")]
    chest = part(symbols, "parts.goodies.chest", d + ".chest")
    wing = part(symbols, "parts.goodies.wing", d + ".wing")
    loop, killed = 10, 11
    children = [
        {"name": "wingL", "symbol": wing, "x": 20, "y": -6, "frames": [1, loop],
         "keys": {"6": {"rotation": -30, "scaleY": 0.7}, str(loop): {"rotation": 0, "scaleY": 1}}},
        {"name": "wingR", "symbol": wing, "x": -20, "y": -6, "scaleX": -1, "frames": [1, loop],
         "keys": {"6": {"rotation": 30, "scaleY": 0.7}, str(loop): {"rotation": 0, "scaleY": 1}}},
        {"name": "body", "symbol": chest, "frames": [1, loop]},
        {"name": "piece1", "symbol": part(symbols, "parts.goodies.pieceA", d + ".pieceA"), "frames": [killed, killed]},
        {"name": "piece2", "symbol": part(symbols, "parts.goodies.pieceB", d + ".pieceB"), "frames": [killed, killed]},
        zone_f("objects.EnemWeakCol", "weakZone", -26, -30, 52, 24, [1, killed]),
    ]
    symbols["enemy.goodies_filled"] = {
        "comment": "The treasure carrier: a winged chest flapping across the screen.",
        "base": "GoodiesFilled",
        "frames": killed,
        "labels": {"killed": killed},
        "scripts": {str(loop): [{"playFrom": 1}], str(killed): ["stop"]},
        "children": children,
    }


# --- spike balls ------------------------------------------------------------------------------
#
# A spike ball: frame 1 at spawn (held by code), spikes in at "idle" (2), the warning loop from
# "prepAttack" (3 to 8), spikes out from "attack" (9 to 14, held), "killed" (15). A flying spike:
# the idle flight from "idle" (frame 1), the warning loop, spikes out, "killed", with loops of
# 14 frames (18 for "flyingSpikeLv2").

SPIKES = {"spikeBallLv1": "#8a8a9a", "spikeBallLv2": "#7a9a7a", "spikeBallLv3": "#9a7a5a", "spikeBallLvX": "#4a3a4a"}
FLYING_SPIKES = {"flyingSpikeLv1": ("#c46a2a", 14), "flyingSpikeLv2": ("#2ac4a6", 18),
                 "flyingSpikeLv3": ("#c42a6a", 14), "flyingSpikeLvX": ("#3a2a1a", 14)}


def spike_drawings(drawings, d, colour):
    drawings[d + ".core"] = [shape("circle", [0, 0, 22], colour),
                             shape("ellipse", [-14, -16, 16, 10], "#ffffff", line="#ffffff", width=0, fillAlpha=0.4),
                             shape("circle", [-8, -2, 4], "#ff3a2a"), shape("circle", [8, -2, 4], "#ff3a2a")]
    spikes = []
    for i in range(8):
        a = i * math.pi / 4
        c, s_ = math.cos(a), math.sin(a)
        spikes += [round(18 * math.cos(a - 0.25), 2), round(18 * math.sin(a - 0.25), 2),
                   round(38 * c, 2), round(38 * s_, 2),
                   round(18 * math.cos(a + 0.25), 2), round(18 * math.sin(a + 0.25), 2)]
    drawings[d + ".spikes"] = [shape("polygon", spikes[i:i + 6], "#e8e8f0") for i in range(0, len(spikes), 6)]
    drawings[d + ".pieceA"] = [shape("polygon", [-22, 0, -14, -16, 0, -22, 0, 0], colour)]
    drawings[d + ".pieceB"] = [shape("polygon", [0, -22, 16, -14, 22, 0, 0, 0], colour)]
    drawings[d + ".pieceC"] = [shape("polygon", [-22, 2, 0, 2, 0, 22, -14, 16], colour)]


def spike_symbol(symbols, drawings, kind, colour, idle_from, idle_end, prep_from, prep_end, attack_from,
                 attack_end, base, wings):
    d = f"monsters.{kind}"
    spike_drawings(drawings, d, colour)
    killed = attack_end + 1
    core = part(symbols, f"parts.{kind}.core", d + ".core")
    spikes = part(symbols, f"parts.{kind}.spikes", d + ".spikes")
    children = [
        {"name": "spikes", "symbol": spikes, "scaleX": 0.45, "scaleY": 0.45, "frames": [1, attack_end],
         "keys": {str(prep_end): {"scaleX": 0.55, "scaleY": 0.55}, str(attack_from): {"scaleX": 1, "scaleY": 1},
                  str(attack_end): {"scaleX": 1, "scaleY": 1}}},
        {"name": "body", "symbol": core, "frames": [1, attack_end],
         "keys": {str(prep_from + 1): {"x": -2}, str(prep_from + 2): {"x": 2}, str(prep_end): {"x": 0}}},
    ]
    if wings:
        drawings[d + ".wing"] = [shape("path", [["M", 0, 0], ["Q", 18, -22, 34, -10], ["Q", 20, -2, 0, 6], ["Z"]],
                                       "#d8d8e8")]
        wing = part(symbols, f"parts.{kind}.wing", d + ".wing")
        half = (idle_end + 1) // 2
        children[:0] = [
            {"name": "wingL", "symbol": wing, "x": 14, "y": -10, "frames": [1, attack_end],
             "keys": {str(half): {"rotation": -30}, str(idle_end): {"rotation": 0}}},
            {"name": "wingR", "symbol": wing, "x": -14, "y": -10, "scaleX": -1, "frames": [1, attack_end],
             "keys": {str(half): {"rotation": 30}, str(idle_end): {"rotation": 0}}},
        ]
    for i, p in enumerate("ABC"):
        children.append({"name": f"piece{i + 1}", "symbol": part(symbols, f"parts.{kind}.piece{p}", d + f".piece{p}"),
                         "frames": [killed, killed]})
    enemy_symbol(symbols, f"enemy.{kind}", f"Spike monster {kind}: spikes in, warning, spikes out.", base, killed,
                 {"idle": idle_from, "prepAttack": prep_from, "attack": attack_from, "killed": killed}, children,
                 (-20, -30, 40, 18), (-20, -14, 40, 34))


def main():
    drawings, symbols = {"monsters.marker": [shape("circle", [0, 0, 2], "#ff00ff")]}, {}
    for kind, spec in SHOOTERS.items():
        shooter_symbol(symbols, drawings, kind, spec)
    for kind, colours in DASHERS.items():
        dasher_symbol(symbols, drawings, kind, colours)
    treasure_symbol(symbols, drawings)
    for kind, colour in SPIKES.items():
        spike_symbol(symbols, drawings, kind, colour, 2, 2, 3, 8, 9, 14, kind + "Parent", False)
    for kind, (colour, loop) in FLYING_SPIKES.items():
        spike_symbol(symbols, drawings, kind, colour, 1, loop, loop + 1, 2 * loop, 2 * loop + 1, 3 * loop,
                     kind + "Parent", True)
    with open(os.path.join(OUT, "shooters.json"), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")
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
