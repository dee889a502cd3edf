#!/usr/bin/env python3
"""Renders every level played by the bot, and a tour of every menu transition, offscreen at 60 frames a
second for SECONDS each, and checks every frame for photosensitivity hazards: general flashes, red
flashes and moving high-contrast stripes (the game's --flash-report). Prints the worst second of each
run and fails when any run breaches a rule. Runs JOBS games at a time.
Usage: flash-check.py PLONKETT [SECONDS] [JOBS] [EXTRA ARGS...]"""
import json
import os
import subprocess
import sys
import tempfile

LEVELS = ["Original", "Pinball", "EightBit", "MiniGolf", "Dark"]
# Small frames keep the software renderer fast; the hazards are shares of the screen, not pixels.
SIZE = ["--width", "480", "--height", "270", "--flash-cell", "2"]


def runs(seconds):
    common = ["--headless", "--seconds", str(seconds), "--seed", "7", *SIZE]
    # The novice loses often: explosions, game overs, summaries and new bests come round again and again.
    for level in LEVELS:
        yield level, [*common, "--level", level, "--bot", "--bot-skill", "novice"], {}
    yield "Original versus", [*common, "--scene", "GameController", "--level", "Original", "--mode", "versus",
                              "--bot"], {}
    yield "Menus", [*common, "--menu-tour"], {}
    # Each kind of menu transition on its own, over and over, for the whole time.
    for group in ["screens", "dialogs", "curtains", "reload"]:
        yield f"Menu {group}", [*common, "--menu-tour-only", group], {}
    # A first start on a system that asks for less motion turns reduced flashing and motion on.
    yield "Pinball reduced", [*common, "--level", "Pinball", "--bot", "--bot-skill", "novice"], {
        "PLONKETT_REDUCED_MOTION": "1"}


def main():
    exe = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 180.0
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    extra = sys.argv[4:]
    with tempfile.TemporaryDirectory(prefix="flash-check-") as tmp:
        pending = list(runs(seconds))
        running = []
        results = []
        while pending or running:
            while pending and len(running) < jobs:
                name, args, env = pending.pop(0)
                folder = os.path.join(tmp, name.replace(" ", "-"))
                os.makedirs(folder)
                report = os.path.join(folder, "report.json")
                cmd = [exe, *args, *extra, "--data-dir", folder, "--flash-report", report, "--flash-name", name]
                running.append((name, report, subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                                               text=True, env={**os.environ, **env})))
            name, report, proc = running.pop(0)
            _, err = proc.communicate()
            try:
                with open(report) as f:
                    results.append((name, json.load(f), proc.returncode))
            except (OSError, ValueError):
                results.append((name, None, proc.returncode))
                sys.stderr.write(f"{name}: no report (exit {proc.returncode})\n{err}")
    print(f"{'run':<16} {'frames':>6}  {'worst second (general)':<34} {'red':<22} {'moving stripes':<18} result")
    failed = 0
    for name, r, code in results:
        if r is None:
            failed += 1
            print(f"{name:<16} {'-':>6}  no report  FAIL")
            continue
        g, red, s = r["general"], r["red"], r["stripes"]
        ok = r["passed"] and code == 0
        failed += 0 if ok else 1
        general = f"{g['flashes']:.1f} at {g['at_s']:.1f} s, {100 * g['area']:.1f} % at {g['area_at_s']:.1f} s"
        redtext = f"{red['flashes']:.1f} at {red['at_s']:.1f} s, {100 * red['area']:.1f} %"
        stripes = f"{100 * s['area']:.1f} % at {s['at_s']:.1f} s"
        verdict = "pass" if ok else "FAIL: " + ", ".join(r["breaches"] or [f"exit {code}"])
        print(f"{name:<16} {r['frames']:>6}  {general:<34} {redtext:<22} {stripes:<18} {verdict}")
    print("flashes/s: flashes in the worst second seen by a quarter of the screen (3 allowed, red 0);"
          " %: share of the screen over the limit (25 % fails)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
