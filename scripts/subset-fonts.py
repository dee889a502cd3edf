#!/usr/bin/python3
"""Writes the game's fonts cut down to what it shows, so that a text never falls back to a missing glyph
and no glyph ships unused. Every Latin face keeps the Latin script (what most shipped languages are
written in) plus every character the language tables and the game's own sources use; the CJK face keeps
only the characters those use from U+2E80 on (kana, kanji, ideographic and full-width punctuation), which
the Latin faces lack. Usage:
  subset-fonts.py OUT_DIR SOURCES_LIST FONT...           Latin faces, each under its own name
  subset-fonts.py --cjk OUT_FILE SOURCES_LIST FONT.ttc   the Japanese face of a CJK collection"""
import re
import sys
from pathlib import Path

from fontTools import subset

# Latin with its European accents, the punctuation, arrows and signs a score screen or a menu uses.
LATIN = "U+0020-007E,U+00A0-024F,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,U+2264-2265"
# The first code point the CJK face serves.
CJK_START = 0x2E80
# The Japanese face of Debian's Noto Sans CJK collection.
JAPANESE_FACE = "0"
# Its names, with the licence's notice and address (name IDs 13 and 14), which the font's licence (the
# SIL Open Font License) asks every copy to carry.
CJK_NAMES = "--name-IDs=0,1,2,3,4,5,6,13,14"
# Without the hinting programs (half of a face): FreeType's own auto-hinter takes their place.
COMMON = ["--notdef-outline", "--no-hinting", "--drop-tables+=FFTM"]


# A character a C++ source spells as an escape ("\u25B6") is shown as much as one written out.
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def used_characters(source_list: Path) -> set[str]:
    chars = set()
    for line in source_list.read_text().split():
        text = Path(line).read_text(encoding="utf-8", errors="ignore")
        chars.update(text)
        chars.update(chr(int(m.group(1) or m.group(2), 16)) for m in ESCAPE.finditer(text))
    return {c for c in chars if ord(c) >= 0x20}


def main() -> None:
    args = sys.argv[1:]
    if args and args[0] == "--cjk":
        out, source_list, font = Path(args[1]), Path(args[2]), args[3]
        text = "".join(sorted(c for c in used_characters(source_list) if ord(c) >= CJK_START))
        out.parent.mkdir(parents=True, exist_ok=True)
        # The text may hold no CJK character at all; the face then keeps only its .notdef glyph.
        subset.main([font, f"--font-number={JAPANESE_FACE}", f"--text={text or ' '}", CJK_NAMES, *COMMON,
                     f"--output-file={out}"])
        return
    out_dir, source_list, fonts = Path(args[0]), Path(args[1]), args[2:]
    text = "".join(sorted(used_characters(source_list)))
    out_dir.mkdir(parents=True, exist_ok=True)
    for font in fonts:
        subset.main([font, f"--unicodes={LATIN}", f"--text={text}", *COMMON,
                     f"--output-file={out_dir / Path(font).name}"])


if __name__ == "__main__":
    main()
