#!/usr/bin/env python3
"""Stops the real game at random moments, many times over, mostly with SIGKILL (some with SIGTERM,
SIGINT or SIGHUP, which must end the run cleanly), and checks after every stop what the data folder
holds against what the runs said they had saved:
- the store is intact: --print-profile reads it, SQLite's integrity check passes;
- nothing committed went backwards (best scores, obstacle counts, unlocks, table tops, the save time);
- every round whose end a run logged as saved ("Progress saved: {...}") is in its level's table (or
  was pushed out of a full table by better scores), with its date beside it: each table has one date
  per entry, the logged date where the logged score stands;
- the lives are the ones logged with the store's last save, and its save time is not before the last
  logged one;
- the settings seeded into a folder (volumes, language) are still there.
Some stops land while a fresh folder's store is being created, some near the save at the end of a run.
A build whose saves write nothing fails here. Usage: kill-test.py PLONKETT [KILLS] [SEED]"""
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
NOTE = re.compile(r"Progress saved: (\{.*\})$", re.M)
FRESH_FOLDER_EVERY = 8
TABLE_LENGTH = 5
SETTINGS = {"volume_music": 0.25, "volume_sfx": 0.75, "lang:culture": "de"}
GENTLE = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
# Wall seconds per game second of a headless bot run, measured once at the start.
calibration = 0.01


def run_game(exe, folder, seconds, seed, log):
    # The novice loses often, so that rounds end within a run.
    args = [exe, "--headless", "--bot", "--bot-skill", "novice", "--seconds", str(seconds), "--seed",
            str(seed), "--data-dir", folder, "--log-level", "debug"]
    return subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT)


def profile(exe, folder):
    done = subprocess.run([exe, "--print-profile", "--data-dir", folder], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"--print-profile exited {done.returncode}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def seed_settings(folder):
    """A store holding only settings a player chose, as a fresh store would after the settings screen."""
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES(?, ?)", SETTINGS.items())
    db.commit()
    db.close()


def stored_rows(folder):
    """The integrity verdict and every row of what the next start would find: a copy of the store and
    its logs, opened for writing so that SQLite replays or rolls back what a stop left unfinished."""
    store = os.path.join(folder, "prefs.sqlite")
    if not os.path.exists(store):
        return "ok", {}
    with tempfile.TemporaryDirectory(prefix="plonkett-check-") as scratch:
        for suffix in ("", "-wal", "-journal"):
            if os.path.exists(store + suffix):
                shutil.copyfile(store + suffix, os.path.join(scratch, "prefs.sqlite" + suffix))
        db = sqlite3.connect(os.path.join(scratch, "prefs.sqlite"))
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            try:
                rows = dict(db.execute("SELECT key, value FROM prefs"))
            except sqlite3.OperationalError:
                rows = {}  # created, no table yet
            return verdict, rows
        finally:
            db.close()


def committed(p):
    values = {k: v for k, v in p["Values"].items() if MONOTONIC.search(k)}
    for table, scores in p["HighScoreTables"].items():
        if scores:
            values["table:" + table] = scores[0]
    return values, p["Timestamp"]


def check_rounds(p, rows, rounds):
    """Every logged round's end against the stored tables and their dates."""
    tables = {k.lower(): v for k, v in p["HighScoreTables"].items()}
    for level, table in tables.items():
        dates = json.loads(rows.get("hsdates_" + level, "[]"))
        if len(dates) != len(table):
            raise AssertionError(f"table {level} has {len(table)} entries but {len(dates)} dates")
    for note in rounds:
        level, score = note["level"].lower(), note["score"]
        table = tables.get(level, [])
        if score in table:
            dates = json.loads(rows.get("hsdates_" + level, "[]"))
            same = [n for n in rounds if n["level"].lower() == level and n["score"] == score]
            if table.count(score) >= len(same) and note["date"] not in dates:
                raise AssertionError(f"the {level} score {score} has lost its date {note['date']}: {dates}")
        elif len(table) < TABLE_LENGTH or min(table) < score:
            raise AssertionError(f"the saved {level} round of {score} is not in its table {table}")


def check_last_save(p, notes):
    # A save of the round in play writes the store as it stands, not the stats model: it says nothing of it.
    notes = [n for n in notes if "lives" in n]
    if not notes:
        return
    last = notes[-1]
    if p["Timestamp"] < last["timestamp"]:
        raise AssertionError(f"the store's save time {p['Timestamp']} is before the logged {last['timestamp']}")
    lives = p["Values"].get("nol", 0)
    if p["Timestamp"] == last["timestamp"] and lives != last["lives"]:
        raise AssertionError(f"the store holds {lives} lives, its last save logged {last['lives']}")


def check_settings(rows):
    for key, value in SETTINGS.items():
        held = rows.get(key)
        if held is None or (held != value if isinstance(value, str) else abs(held - value) > 1e-6):
            raise AssertionError(f"the setting {key} is {held!r}, it was {value!r}")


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
    folder, last, fresh, finished, gentle, failures = None, None, 0, 0, 0, []
    rounds, seeded, saved_rounds = [], False, 0
    for i in range(kills):
        if i % FRESH_FOLDER_EVERY == 0:
            folder = os.path.join(root, f"profile-{i}")
            os.makedirs(folder)
            last, fresh, rounds = ({}, "0001-01-01T00:00:00Z"), fresh + 1, []
            # Every other fresh folder starts with the player's settings; the others are made by the game.
            seeded = fresh % 2 == 0
            if seeded:
                seed_settings(folder)
            seconds, delay = rng.randint(10, 60), rng.uniform(0.0, 0.08)  # while the store is made
        else:
            seconds = rng.randint(10, 120)
            # Up to a little past the run's expected end, to catch the save at quitting.
            delay = rng.uniform(0.0, seconds * calibration * 1.15)
        how = rng.choice(GENTLE) if rng.random() < 0.125 else signal.SIGKILL
        log_path = os.path.join(folder, f"run-{i}.log")
        with open(log_path, "w") as log:
            game = run_game(exe, folder, seconds, i + 1, log)
            time.sleep(delay)
            if how in GENTLE:
                # A stop signal is caught from the start of the run on; before that it ends the process.
                while game.poll() is None and os.path.getsize(log_path) == 0:
                    time.sleep(0.001)
            stopped = game.poll() is None
            if stopped:
                game.send_signal(how)
            else:
                finished += 1
            try:
                game.wait(timeout=60)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
                failures.append(f"kill {i}: the run did not end within a minute of {signal.Signals(how).name}")
        with open(log_path) as log:
            output = log.read()
        notes = [json.loads(m) for m in NOTE.findall(output)]
        rounds += [n for n in notes if n["moment"] == "round end" and n["score"] > 0]
        saved_rounds += sum(n["moment"] == "round end" for n in notes)
        if stopped and how in GENTLE:
            gentle += 1
        if (not stopped or how in GENTLE) and game.returncode != 0:
            failures.append(f"kill {i}: a run that ended {'by ' + signal.Signals(how).name if stopped else 'itself'} "
                            f"exited {game.returncode}")
        try:
            verdict, rows = stored_rows(folder)
            if verdict != "ok":
                raise AssertionError(f"integrity check: {verdict}")
            p = profile(exe, folder)
            now = committed(p)
            for key, value in last[0].items():
                if now[0].get(key, 0) < value:
                    raise AssertionError(f"{key} went back from {value} to {now[0].get(key)}")
            if now[1] < last[1]:
                raise AssertionError(f"the save time went back from {last[1]} to {now[1]}")
            last = now
            check_rounds(p, rows, rounds)
            check_last_save(p, notes)
            if seeded:
                check_settings(rows)
        except AssertionError as error:
            failures.append(f"kill {i} ({folder}, after {delay:.3f} s): {error}")
    print(f"kill-test: {kills} runs ({kills - finished} stopped, {gentle} of them by SIGTERM/SIGINT/SIGHUP, "
          f"{finished} ended first), {fresh} fresh folders, {saved_rounds} rounds saved and checked, "
          f"{len(failures)} failure(s), {(time.monotonic() - start) / 60:.1f} min")
    if saved_rounds == 0:
        failures.append("no run logged a saved round's end: nothing was checked against the store")
    for line in failures[:20]:
        print("  " + line)
    if not failures:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
