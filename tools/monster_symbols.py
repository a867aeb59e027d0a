#!/usr/bin/env python3
"""Writes assets/symbols/monsters.json and assets/symbols/pickups.json: the jumping monsters
"enemy.basicLv1" to "enemy.basicLvX", the flying monsters "enemy.flyingLv1" to
"enemy.flyingLvX", the pickups (potion, heart, gold bag, horn, bomb), the two damaging
explosions "ExplosionBomb" and "ExplosionQuenzel" and the slash mark "fx_slash".

Every monster has its origin at the body centre, faces left at scale 1, shows its spawn pose
on frame 1 and holds a "killed" frame whose body is broken into a few piece containers for
the particle burst. Each frame carries exactly one weak zone (the top of the head, where the
knight lands) and one or more attack zones (the body), both hidden in play. The file is
generated: run this script after changing a look and commit its output.

    python3 tools/monster_symbols.py
"""

import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "symbols")
OUTLINE = "#1d1a22"


def shape(kind, value, fill, line=OUTLINE, width=2, **extra):
    s = {kind: value, "fill": fill, "line": line, "lineWidth": width}
    s.update(extra)
    return s


def zone(kind, name, x, y, w, h, frames):
    """A hit zone child: the zone symbols draw a 100 by 100 box from their origin."""
    return {"name": name, "symbol": kind, "x": x, "y": y, "scaleX": w / 100, "scaleY": h / 100,
            "frames": frames}


def part(symbols, name, drawing):
    """A piece container (a Sprite holding one drawing), so the burst can throw it."""
    symbols[name] = {"base": "Sprite", "children": [{"draw": drawing}]}
    return name


def enemy_symbol(symbols, name, comment, base, last, labels, children, weak, attack, scripts=None, zones=()):
    """Writes the enemy symbol `name` of frames 1 to `last`: its `children`, then its weak zone
    `weak` and its attack zone `attack` (x, y, width, height) on every frame, then any further
    `zones`; `scripts` when given (an empty table too)."""
    every = [1, last]
    entry = {"comment": comment, "base": base, "frames": last, "labels": labels}
    if scripts is not None:
        entry["scripts"] = scripts
    entry["children"] = children + [
        zone("objects.EnemWeakCol", "weakZone", *weak, every),
        zone("objects.EnemAttackCol", "attackZone", *attack, every),
    ] + list(zones)
    symbols[name] = entry


# --- jumping monsters: horned blobs, darker and spikier by level --------------------------

BASIC_COLOURS = {
    "1": ("#7fc45a", "#a9e07f", "#4e8a33"),
    "2": ("#5aa6c4", "#86cbe3", "#347590"),
    "3": ("#c4a35a", "#e3c786", "#8f7232"),
    "4": ("#c46b5a", "#e39686", "#8f3f32"),
    "5": ("#9a5ac4", "#bf86e3", "#6a3390"),
    "6": ("#5a5f7a", "#868ba6", "#363a52"),
    "X": ("#3b2d2d", "#6d5050", "#1f1515"),
}
BASIC_IDLE = 12       # frames 1 to 12: the bob while rising, looped
BASIC_DOWN = 13       # "goingDown": the falling pose
BASIC_KILLED = 14     # "killed": the body in pieces


def basic_drawings(drawings, level, spikes):
    body, light, dark = BASIC_COLOURS[level]
    d = f"monsters.basic{level}"
    horns = [shape("polygon", [-26, -22, -34, -48, -14, -28], "#e8e0cf"),
             shape("polygon", [26, -22, 34, -48, 14, -28], "#e8e0cf")]
    spikes_shapes = [shape("polygon", [x - 6, 28, x, 40, x + 6, 28], dark) for x in range(-24, 25, 12)][:spikes]
    drawings[d + ".body"] = horns + [
        shape("ellipse", [-38, -32, 76, 64], body),
        shape("ellipse", [-24, -26, 34, 18], light, line=light, width=0),
        shape("ellipse", [-20, 10, 44, 18], dark, line=dark, width=0),
        shape("circle", [-16, -6, 8], "#ffffff"),
        shape("circle", [-18, -6, 4], "#101010"),
        shape("circle", [10, -6, 7], "#ffffff"),
        shape("circle", [8, -6, 3.5], "#101010"),
        shape("path", [["M", -20, 12], ["Q", -6, 20, 8, 12]], body, width=2),
        shape("polygon", [-30, 18, -40, 30, -22, 26], dark),
        shape("polygon", [30, 18, 40, 30, 22, 26], dark),
    ] + spikes_shapes
    drawings[d + ".down"] = horns + [
        shape("ellipse", [-36, -36, 72, 70], body),
        shape("ellipse", [-22, -30, 30, 16], light, line=light, width=0),
        shape("circle", [-14, -10, 9], "#ffffff"),
        shape("circle", [-14, -8, 4], "#101010"),
        shape("circle", [12, -10, 8], "#ffffff"),
        shape("circle", [12, -8, 3.5], "#101010"),
        shape("ellipse", [-10, 10, 16, 14], "#3a0f12"),
        shape("polygon", [-34, -4, -50, -20, -36, -16], dark),
        shape("polygon", [34, -4, 50, -20, 36, -16], dark),
    ] + spikes_shapes
    drawings[d + ".pieceA"] = [shape("polygon", [-38, 0, -30, -26, -6, -32, -2, 0, -20, 10], body)]
    drawings[d + ".pieceB"] = [shape("polygon", [2, -32, 30, -24, 38, 0, 18, 8, 0, 0], body)]
    drawings[d + ".pieceC"] = [shape("polygon", [-30, 8, -4, 4, -8, 30, -24, 24], dark)]
    drawings[d + ".pieceD"] = [shape("polygon", [4, 4, 32, 10, 22, 28, 2, 30], dark)]
    drawings[d + ".pieceE"] = [shape("polygon", [-34, -48, -26, -22, -14, -28], "#e8e0cf")]
    return d


def basic_symbol(symbols, drawings, level):
    spikes = {"1": 0, "2": 1, "3": 2, "4": 3, "5": 4, "6": 5, "X": 5}[level]
    d = basic_drawings(drawings, level, spikes)
    body = part(symbols, f"parts.basic{level}.body", d + ".body")
    down = part(symbols, f"parts.basic{level}.down", d + ".down")
    pieces = [part(symbols, f"parts.basic{level}.piece{p}", d + f".piece{p}") for p in "ABCDE"]
    children = [
        {"name": "body", "symbol": body, "frames": [1, BASIC_IDLE],
         "keys": {"6": {"y": 3, "scaleX": 1.06, "scaleY": 0.94}, "12": {"y": 0, "scaleX": 1, "scaleY": 1}}},
        {"name": "body", "symbol": down, "frames": [BASIC_DOWN, BASIC_DOWN]},
    ]
    offsets = [(-8, -4), (8, -4), (-6, 6), (6, 6), (-4, -10)]
    for i, p in enumerate(pieces):
        ox, oy = offsets[i]
        children.append({"name": f"piece{i + 1}", "symbol": p, "x": ox, "y": oy,
                         "frames": [BASIC_KILLED, BASIC_KILLED]})
    enemy_symbol(symbols, f"enemy.basicLv{level}",
                 f"Jumping monster, level {level}: bobs while rising, holds goingDown while falling.", "BasicEnemy",
                 BASIC_KILLED, {"goingDown": BASIC_DOWN, "killed": BASIC_KILLED}, children,
                 (-30, -40, 60, 22), (-34, -16, 68, 46),
                 scripts={str(BASIC_IDLE): [{"playFrom": 1}], str(BASIC_DOWN): ["stop"], str(BASIC_KILLED): ["stop"]})


# --- flying monsters: bats, darker and spikier by level -------------------------------------

FLYING_COLOURS = {
    "1": ("#8c6bb5", "#b79be0", "#5c4282"),
    "2": ("#6b8cb5", "#9bb9e0", "#425f82"),
    "3": ("#b56b8c", "#e09bb9", "#82425f"),
    "4": ("#6bb59a", "#9be0c6", "#42826a"),
    "5": ("#b5946b", "#e0c29b", "#826442"),
    "6": ("#4d4d66", "#7a7a99", "#2c2c40"),
    "X": ("#3a1e2a", "#6a3a50", "#1e0c14"),
}


def flying_symbol(symbols, drawings, level):
    body, light, dark = FLYING_COLOURS[level]
    loop = 10 if level == "1" else 14
    killed = loop + 1
    d = f"monsters.flying{level}"
    teeth = 1 if level in ("1", "2") else 2
    drawings[d + ".body"] = [
        shape("ellipse", [-26, -24, 52, 48], body),
        shape("ellipse", [-16, -20, 22, 12], light, line=light, width=0),
        shape("polygon", [-18, -20, -24, -38, -8, -24], dark),
        shape("polygon", [18, -20, 24, -38, 8, -24], dark),
        shape("circle", [-10, -4, 7], "#ffe14d"),
        shape("circle", [-12, -4, 3], "#101010"),
        shape("circle", [8, -4, 6], "#ffe14d"),
        shape("circle", [6, -4, 3], "#101010"),
    ] + [shape("polygon", [-8 + 10 * t, 10, -4 + 10 * t, 18, 0 + 10 * t, 10], "#ffffff") for t in range(teeth)]
    drawings[d + ".wingL"] = [shape("path", [["M", 0, 0], ["Q", -22, -26, -44, -14], ["Q", -36, -4, -40, 8],
                                             ["Q", -24, 0, -18, 12], ["Q", -10, 2, 0, 8], ["Z"]], dark)]
    drawings[d + ".wingR"] = [shape("path", [["M", 0, 0], ["Q", 22, -26, 44, -14], ["Q", 36, -4, 40, 8],
                                             ["Q", 24, 0, 18, 12], ["Q", 10, 2, 0, 8], ["Z"]], dark)]
    drawings[d + ".pieceA"] = [shape("polygon", [-26, 0, -18, -22, 0, -24, 0, 0], body)]
    drawings[d + ".pieceB"] = [shape("polygon", [0, -24, 18, -22, 26, 0, 0, 0], body)]
    drawings[d + ".pieceC"] = [shape("polygon", [-24, 2, 0, 2, 0, 24, -16, 18], dark)]
    drawings[d + ".pieceD"] = [shape("polygon", [0, 2, 24, 2, 16, 18, 0, 24], dark)]
    wl = part(symbols, f"parts.flying{level}.wingL", d + ".wingL")
    wr = part(symbols, f"parts.flying{level}.wingR", d + ".wingR")
    bd = part(symbols, f"parts.flying{level}.body", d + ".body")
    half = loop // 2 + 1
    flap_l = {str(half): {"rotation": 28, "scaleY": 0.7}, str(loop): {"rotation": 0, "scaleY": 1}}
    flap_r = {str(half): {"rotation": -28, "scaleY": 0.7}, str(loop): {"rotation": 0, "scaleY": 1}}
    children = [
        {"name": "wingL", "symbol": wl, "x": -16, "y": -4, "frames": [1, loop], "keys": flap_l},
        {"name": "wingR", "symbol": wr, "x": 16, "y": -4, "frames": [1, loop], "keys": flap_r},
        {"name": "body", "symbol": bd, "frames": [1, loop],
         "keys": {str(half): {"y": -3}, str(loop): {"y": 0}}},
    ]
    offsets = [(-6, -4), (6, -4), (-6, 6), (6, 6)]
    for i, p in enumerate("ABCD"):
        name = part(symbols, f"parts.flying{level}.piece{p}", d + f".piece{p}")
        ox, oy = offsets[i]
        children.append({"name": f"piece{i + 1}", "symbol": name, "x": ox, "y": oy, "frames": [killed, killed]})
    children.append({"name": "piece5", "symbol": wl, "x": -20, "y": -4, "frames": [killed, killed]})
    enemy_symbol(symbols, f"enemy.flyingLv{level}",
                 f"Flying monster, level {level}: flaps in a loop from init to frame {loop}.", f"flyingLv{level}Parent",
                 killed, {"init": 1, "killed": killed}, children, (-24, -32, 48, 20), (-44, -14, 88, 36),
                 scripts={str(killed): ["stop"]})


# --- pickups ------------------------------------------------------------------------------

def pickup_zone(frames):
    return zone("objects.EnemWeakCol", "weakZone", -22, -22, 44, 44, frames)


def pickups(symbols, drawings):
    # Potion: a green bottle, its liquid fuller and brighter by level 1 to 7.
    frames = []
    for lvl in range(1, 8):
        level_fill = ["#4caf50", "#43a047", "#2e9d5a", "#26a69a", "#00acc1", "#3f7fd8", "#8e5cd8"][lvl - 1]
        name = f"pickups.potion{lvl}"
        drawings[name] = [
            shape("rect", [-6, -22, 12, 8], "#a0744a"),
            shape("path", [["M", -6, -14], ["L", -6, -8], ["Q", -18, -2, -18, 8], ["Q", -18, 20, 0, 20],
                           ["Q", 18, 20, 18, 8], ["Q", 18, -2, 6, -8], ["L", 6, -14], ["Z"]], "#d8f0e0",
                  fillAlpha=0.6),
            shape("path", [["M", -16, 4], ["Q", -16, 18, 0, 18], ["Q", 16, 18, 16, 4], ["Z"]], level_fill),
            shape("ellipse", [-12, -2, 6, 10], "#ffffff", line="#ffffff", width=0, fillAlpha=0.7),
        ] + [shape("circle", [-10 + 5 * i, 12, 1.5], "#ffffff", line="#ffffff", width=0) for i in range(lvl % 5)]
        frames.append({"name": "look", "symbol": part(symbols, f"parts.potion{lvl}", name), "frames": [lvl, lvl]})
    symbols["objects.potionClip"] = {"comment": "Potion, frame = level 1 to 7.", "base": "Powerup", "frames": 7,
                                     "children": frames + [pickup_zone([1, 7])]}
    # Heart.
    frames = []
    for lvl in (1, 2):
        name = f"pickups.heart{lvl}"
        drawings[name] = [
            shape("path", [["M", 0, 18], ["C", -30, 0, -22, -22, 0, -10], ["C", 22, -22, 30, 0, 0, 18], ["Z"]],
                  "#e53935" if lvl == 1 else "#ff4f9a"),
            shape("ellipse", [-14, -12, 8, 6], "#ffffff", line="#ffffff", width=0, fillAlpha=0.8),
        ] + ([shape("path", [["M", 14, 2], ["C", 4, -6, 8, -14, 14, -9], ["C", 20, -14, 24, -6, 14, 2], ["Z"]],
                          "#ffd0e4")] if lvl == 2 else [])
        frames.append({"name": "look", "symbol": part(symbols, f"parts.heart{lvl}", name), "frames": [lvl, lvl]})
    symbols["objects.LifeUp"] = {"comment": "Heart, frame = level 1 to 2.", "base": "LifePack", "frames": 2,
                                 "children": frames + [pickup_zone([1, 2])]}
    # Gold bag: a yellow sack, larger with more coins by level.
    frames = []
    for lvl in range(1, 6):
        name = f"pickups.gold{lvl}"
        s = 0.8 + 0.1 * lvl
        drawings[name] = [
            shape("path", [["M", -8 * s, -14 * s], ["Q", -22 * s, 0, -18 * s, 12 * s], ["Q", -14 * s, 20 * s, 0, 20 * s],
                           ["Q", 14 * s, 20 * s, 18 * s, 12 * s], ["Q", 22 * s, 0, 8 * s, -14 * s], ["Z"]], "#e0b43a"),
            shape("rect", [-9 * s, -18 * s, 18 * s, 5 * s], "#9a6f1c"),
            shape("ellipse", [-12 * s, -6 * s, 8 * s, 12 * s], "#f6d878", line="#f6d878", width=0),
        ] + [shape("circle", [-12 + 6 * i, 20 * s, 4], "#ffd54f") for i in range(lvl)]
        frames.append({"name": "look", "symbol": part(symbols, f"parts.gold{lvl}", name), "frames": [lvl, lvl]})
    symbols["objects.goldBagClip"] = {"comment": "Gold bag, frame = level 1 to 5.", "base": "GoldBag", "frames": 5,
                                      "children": frames + [pickup_zone([1, 5])]}
    # Horn: brass, with one to three bands by level.
    frames = []
    for lvl in range(1, 4):
        name = f"pickups.horn{lvl}"
        drawings[name] = [
            shape("path", [["M", -20, 4], ["Q", -6, 2, 6, -10], ["L", 20, -20], ["L", 20, 12], ["L", 8, 6],
                           ["Q", -6, 14, -20, 10], ["Z"]], "#d4a437"),
            shape("ellipse", [14, -20, 10, 32], "#f0c75a"),
            shape("circle", [-20, 7, 4], "#8a6414"),
        ] + [shape("rect", [-8 + 7 * i, -4 - 3 * i, 3, 14 + 3 * i], "#8a6414") for i in range(lvl)]
        frames.append({"name": "look", "symbol": part(symbols, f"parts.horn{lvl}", name), "frames": [lvl, lvl]})
    symbols["objects.frenchHornClip"] = {"comment": "Horn, frame = level 1 to 3.", "base": "FrenchHorn",
                                         "frames": 3, "children": frames + [pickup_zone([1, 3])]}
    # Bomb: a black ball with a lit fuse; each level a 4-frame flicker loop from "lvl" + level.
    children = []
    labels = {}
    scripts = {}
    for lvl in range(1, 4):
        first = 1 + (lvl - 1) * 4
        labels[f"lvl{lvl}"] = first
        scripts[str(first + 3)] = [{"playFrom": first}]
        name = f"pickups.bomb{lvl}"
        r = 14 + 2 * lvl
        drawings[name] = [
            shape("circle", [0, 4, r], "#262626"),
            shape("ellipse", [-r * 0.6, -r * 0.4, r * 0.5, r * 0.4], "#6a6a6a", line="#6a6a6a", width=0),
            shape("rect", [-4, -r, 8, 6], "#555555"),
            shape("path", [["M", 0, -r], ["Q", 6, -r - 10, 12, -r - 8]], "#000000", line="#a07040", width=3),
        ] + [shape("polygon", [-r + 4 + 8 * i, 10, -r + 8 + 8 * i, 16, -r + 12 + 8 * i, 10], "#c0392b")
             for i in range(lvl)]
        drawings[name + ".spark"] = [shape("circle", [12, -r - 8, 5], "#ffcc33", line="#ff6f00"),
                                     shape("circle", [12, -r - 8, 2], "#ffffff", line="#ffffff", width=0)]
        children.append({"name": "look", "symbol": part(symbols, f"parts.bomb{lvl}", name),
                         "frames": [first, first + 3]})
        children.append({"name": "spark", "symbol": part(symbols, f"parts.bomb{lvl}.spark", name + ".spark"),
                         "frames": [first, first + 3],
                         "keys": {str(first + 1): {"scaleX": 1.5, "scaleY": 1.5}, str(first + 3): {"scaleX": 0.8, "scaleY": 0.8}}})
    symbols["objects.bomb"] = {"comment": "Bomb, plays from lvl1 to lvl3.", "base": "Bomb", "frames": 12,
                               "labels": labels, "scripts": scripts, "children": children + [pickup_zone([1, 12])]}


# --- explosions and the slash mark -------------------------------------------------------------

def explosions(symbols, drawings):
    drawings["blast.ring"] = [shape("circle", [0, 0, 60], "#ff9800", line="#b33a00", width=3, fillAlpha=0.85)]
    drawings["blast.core"] = [shape("circle", [0, 0, 36], "#ffeb3b", line="#ffeb3b", width=0)]
    drawings["blast.smoke"] = [shape("circle", [0, 0, 24], "#5d5d5d", line="#3a3a3a", fillAlpha=0.8)]
    ring = part(symbols, "parts.blast.ring", "blast.ring")
    core = part(symbols, "parts.blast.core", "blast.core")
    smoke = part(symbols, "parts.blast.smoke", "blast.smoke")
    for name, base, frames, size, zone_size in (("ExplosionBomb", "ExplosionBombX", 16, 2.2, 300),
                                                ("ExplosionQuenzel", "ExplosionQuenzelX", 14, 1.0, 110)):
        end = str(frames)
        children = [
            {"symbol": smoke, "x": -30 * size, "y": -10 * size,
             "keys": {"1": {"scaleX": 0.3, "scaleY": 0.3}, end: {"x": -50 * size, "y": -40 * size,
                                                               "scaleX": 1.6 * size, "scaleY": 1.6 * size, "alpha": 0}}},
            {"symbol": smoke, "x": 30 * size, "y": -6 * size,
             "keys": {"1": {"scaleX": 0.3, "scaleY": 0.3}, end: {"x": 50 * size, "y": -36 * size,
                                                               "scaleX": 1.4 * size, "scaleY": 1.4 * size, "alpha": 0}}},
            {"symbol": ring, "keys": {"1": {"scaleX": 0.2, "scaleY": 0.2}, "5": {"scaleX": size, "scaleY": size},
                                      end: {"scaleX": 1.2 * size, "scaleY": 1.2 * size, "alpha": 0}}},
            {"symbol": core, "keys": {"1": {"scaleX": 0.3, "scaleY": 0.3}, "4": {"scaleX": size, "scaleY": size},
                                      end: {"scaleX": 0.2, "scaleY": 0.2, "alpha": 0}}},
            zone("objects.AttackCol", "blastZone", -zone_size / 2, -zone_size / 2, zone_size, zone_size, [1, frames]),
        ]
        symbols[name] = {"comment": f"Damaging explosion; sends destroy on frame {frames}.", "base": base,
                         "frames": frames, "scripts": {end: [{"event": "destroy"}]}, "children": children}
    drawings["fx.slash"] = [shape("path", [["M", -40, 6], ["Q", 0, -18, 40, 6], ["Q", 0, -6, -40, 6], ["Z"]],
                                  "#ffffff", line="#bfe8ff", width=2)]
    symbols["fx_slash"] = {"comment": "Slash mark of a hit; the code stops it on frame 9 and takes it off.",
                           "frames": 9,
                           "children": [{"draw": "fx.slash",
                                         "keys": {"1": {"scaleX": 0.3, "scaleY": 0.6}, "3": {"scaleX": 1.2, "scaleY": 1},
                                                  "9": {"scaleX": 1.4, "scaleY": 0.4, "alpha": 0}}}]}


def main():
    drawings, symbols = {}, {}
    for level in BASIC_COLOURS:
        basic_symbol(symbols, drawings, level)
    for level in FLYING_COLOURS:
        flying_symbol(symbols, drawings, level)
    write("monsters.json", drawings, symbols)
    drawings, symbols = {}, {}
    pickups(symbols, drawings)
    explosions(symbols, drawings)
    write("pickups.json", drawings, symbols)


def write(file, drawings, symbols):
    with open(os.path.join(OUT, file), "w", encoding="utf-8") as f:
        json.dump({"drawings": drawings, "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
