#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments, many times over, and checks after every kill
that the data folder still holds an intact store: --print-profile reads it, SQLite's integrity check
passes, and no committed value went backwards (best scores, obstacle counts, unlocks, table tops, the
save time). Some kills land while a fresh folder's store is being created, some near the save at the
end of a run. Usage: kill-test.py PLONKETT [KILLS] [SEED]"""
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

MONOTONIC = re.compile(r"(_hs|_obsd)$|^lus_")
FRESH_FOLDER_EVERY = 8
# Wall seconds per game second of a headless bot run, measured once at the start.
calibration = 0.01


def run_game(exe, folder, seconds, seed):
    args = [exe, "--headless", "--bot", "--seconds", str(seconds), "--seed", str(seed), "--data-dir", folder]
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def profile(exe, folder):
    done = subprocess.run([exe, "--print-profile", "--data-dir", folder], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"--print-profile exited {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def integrity(folder):
    """The integrity check of what the next start would find: a copy of the store and its logs, opened
    for writing so that SQLite replays or rolls back what a kill left unfinished."""
    store = os.path.join(folder, "prefs.sqlite")
    if not os.path.exists(store):
        return "ok"
    with tempfile.TemporaryDirectory(prefix="plonkett-check-") as scratch:
        for suffix in ("", "-wal", "-journal"):
            if os.path.exists(store + suffix):
                shutil.copyfile(store + suffix, os.path.join(scratch, "prefs.sqlite" + suffix))
        db = sqlite3.connect(os.path.join(scratch, "prefs.sqlite"))
        try:
            return db.execute("PRAGMA integrity_check").fetchone()[0]
        finally:
            db.close()


def committed(p):
    values = {k: v for k, v in p["Values"].items() if MONOTONIC.search(k)}
    for table, scores in p["HighScoreTables"].items():
        if scores:
            values["table:" + table] = scores[0]
    return values, p["Timestamp"]


def main():
    exe = os.path.abspath(sys.argv[1])
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    root = tempfile.mkdtemp(prefix="plonkett-kill-")
    global calibration
    start = time.monotonic()
    subprocess.run([exe, "--headless", "--bot", "--seconds", "60", "--data-dir", os.path.join(root, "warm")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    calibration = (time.monotonic() - start) / 60
    folder, last, fresh, finished, failures = None, None, 0, 0, []
    for i in range(kills):
        if i % FRESH_FOLDER_EVERY == 0:
            folder = os.path.join(root, f"profile-{i}")
            os.makedirs(folder)
            last, fresh = ({}, "0001-01-01T00:00:00Z"), fresh + 1
            seconds, delay = rng.randint(10, 60), rng.uniform(0.0, 0.08)  # while the store is made
        else:
            seconds = rng.randint(10, 120)
            # Up to a little past the run's expected end, to catch the save at quitting.
            delay = rng.uniform(0.0, seconds * calibration * 1.15)
        game = run_game(exe, folder, seconds, i + 1)
        time.sleep(delay)
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
        else:
            finished += 1
            if game.returncode != 0:
                failures.append(f"kill {i}: a run that was not killed exited {game.returncode}")
        game.wait()
        try:
            verdict = integrity(folder)
            if verdict != "ok":
                raise AssertionError(f"integrity check: {verdict}")
            now = committed(profile(exe, folder))
            for key, value in last[0].items():
                if now[0].get(key, 0) < value:
                    raise AssertionError(f"{key} went back from {value} to {now[0].get(key)}")
            if now[1] < last[1]:
                raise AssertionError(f"the save time went back from {last[1]} to {now[1]}")
            last = now
        except AssertionError as error:
            failures.append(f"kill {i} ({folder}, after {delay:.3f} s): {error}")
    print(f"kill-test: {kills} runs ({kills - finished} killed, {finished} ended first), {fresh} fresh folders, "
          f"{len(failures)} failure(s), {(time.monotonic() - start) / 60:.1f} min")
    for line in failures[:20]:
        print("  " + line)
    if not failures:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
