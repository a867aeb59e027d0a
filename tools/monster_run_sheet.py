#!/usr/bin/env python3
"""Screenshots of autoplayed story runs that together show every monster kind and every shot
of the eleven floors, tiled into docs/monsters-in-a-run.png.

    python3 tools/monster_run_sheet.py [build/release/varnholt]

Three runs, as tests/e2e/MonsterKindsRunTest.cpp plays them: the player's gold buys every
relive offer and the floors' bosses count as beaten, with a fast climb (the best rocket, oil and
speed), a slow one (a plain knight, which meets the rare kinds of the low floors) and a fast one
of another seed.
Each run is traced and shot every 15 frames; the script then picks, greedily, the fewest shots
in which every kind met stands well inside the screen and every shot kind flies, and tiles
them (tools/contact_sheet.py) with the kinds of each tile listed on standard output.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "docs", "monsters-in-a-run.png")
EVERY = 15
RUNS = [
    (3, '"launch": 6, "oil": 6, "speed": 6, "luck": 6, "damage": 8, "armor": 6, "glyph": 6', 20000),
    (3, '"launch": 3', 25000),
    (4, '"launch": 6, "oil": 6, "speed": 6, "luck": 6, "damage": 8, "armor": 6, "glyph": 6', 20000),
]


def play(exe, seed, upgrades, frames, work):
    os.makedirs(os.path.join(work, "data"))
    with open(os.path.join(work, "data", "Varnholt.json"), "w") as f:
        f.write('{"userData": {"_cash": 100000000, "firstFight": false, "firstPlay": false, "lastKilledBoss": 11, '
                + upgrades + "}}")
    subprocess.run([exe, "--headless", "--seed", str(seed), "--frames", str(frames), "--start-run", "story",
                    "--autoplay", "--buy-relives", "--data-dir", os.path.join(work, "data"),
                    "--trace", os.path.join(work, "trace.jsonl"), "--trace-every", str(EVERY),
                    "--screenshot-every", str(EVERY), "--out", os.path.join(work, "shots"),
                    "--symbols", os.path.join(ROOT, "assets", "symbols")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = {}
    with open(os.path.join(work, "trace.jsonl")) as f:
        for line in f:
            d = json.loads(line)
            if "event" in d or d.get("gameState") != "playing":
                continue
            inside = {kind for x, y, kind in d["places"]
                      if kind.startswith("enemy.") and 40 < x < 760 and 50 < y < 430}
            inside |= {kind for kind in d["shots"]}
            if inside:
                seen[d["frame"]] = inside
    return seen


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "varnholt")
    with tempfile.TemporaryDirectory() as work:
        frames = {}
        for i, (seed, upgrades, count) in enumerate(RUNS):
            run_dir = os.path.join(work, f"run{i}")
            for frame, kinds in play(exe, seed, upgrades, count, run_dir).items():
                frames[(i, frame)] = kinds
        wanted = set().union(*frames.values())
        picked = []
        while wanted:
            best = max(frames, key=lambda k: (len(frames[k] & wanted), -k[0], -k[1]))
            gained = frames[best] & wanted
            if not gained:
                break
            picked.append((best, sorted(gained)))
            wanted -= gained
        picked.sort()
        paths = []
        for (run, frame), kinds in picked:
            path = os.path.join(work, f"run{run}", "shots", f"frame-{frame:06d}.png")
            paths.append(path)
            print(f"run {run + 1} frame {frame}: " + ", ".join(k.replace("enemy.", "") for k in kinds))
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "contact_sheet.py"), OUT, "4"] + paths, check=True)
        if wanted:
            print("never on screen: " + ", ".join(sorted(wanted)), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
