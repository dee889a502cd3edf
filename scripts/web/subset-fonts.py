#!/usr/bin/python3
"""Writes the browser build's fonts: each face cut down to the Latin script (what the shipped languages
are written in) plus every character the language tables and the game's own sources use, so that a text
the game shows never falls back to a missing glyph. Usage: subset-fonts.py OUT_DIR SOURCES_LIST FONT..."""
import sys
from pathlib import Path

from fontTools import subset

# Latin with its European accents, the punctuation, arrows and signs a score screen or a menu uses.
LATIN = "U+0020-007E,U+00A0-024F,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212,U+2264-2265"


def used_characters(sources: list[Path]) -> str:
    chars = set()
    for source in sources:
        chars.update(source.read_text(encoding="utf-8", errors="ignore"))
    return "".join(sorted(c for c in chars if ord(c) >= 0x20))


def main() -> None:
    out_dir, source_list, fonts = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
    sources = [Path(line) for line in source_list.read_text().split() if line]
    text = used_characters(sources)
    out_dir.mkdir(parents=True, exist_ok=True)
    for font in fonts:
        # Without the hinting programs (half of each face): FreeType's own auto-hinter takes their place.
        subset.main([font, f"--unicodes={LATIN}", f"--text={text}", "--notdef-outline", "--no-hinting",
                     "--drop-tables+=FFTM",
                     f"--output-file={out_dir / Path(font).name}"])


if __name__ == "__main__":
    main()
