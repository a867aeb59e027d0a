#!/usr/bin/env python3
"""Writes assets/symbols/knight.json: the knight's drawn clip MainCharP1, his rocket, sword and
helm clips and the out-of-screen arrow.

The knight's clip has 596 frames: a 6-frame head (a neutral frame, the "die" pose, the
"readyForRocket" pose), seven 73-frame blocks for the helm looks 1 to 7, a tail that holds
helm 7's last pose up to frame 523, and a block for the potion's helm-8 look. Each block holds
the same poses at the same places (see POSES); the code adds the frame scripts that stop each
pose at its end and loop the rocket pose. Poses are key frames of the body parts, so the
file is generated rather than written by hand: run this script after changing a pose and
commit both.

    python3 tools/knight_symbols.py
"""

import json
import os

HEAD = 6
BLOCK = 73
LOOKS = 7
TAIL_END = 523
HELM8_FIRST = TAIL_END + 1
TOTAL = HELM8_FIRST + BLOCK - 1

# Pose segments of a block: label word, first and last place r (1 to 73). The frame scripts
# stop at r = 8, 15, 23, 30, 38, 48, 53, 67, 69, 71, 73 and loop the rocket from 62.
SEGMENTS = [
    ("spawning", 1, 8),
    ("playing", 9, 15),
    ("ready", 16, 23),
    ("prepare1", 24, 30),
    ("prepare2", 31, 38),
    ("attack1", 39, 48),
    ("attack2", 49, 53),
    ("rocket", 54, 62),
    ("attack3", 63, 67),
    ("prepare3", 68, 73),
]

# A pose: placement of each body part at the start and at the end of its segment.
# Parts: body (y, rotation), sword (rotation), cape (scaleY), legs (boot1/boot2 rotation).
def pose(body_y=(0, 0), body_rot=(0, 0), sword=(-25, -25), cape=(1, 1), legs=(0, 0)):
    return {"body_y": body_y, "body_rot": body_rot, "sword": sword, "cape": cape, "legs": legs}

POSES = {
    "neutral": pose(),
    "spawning": pose(body_y=(7, 0), sword=(-20, -60), cape=(0.8, 1.15), legs=(25, 0)),
    "playing": pose(body_rot=(0, 4), sword=(-25, -30), cape=(1.0, 1.2), legs=(-6, 6)),
    "ready": pose(body_y=(0, -2), sword=(-40, -100), cape=(1.1, 1.0)),
    "prepare1": pose(body_rot=(0, -6), sword=(-60, -160), cape=(1.0, 1.2), legs=(0, 10)),
    "prepare2": pose(body_rot=(0, 6), sword=(30, 120), cape=(1.0, 1.15), legs=(0, -10)),
    "prepare3": pose(body_y=(0, -3), sword=(150, 180), cape=(1.1, 1.25), legs=(0, 18)),
    "attack1": pose(body_rot=(-8, 6), sword=(-160, 40), cape=(1.25, 0.9), legs=(10, -4)),
    "attack2": pose(body_rot=(6, -6), sword=(120, -60), cape=(1.25, 0.9), legs=(-10, 4)),
    "attack3": pose(body_rot=(0, 0), sword=(180, 540), cape=(1.3, 0.9), legs=(18, 0)),
    "rocket": pose(body_y=(-2, 2), sword=(-35, -30), cape=(0.9, 1.0), legs=(20, 22)),
    "die": pose(body_y=(0, 8), body_rot=(0, -25), sword=(40, 110), cape=(1.0, 0.6), legs=(0, 35)),
    "readyForRocket": pose(body_y=(-2, -2), sword=(-90, -90), cape=(1.0, 1.0), legs=(12, 12)),
}

HELMS = [  # (metal, shadow, crest) for helm looks 1 to 8
    ("#7d8590", "#4a5058", "#d7263d"),  # iron
    ("#c07a3e", "#7a4820", "#d7263d"),  # bronze
    ("#e3e9ef", "#8d99a6", "#d7263d"),  # silver
    ("#f2c14e", "#a47a16", "#e8452c"),  # gold
    ("#3fb07f", "#1d6b49", "#f2c14e"),  # jade
    ("#c0283c", "#6e1020", "#f2c14e"),  # ruby
    ("#a8efff", "#4fa9c9", "#ffffff"),  # crystal
    ("#6dfcff", "#19a8c2", "#ffffff"),  # potion glow
]

SWORDS = [  # (blade, edge, hilt, length) for weapon levels 0 to 8
    ("#9aa3ad", "#e6ebf0", "#6b4b2a", 44),
    ("#aab3bd", "#f0f4f8", "#6b4b2a", 46),
    ("#c3ccd6", "#ffffff", "#8a5a2b", 48),
    ("#d8dee6", "#ffffff", "#b8860b", 50),
    ("#f2c14e", "#fff3c4", "#8a2be2", 52),
    ("#7ee0b0", "#e6fff3", "#b8860b", 54),
    ("#ff7a7a", "#ffe0e0", "#3a3a3a", 56),
    ("#9be7ff", "#ffffff", "#f2c14e", 58),
    ("#c9a2ff", "#ffffff", "#f2c14e", 62),
]

ROCKETS = [  # (band, fin) for rocket levels 0 to 6
    ("#d7263d", "#a01a2c"), ("#e8452c", "#a01a2c"), ("#f28c28", "#a84f0c"), ("#f2c14e", "#a47a16"),
    ("#3fb07f", "#1d6b49"), ("#2f80ed", "#1c4f99"), ("#8a2be2", "#541a8c"),
]

OUTLINE = "#1f2329"


def shape(kind, value, **style):
    item = {kind: value}
    item.update(style)
    return item


def drawings():
    d = {}
    d["knight.cape"] = [
        shape("polygon", [-13, -20, 13, -20, 22, 30, 0, 36, -22, 30], fill="#c0392b", line="#5a1410", lineWidth=2),
        shape("polygon", [-6, -18, 6, -18, 10, 28, 0, 32, -10, 28], fill="#e0584a"),
    ]
    d["knight.body"] = [
        shape("roundRect", [-16, -22, 32, 36, 8], fill="#c9d1d9", line=OUTLINE, lineWidth=2),
        shape("roundRect", [-11, -18, 8, 26, 4], fill="#eef2f6"),
        shape("rect", [-16, 6, 32, 6], fill="#6b4b2a", line=OUTLINE, lineWidth=1.5),
        shape("circle", [-16, -16, 7], fill="#aeb8c2", line=OUTLINE, lineWidth=2),
        shape("circle", [16, -16, 7], fill="#aeb8c2", line=OUTLINE, lineWidth=2),
        shape("circle", [18, -4, 5], fill="#8d99a6", line=OUTLINE, lineWidth=2),
    ]
    d["knight.leg"] = [
        shape("roundRect", [-6, 0, 12, 22, 4], fill="#b5bec8", line=OUTLINE, lineWidth=2),
        shape("roundRect", [-8, 18, 16, 10, 3], fill="#4a3a2a", line=OUTLINE, lineWidth=2),
    ]
    d["knight.shin"] = [shape("rect", [-5, 6, 10, 5], fill="#eef2f6")]
    d["knight.thrust"] = [
        shape("polygon", [-6, 0, 6, 0, 0, 22], fill="#ff9f1c", line="#c4470f", lineWidth=1.5),
        shape("polygon", [-3, 0, 3, 0, 0, 12], fill="#fff3b0"),
    ]
    d["knight.dust"] = [
        shape("ellipse", [-26, -6, 22, 12], fill="#b9a58c", fillAlpha=0.8),
        shape("ellipse", [4, -8, 24, 14], fill="#cdbba3", fillAlpha=0.8),
    ]
    d["knight.aura"] = [
        shape("ellipse", [-42, -58, 84, 116], fill="#6dfcff", fillAlpha=0.25, line="#c8ffff", lineWidth=2, lineAlpha=0.7),
    ]
    for i, (metal, dark, crest) in enumerate(HELMS):
        spikes = [-4, -26, 0, -40 - 2 * i, 4, -26]
        items = [
            shape("polygon", [-3, -24, 3, -24, 14, -44, 20, -36, 8, -20], fill=crest, line=OUTLINE, lineWidth=2),
            shape("roundRect", [-15, -24, 30, 28, 11], fill=metal, line=OUTLINE, lineWidth=2),
            shape("rect", [-10, -10, 20, 4], fill="#101418"),
            shape("roundRect", [-11, -20, 7, 10, 3], fill="#ffffff", fillAlpha=0.35),
            shape("rect", [-15, -2, 30, 5], fill=dark),
        ]
        if i >= 3:
            items.append(shape("polygon", spikes, fill=crest, line=OUTLINE, lineWidth=1.5))
        if i >= 6:
            items.append(shape("circle", [0, -17, 3], fill="#ffffff"))
        d["knight.helm%d" % (i + 1)] = items
    for i, (blade, edge, hilt, length) in enumerate(SWORDS):
        items = [
            shape("polygon", [-4, -8, 4, -8, 3, -8 - length, 0, -14 - length, -3, -8 - length], fill=blade,
                  line=OUTLINE, lineWidth=2),
            shape("polygon", [0, -8, 2, -8, 1, -8 - length, 0, -12 - length], fill=edge),
            shape("roundRect", [-10, -10, 20, 5, 2], fill=hilt, line=OUTLINE, lineWidth=1.5),
            shape("rect", [-2.5, -5, 5, 10], fill="#3a2a1a", line=OUTLINE, lineWidth=1.5),
        ]
        if i >= 4:
            items.append(shape("circle", [0, -8, 3], fill="#ff3b3b" if i < 7 else "#9be7ff"))
        d["knight.sword%d" % (i + 1)] = items
    for i, (band, fin) in enumerate(ROCKETS):
        items = [
            shape("polygon", [-12, 30, -22, 46, -12, 44], fill=fin, line=OUTLINE, lineWidth=2),
            shape("polygon", [12, 30, 22, 46, 12, 44], fill=fin, line=OUTLINE, lineWidth=2),
            shape("roundRect", [-12, 0, 24, 46, 10], fill="#f4f4f4", line=OUTLINE, lineWidth=2),
            shape("rect", [-12, 14, 24, 8], fill=band),
            shape("circle", [0, 30, 4], fill="#74c0fc", line=OUTLINE, lineWidth=1.5),
        ]
        for s in range(i):
            items.append(shape("rect", [-12, 24 + 3 * s, 24, 1.5], fill=band))
        d["knight.rocket%d" % (i + 1)] = items
    d["knight.flame"] = [
        shape("polygon", [0, -6, 6, 6, 0, 26, -6, 6], fill="#ff9f1c", line="#c4470f", lineWidth=1.5),
        shape("polygon", [-14, 4, -4, 8, -10, 18], fill="#ffd23f"),
        shape("polygon", [14, 4, 4, 8, 10, 18], fill="#ffd23f"),
        shape("polygon", [0, 0, 3, 8, 0, 16, -3, 8], fill="#fff3b0"),
    ]
    d["knight.arrow"] = [
        shape("polygon", [-12, -22, 12, -22, 12, -2, 24, -2, 0, 22, -24, -2, -12, -2], fill="#ffd23f",
              line="#5a3d00", lineWidth=2.5),
        shape("polygon", [-6, -18, 0, -18, 0, 10, -14, -2, -6, -2], fill="#fff3b0"),
    ]
    return d


def keys(frames, start):
    """Key-frame dict for a child: frames maps a frame number to its placement."""
    return {str(f): v for f, v in sorted(frames.items()) if f >= start}


def segments():
    """Every pose segment of the clip: (label or None, pose name, first frame, last frame)."""
    out = [(None, "neutral", 1, 2), ("die", "die", 3, 4), ("readyForRocket", "readyForRocket", 5, 5),
           (None, "neutral", 6, 6)]
    for look in range(1, LOOKS + 2):
        first = HEAD + 1 + BLOCK * (look - 1) if look <= LOOKS else HELM8_FIRST
        for word, a, b in SEGMENTS:
            last = first + b - 1
            if look == LOOKS and word == "prepare3":
                last = TAIL_END  # helm 7's last pose runs on through the tail
            out.append((word + str(look), word, first + a - 1, last))
    return out


def part_keys(segs, fn):
    frames = {}
    for _, name, a, b in segs:
        p = POSES[name]
        frames[a] = fn(p, 0)
        frames[b] = fn(p, 1) if b != a else fn(p, 0)
    return frames


def knight():
    segs = segments()
    labels = {label: a for label, _, a, _ in segs if label}

    def body(p, i):
        return {"y": p["body_y"][i] - 4, "rotation": p["body_rot"][i]}

    def helm(p, i):
        return {"y": p["body_y"][i] - 22, "rotation": p["body_rot"][i] * 1.5}

    def sword(p, i):
        return {"y": p["body_y"][i] - 6, "rotation": p["sword"][i]}

    def cape(p, i):
        return {"y": p["body_y"][i] - 2, "scaleY": p["cape"][i]}

    def leg(sign):
        return lambda p, i: {"y": p["body_y"][i] + 10, "rotation": sign * p["legs"][i]}

    def key_child(child, fn):
        frames = part_keys(segs, fn)
        first = frames[1]
        child.update(first)
        child["keys"] = keys(frames, 2)
        return child

    children = [
        {"name": "attackZone", "symbol": "objects.AttackCol", "x": -26, "y": 14, "scaleX": 0.52, "scaleY": 0.36},
        {"name": "weakZone", "symbol": "objects.WeakCol", "x": -18, "y": -44, "scaleX": 0.36, "scaleY": 0.56},
        {"name": "visual", "symbol": "rocket_symb_6", "x": 0, "y": 32},
        key_child({"name": "cape", "draw": "knight.cape", "x": 0}, cape),
        key_child({"name": "boot1", "draw": "knight.leg", "x": -8}, leg(1)),
        key_child({"name": "boot2", "draw": "knight.leg", "x": 8}, leg(-1)),
        key_child({"name": "boot1Norm", "draw": "knight.shin", "x": -8}, leg(1)),
        key_child({"name": "boot2Norm", "draw": "knight.shin", "x": 8}, leg(-1)),
        key_child({"name": "body", "draw": "knight.body", "x": 0}, body),
        key_child({"name": "helm", "symbol": "knight.helm", "x": 0}, helm),
        key_child({"name": "sword", "symbol": "knight.sword", "x": 17}, sword),
    ]
    # Thruster flames under the boots on the launch and reappear poses, dust on the death pose.
    for name, x in (("bootLaunch1", -8), ("bootLaunch2", 8)):
        for label, word, a, b in segs:
            if word == "spawning":
                children.append({"name": name, "draw": "knight.thrust", "x": x, "y": 38, "frames": [a, b],
                                 "keys": {str(b): {"scaleY": 1.4}}})
    children.append({"name": "bootCrash", "draw": "knight.dust", "x": 0, "y": 44, "frames": [3, 4],
                     "keys": {"4": {"scaleX": 1.4, "scaleY": 1.2, "alpha": 0.4}}})
    children.append({"name": "potionAura", "draw": "knight.aura", "frames": [HELM8_FIRST, TOTAL]})
    return {
        "comment": "The knight. Children 0 and 1 are his hit zones; 'visual' is the rocket he rides, "
                   "'sword' and 'helm' hold one frame per level. Generated by tools/knight_symbols.py.",
        "base": "MainCharP1X",
        "frames": TOTAL,
        "labels": labels,
        "children": children,
    }


def per_frame_clip(prefix, count, comment):
    return {
        "comment": comment,
        "frames": count,
        "scripts": {"1": ["stop"]},
        "children": [{"draw": "%s%d" % (prefix, i + 1), "frames": [i + 1, i + 1]} for i in range(count)],
    }


def symbols():
    s = {}
    s["MainCharP1"] = knight()
    s["knight.helm"] = per_frame_clip("knight.helm", len(HELMS), "One frame per helm look 1 to 8 (frame = level + 1).")
    s["knight.sword"] = per_frame_clip("knight.sword", len(SWORDS), "One frame per weapon level (frame = level + 1).")
    s["knight.rocketFlame"] = {
        "comment": "The rocket's spinning part: the exhaust flame turning round.",
        "frames": 8,
        "children": [{"draw": "knight.flame", "keys": {"8": {"rotation": 315, "scaleY": 1.2}}}],
    }
    s["rocket_symb_6"] = {
        "comment": "The launch rocket: one frame per rocket level 0 to 6; child 0 is the spinning part "
                   "'rotate', child 1 the rocket's picture (drawn into the spare rocket).",
        "frames": len(ROCKETS),
        "scripts": {"1": ["stop"]},
        "children": [{"name": "rotate", "symbol": "knight.rocketFlame", "y": 48}] +
                    [{"name": "picture", "draw": "knight.rocket%d" % (i + 1), "frames": [i + 1, i + 1]}
                     for i in range(len(ROCKETS))],
    }
    s["objects.outOfScreenArrow"] = {
        "comment": "Under the screen's bottom edge at the knight's x while he is below the low line.",
        "frames": 20,
        "children": [{"draw": "knight.arrow", "keys": {"10": {"y": 6, "scaleX": 1.12, "scaleY": 1.12},
                                                       "20": {"y": 0, "scaleX": 1, "scaleY": 1}}}],
    }
    return s


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "assets", "symbols", "knight.json")
    data = {"comment": "The knight, his rocket, sword and helm, and the out-of-screen arrow. "
                       "Generated by tools/knight_symbols.py; edit that and run it again.",
            "drawings": drawings(), "symbols": symbols()}
    with open(out, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
