#!/usr/bin/env python3
"""Plays every level in every mode with the autoplay bot for a long stretch of game time under
AddressSanitizer and UndefinedBehaviorSanitizer, sampling the resident memory of the game as it runs.
Fails on any sanitizer report (a leak at exit included), on memory that keeps growing after the
warm-up, and on a run in which no round (or match) came to its end. The bot plays as a novice, so that
rounds end often and the panels between them are soaked too. Usage: soak.py PLONKETT SECONDS_PER_RUN"""
import base64
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

LEVELS = ["Original", "Pinball", "EightBit", "MiniGolf", "Dark"]
MODES = ["single", "versus"]
SAMPLE_EVERY = 0.01  # wall seconds: half an hour of game takes little more than a second here
# Fewer samples than this cannot tell start-up from growth.
MIN_SAMPLES = 30
ROUND_END = re.compile(r'^\[info\] Progress saved: .*"moment":"(?:round|match) end"', re.M)
# Growth allowed between the warm-up and the end of a run.
GROWTH_FRACTION, GROWTH_BYTES = 0.10, 4 << 20


def resident_bytes(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return None


def unlocked_profile(folder):
    """A data folder whose profile has every level unlocked, so that each level can be played."""
    os.makedirs(folder)
    values = {"nol": 5, **{"lus_" + level: 1 for level in LEVELS}}
    record = {"Id": "default", "Values": values, "Timestamp": "2026-01-01T00:00:00Z", "HighScoreTables": {}}
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.execute("INSERT INTO prefs VALUES(?, ?)",
               ("stats_default", base64.b64encode(json.dumps(record).encode()).decode()))
    db.commit()
    db.close()


def soak(exe, level, mode, seconds, folder, env):
    unlocked_profile(folder)
    args = [exe, "--headless", "--bot", "--bot-skill", "novice", "--level", level, "--mode", mode,
            "--seconds", str(seconds),
            "--seed", "7", "--data-dir", folder]
    log = tempfile.TemporaryFile(mode="w+")
    game = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=log, env=env)
    samples = []
    while game.poll() is None:
        rss = resident_bytes(game.pid)
        if rss:
            samples.append(rss)
        time.sleep(SAMPLE_EVERY)
    log.seek(0)
    text = log.read()
    problems = []
    if game.returncode == 2 and "not playable" in text:
        return None, 0, 0, 0
    if game.returncode != 0:
        problems.append(f"exited {game.returncode}")
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        if marker in text:
            start = text.index(marker)
            problems.append(text[start:start + 600])
    # The first third is start-up (assets, synthesised sounds, pools filling); the last third must not
    # need more than the middle one.
    if len(samples) >= MIN_SAMPLES:
        third = len(samples) // 3
        warm, end = max(samples[third:2 * third]), max(samples[2 * third:])
        if end > warm * (1 + GROWTH_FRACTION) and end - warm > GROWTH_BYTES:
            problems.append(f"resident memory grew from {warm >> 20} MiB after warm-up to {end >> 20} MiB")
    else:
        problems.append(f"only {len(samples)} memory samples: the run is too short to judge growth")
    peak = max(samples) >> 20 if samples else 0
    # A round's end is logged once its save is written.
    rounds = len(ROUND_END.findall(text))
    if rounds == 0:
        problems.append("no round came to its end")
    return problems, peak, len(samples), rounds


def main():
    exe = os.path.abspath(sys.argv[1])
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 3600
    here = os.path.dirname(os.path.abspath(__file__))
    env = dict(os.environ)
    env.setdefault("PLONKETT_ASSETS", os.path.join(here, "..", "assets"))
    # A small quarantine, so that freed memory held back by ASan does not read as growth.
    env["ASAN_OPTIONS"] = "quarantine_size_mb=8:detect_leaks=1:abort_on_error=0:" + env.get("ASAN_OPTIONS", "")
    env["LSAN_OPTIONS"] = f"suppressions={os.path.join(here, '..', 'tests', 'lsan.supp')}:print_suppressions=0"
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    failures, game_seconds, wall = 0, 0, time.monotonic()
    with tempfile.TemporaryDirectory(prefix="plonkett-soak-") as root:
        for level in LEVELS:
            for mode in MODES:
                folder = os.path.join(root, f"{level}-{mode}")
                problems, peak, count, rounds = soak(exe, level, mode, seconds, folder, env)
                if problems is None:
                    print(f"soak {level:9} {mode:7} skipped: the level is not playable yet")
                    continue
                game_seconds += seconds
                state = "ok" if not problems else "FAILED"
                print(f"soak {level:9} {mode:7} {seconds} s of game, {rounds} rounds ended: {state}, "
                      f"peak {peak} MiB over {count} samples")
                for p in problems:
                    print("    " + p.replace("\n", "\n    "))
                failures += bool(problems)
    print(f"soak: {game_seconds / 3600:.2f} hours of game time in {(time.monotonic() - wall) / 60:.1f} min, "
          f"{failures} failed run(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
