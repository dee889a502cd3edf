#!/usr/bin/env python3
"""Reads ICU data item names (icupkg -l) on stdin and prints those the browser build leaves out: other
cultures' texts, collation, transliteration, dictionaries, converters and character names. The game
formats and cases text only for the cultures listed here."""
import re
import sys

CULTURES = ("en", "de")
DROP_DIRS = ("coll/", "translit/")
DROP_SUFFIXES = (".dict", ".cnv", ".spp", ".cfu")
DROP_NAMES = {"unames.icu", "nfkc.nrm", "nfkc_cf.nrm", "uts46.nrm", "confusables.cfu"}
LOCALE = re.compile(r"^[a-z]{2,3}(_[A-Za-z0-9]+)*$")


def keep_locale(name: str) -> bool:
    if name in ("root", "pool", "res_index"):
        return True
    if not LOCALE.match(name):
        return True  # supplemental tables (zoneinfo64, plurals, ...) have camel-case names
    return name.split("_")[0] in CULTURES


for line in sys.stdin:
    item = line.strip()
    if not item:
        continue
    base = item.rsplit("/", 1)[-1]
    stem = base[: -len(".res")] if base.endswith(".res") else None
    drop = (
        item.startswith(DROP_DIRS)
        or base.endswith(DROP_SUFFIXES)
        or base in DROP_NAMES
        or (stem is not None and not keep_locale(stem))
    )
    if drop:
        print(item)
