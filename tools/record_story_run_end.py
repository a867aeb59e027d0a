#!/usr/bin/env python3
"""Records the input of the end-to-end story run (tests/e2e/StoryRunEndTest.cpp) into
tests/e2e/data/story-run-end-input.txt.

The test plays a story run from an input script and needs these things to happen in it: a
perfect launch; a dive that strikes a monster; later a hurt (a heart lost) with the run going
on for 300 frames; a fall out of the screen; the lava's death and the relive offer, all with
the lives left at 2. The monsters of the first floor decide whether a given dive strikes and
whether the knight is hurt afterwards, so when they change the input must be found again:
build the game, then run

    python3 tools/record_story_run_end.py [build/release/varnholt]

It tries seeds in turn. For each, it reads the knight's and the monsters' places from the run's
trace, tries dives at the first frames where a monster is below the knight (a press, a drag
toward the monster, a release), keeps the first dive that strikes, and plays the run on to see
whether the rest of the scenario follows. The decline tap is not recorded: the test finds the
offer in the run's trace and taps the decline button then.
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "tests", "e2e", "data", "story-run-end-input.txt")
RECORD = '{"userData": {"firstFight": false, "launch": 6, "oil": 6}}'
LAUNCH = [(66, "press", 400, 300), (67, "release", 400, 300)]
PRESS_Y = 420


def play(exe, seed, events, frames, work):
    os.makedirs(os.path.join(work, "data"), exist_ok=True)
    with open(os.path.join(work, "data", "Varnholt.json"), "w") as f:
        f.write(RECORD)
    with open(os.path.join(work, "input.txt"), "w") as f:
        f.writelines(f"{fr} {kind} {x:g} {y:g}\n" for fr, kind, x, y in events)
    trace = os.path.join(work, "trace.jsonl")
    subprocess.run([exe, "--headless", "--seed", str(seed), "--data-dir", os.path.join(work, "data"),
                    "--input", os.path.join(work, "input.txt"), "--start-run", "story", "--frames", str(frames),
                    "--trace", trace, "--symbols", os.path.join(ROOT, "assets", "symbols")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    states = []
    with open(trace) as f:
        for line in f:
            d = json.loads(line)
            if "event" not in d:
                states.append(d)
    with open(os.path.join(work, "data", "Varnholt.json")) as f:
        record = json.load(f).get("userData", {})
    return states, record


def count(state):
    return sum(state.get("monsters", {}).values())


def struck(states, release):
    """The frame of a strike within 12 frames of the release: one monster fewer, speed up."""
    for prev, cur in zip(states, states[1:]):
        if release <= cur["frame"] <= release + 12 and count(cur) == count(prev) - 1 \
                and cur["globalSpeed"] > prev["globalSpeed"] and cur["lives"] == prev["lives"]:
            return cur["frame"]
    return None


def dive(press, target_dx, hold):
    drag = max(-80, min(80, target_dx))
    x = 400
    return [(press, "press", x, PRESS_Y), (press + hold // 2, "move", x + drag, PRESS_Y + 10),
            (press + hold, "release", x + drag, PRESS_Y + 10)]


def candidates(states):
    """Frames of play where a monster is below the knight, with its horizontal offset."""
    found = []
    for s in states:
        if s["gameState"] != "playing" or not s.get("knight") or s["lives"] is None:
            continue
        kx, ky = s["knight"]
        below = [(abs(mx - kx), mx - kx) for mx, my, *_ in s["places"] if 40 < my - ky < 260 and abs(mx - kx) < 160]
        if below and (not found or s["frame"] > found[-1][0] + 6):
            found.append((s["frame"], min(below)[1]))
    return found


def scenario(states, record, strike):
    hurt = next((b["frame"] for a, b in zip(states, states[1:])
                 if b["frame"] > strike and a["lives"] is not None and b["lives"] == a["lives"] - 1), None)
    if hurt is None or next((s for s in states if s["frame"] < hurt and s["lives"] != 3 and s["lives"] is not None),
                            None):
        return None
    by_frame = {s["frame"]: s for s in states}
    if any(by_frame.get(f, {"gameState": ""})["gameState"] != "playing" for f in range(hurt, hurt + 300)):
        return None
    offer = next((s["frame"] for s in states if s["frame"] > hurt and s["gameState"] == "paused"), None)
    if offer is None or by_frame[offer]["lives"] != 2 or not record.get("firstOutscreen"):
        return None
    return hurt, offer


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "varnholt")
    with tempfile.TemporaryDirectory() as work:
        for seed in range(1, 41):
            states, _ = play(exe, seed, LAUNCH, 700, work)
            for press, dx in candidates(states)[:6]:
                for hold in (6, 12, 18):
                    events = LAUNCH + dive(press, dx, hold)
                    after, _ = play(exe, seed, events, press + hold + 20, work)
                    strike = struck(after, press + hold)
                    if strike is None:
                        continue
                    whole, record = play(exe, seed, events, 3000, work)
                    found = scenario(whole, record, strike)
                    print(f"seed {seed}: dive {press}+{hold} drag {dx:.0f} strikes at {strike}; "
                          + (f"hurt at {found[0]}, offer at {found[1]}" if found else "no scenario after it"))
                    if found:
                        with open(OUT, "w") as f:
                            f.write(f"# The input of StoryRunEndTest, written by tools/record_story_run_end.py.\n"
                                    f"# seed {seed}\n"
                                    f"# A perfect launch, then a dive that strikes at frame {strike}; the hurt\n"
                                    f"# comes at {found[0]} and the relive offer at {found[1]}.\n")
                            f.writelines(f"{fr} {kind} {x:g} {y:g}\n" for fr, kind, x, y in events)
                        return 0
                    break  # this dive strikes but the run goes another way: try the next frame
    print("no seed gives the scenario", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
