#!/usr/bin/env python3
"""Reads ICU data item names (icupkg -l) on stdin and prints those the browser build leaves out: other
cultures' texts (regional variants too: the game asks for its languages' cultures alone), collation,
transliteration, dictionaries, converters, character names, the display names of languages, regions,
units, currencies and time zones, spelled-out numbers, and the break rules other than words, characters and lines. The
game formats dates and numbers, and cases text, only for the cultures listed here."""
import re
import sys

CULTURES = ("en", "de", "fr", "es", "it", "pt", "pt_BR", "pl", "tr", "ja")
# Currency names and patterns too: the game formats no money, and number symbols do without them.
DROP_DIRS = ("coll/", "translit/", "lang/", "region/", "unit/", "zone/", "rbnf/", "curr/")
# Title case walks words and labels break lines (Japanese between characters); nothing breaks sentences.
KEEP_BREAKS = ("word.brk", "char.brk", "line.brk")
DROP_SUFFIXES = (".dict", ".cnv", ".spp", ".cfu")
DROP_NAMES = {"unames.icu", "nfkc.nrm", "nfkc_cf.nrm", "uts46.nrm", "confusables.cfu", "windowsZones.res",
              "metaZones.res", "genderList.res", "langInfo.res", "units.res", "currencyNumericCodes.res",
              "pluralRanges.res", "grammaticalFeatures.res", "uemoji.icu", "ulayout.icu"}
LOCALE = re.compile(r"^[a-z]{2,3}(_[A-Za-z0-9]+)*$")


def keep_locale(name: str) -> bool:
    if name in ("root", "pool", "res_index"):
        return True
    if not LOCALE.match(name):
        return True  # supplemental tables (zoneinfo64, plurals, ...) have camel-case names
    return name in CULTURES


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
        or (item.startswith("brkitr/") and base.endswith(".brk") and base not in KEEP_BREAKS)
        or (stem is not None and not keep_locale(stem))
    )
    if drop:
        print(item)
