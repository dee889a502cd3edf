#!/usr/bin/env python3
"""Writes the store fuzz target's seeds into a folder: a store as the game leaves it (a profile with its
lives, the volumes, the screen flag) and the same store with a schema format SQLite refuses, which the game
must leave as it was. Made at run time so that no database file is kept in the repository.
Usage: fuzz-store-seeds.py FOLDER"""
import base64
import os
import sqlite3
import sys

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
store = os.path.join(folder, "profile.sqlite")
if os.path.exists(store):
    os.remove(store)
profile = '{"Id":"default","Values":{"nol":5},"Timestamp":"2027-01-04T23:07:46.5636101Z","HighScoreTables":{}}'
db = sqlite3.connect(store)
db.execute("PRAGMA journal_mode=WAL")  # as the game keeps its store
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, ?)", [
    ("currentscreenid", 0),
    ("stats_default", base64.b64encode(profile.encode()).decode()),
    ("volume_music", 0.5),
    ("volume_sfx", 0.5),
])
db.commit()
db.close()
with open(store, "rb") as f:
    data = bytearray(f.read())
# The header's schema format number (offset 44, big-endian) above 4 is one SQLite cannot read.
data[44:48] = (0xFFFF).to_bytes(4, "big")
with open(os.path.join(folder, "unsupported-format.sqlite"), "wb") as f:
    f.write(data)
