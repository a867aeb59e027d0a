#!/usr/bin/env python3
"""Makes docs/run-end-contact-sheet.png: the screens of a run and of its end, shot from
headless runs of the game (only the standard library and the built executable).

    python3 tools/run_end_sheet.py [build/release/varnholt]

Each picture comes from a run played by an input script or by the autoplay, as the
end-to-end tests play them (tests/e2e/RunEndFlowTest.cpp, RunScreensFlowTest.cpp); the frames
of the boss cards are read from the run's trace.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
EXE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "varnholt")
STRONG = {"firstFight": False, "launch": 6, "oil": 6, "damage": 7, "speed": 6, "luck": 6, "armor": 6,
          "glyph": 6, "shield": 6, "potion": 6}


def tap(frame, x, y):
    return f"{frame} press {x} {y}\n{frame + 1} release {x} {y}\n"


def play(work, name, record, script, args, shots):
    """Plays the run once per shot, each time from the same record in a data folder of its own,
    to that frame with only that frame drawn (a shot of every frame would fill the disk);
    returns the shots in order."""
    out = []
    for n in shots:
        d = os.path.join(work, f"{name}-{n}")
        os.makedirs(os.path.join(d, "data"))
        if record is not None:
            with open(os.path.join(d, "data", "Varnholt.json"), "w") as f:
                json.dump(record, f)
        with open(os.path.join(d, "in.txt"), "w") as f:
            f.write(script)
        cmd = [EXE, "--headless", "--frames", str(n), "--data-dir", os.path.join(d, "data"),
               "--input", os.path.join(d, "in.txt"), "--screenshot-every", str(n), "--out", os.path.join(d, "shots")] + args
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        out.append(os.path.join(d, "shots", f"frame-{n:06d}.png"))
    return out


def trace(work, name):
    with open(os.path.join(work, name, "trace.jsonl")) as f:
        return [json.loads(line) for line in f]


def card_frames(work):
    """A frame of each of the first two boss cards of the autoplayed seed-30 run, its content
    shown and its continue armed (the autoplay taps on 45 frames in), found from its trace."""
    d = os.path.join(work, "probe")
    os.makedirs(os.path.join(d, "data"))
    with open(os.path.join(d, "data", "Varnholt.json"), "w") as f:
        json.dump({"userData": STRONG}, f)
    subprocess.run([EXE, "--headless", "--seed", "30", "--start-run", "story", "--autoplay", "--runs", "1",
                    "--data-dir", os.path.join(d, "data"), "--trace", os.path.join(d, "trace.jsonl")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = {}
    for line in trace(work, "probe"):
        card = line.get("card", 0)
        if card and card not in first:
            first[card] = line["frame"]
    return [first[k] + 44 for k in sorted(first)][:2]


def main():
    out = os.path.join(ROOT, "docs", "run-end-contact-sheet.png")
    with tempfile.TemporaryDirectory() as work:
        shots = []
        # The relive offer, the run-end missions (a row stamped, then sliding out for its
        # replacement), the wheel ready and spinning, the debrief counted up: the input of
        # RunEndFlowTest, whose decline at frame 900 fixes the frames after it.
        run_end = (tap(66, 400, 300) + tap(900, 295, 336) + tap(1000, 400, 378) + tap(1100, 585, 250)
                   + tap(1600, 585, 366) + tap(1700, 400, 392))
        shots += play(work, "runend", {"userData": {"firstFight": False, "launch": 6, "oil": 6, "_cash": 3000}},
                      run_end, ["--seed", "3", "--start-run", "story"], [890, 975, 990, 1090, 1300, 1650, 1760])
        # Boss-killed cards: the first two bosses of seed 30's autoplayed run.
        cards = card_frames(work)
        shots += play(work, "cards", {"userData": STRONG}, "", ["--seed", "30", "--start-run", "story", "--autoplay"],
                      cards)
        # The pause screen over a run.
        shots += play(work, "pause", {"userData": {"firstFight": False, "launch": 6, "oil": 6}},
                      tap(66, 400, 300) + tap(200, 757, 36), ["--seed", "3", "--start-run", "story"], [215])
        # The final-weapon overlay: a first start leaves a store whose missions are then set to
        # 41 finished; the next start opens the preparation screen and its missions tab.
        play(work, "first", None, "", [], [2])
        store_path = os.path.join(work, "first-2", "data", "Varnholt.json")
        with open(store_path) as f:
            store = json.load(f)
        store["userData"].update({"firstPlay": False, "firstFight": False, "finalWeaponShown": False,
                                  "preLoginTime": 1767225600000})
        for i, m in enumerate(store["missions"]["missions"]):
            m["achieved"] = i < 41
        shots += play(work, "weapon", store, tap(20, 400, 282) + tap(40, 342, 98), ["--seed", "1"], [90])
        # The all-cleared overlay, from the autoplayed story run that beats the final boss
        # (the fixture of tests/e2e/data/story-run), found from its trace.
        fixture = os.path.join(ROOT, "tests", "e2e", "data", "story-run")
        with open(os.path.join(fixture, "Varnholt.json")) as f:
            story = json.load(f)
        d = os.path.join(work, "story-probe")
        os.makedirs(os.path.join(d, "data"))
        with open(os.path.join(d, "data", "Varnholt.json"), "w") as f:
            json.dump(story, f)
        subprocess.run([EXE, "--headless", "--seed", "65", "--autoplay", "--runs", "1", "--data-dir",
                        os.path.join(d, "data"), "--trace", os.path.join(d, "trace.jsonl")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cleared = [line["frame"] for line in trace(work, "story-probe") if line.get("allCleared")]
        if cleared:
            shots += play(work, "story", story, "", ["--seed", "65", "--autoplay"], [cleared[0] + 40])
        else:
            print("run_end_sheet: the story run no longer reaches the all-cleared overlay; left out", file=sys.stderr)
        # The start-up logo of an Android device, and two scenes of the opening cinematic of a
        # first start.
        shots += play(work, "logo", None, "", ["--device", "android"], [40])
        shots += play(work, "cinema", None, "", [], [200, 420])
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "contact_sheet.py"), out, "3"] + shots, check=True)
    print(out)


if __name__ == "__main__":
    main()
