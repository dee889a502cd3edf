#!/usr/bin/env python3
"""Makes the static site from the linked game and the page's files: every file named in the page by its
content hash (game.wasm?v=...), the service worker stamped with the site's version and its file list,
and a .gz and a .br copy beside each file that compresses. Prints the site's size raw, gzip and brotli.
Usage: make-site.py [--plain] SITE_DIR GAME_DIR PAGE_DIR ICON_DIR (--plain: no compressed copies)"""
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

GAME_FILES = ("game.js", "game.wasm", "game.data")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable.png")
# Already compressed formats gain nothing from a second pass.
STORED = (".png",)


def content_hash(path: Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()[:12]


def fill(template: str, values: dict[str, str]) -> str:
    for key, value in values.items():
        template = template.replace("@" + key + "@", value)
    return template


def compress(path: Path) -> None:
    if path.suffix in STORED:
        return
    gz = path.with_name(path.name + ".gz")
    br = path.with_name(path.name + ".br")
    if shutil.which("zopfli"):
        subprocess.run(["zopfli", "--i5", "-c", str(path)], stdout=gz.open("wb"), check=True)
    else:
        subprocess.run(["gzip", "-9nc", str(path)], stdout=gz.open("wb"), check=True)
    subprocess.run(["brotli", "-q", "11", "-f", "-o", str(br), str(path)], check=True)
    # A copy no smaller than the file is of no use to a browser.
    for copy in (gz, br):
        if copy.stat().st_size >= path.stat().st_size:
            copy.unlink()


def sent_size(path: Path, suffix: str) -> int:
    copy = path.with_name(path.name + suffix)
    return (copy if copy.exists() else path).stat().st_size


def main() -> None:
    args = sys.argv[1:]
    plain = args[:1] == ["--plain"]
    site, game, page, icons = (Path(a) for a in args[plain:])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for name in GAME_FILES:
        shutil.copy(game / name, site / name)
    for name in ICONS:
        shutil.copy(icons / name, site / name)
    hashes = {name: content_hash(site / name) for name in GAME_FILES + ICONS}
    urls = {name: f"{name}?v={h}" for name, h in hashes.items()}
    manifest = fill((page / "manifest.webmanifest").read_text(encoding="utf-8"),
                    {name.replace("-", "_").replace(".png", "").upper(): urls[name] for name in ICONS})
    (site / "manifest.webmanifest").write_text(manifest, encoding="utf-8")
    hashes["manifest.webmanifest"] = content_hash(site / "manifest.webmanifest")
    urls["manifest.webmanifest"] = f"manifest.webmanifest?v={hashes['manifest.webmanifest']}"
    # The page and the worker are stamped with the version, so it covers their templates too.
    templates = {name: content_hash(page / name) for name in ("index.html", "sw.js")}
    version = hashlib.sha256(json.dumps([hashes, templates], sort_keys=True).encode()).hexdigest()[:12]
    html = fill((page / "index.html").read_text(encoding="utf-8"),
                {"SITE_VERSION": version,
                 "SITE_FILES": json.dumps({n: {"url": urls[n], "size": (site / n).stat().st_size} for n in GAME_FILES}),
                 "MANIFEST": urls["manifest.webmanifest"], "ICON": urls["icon-192.png"]})
    (site / "index.html").write_text(html, encoding="utf-8")
    # The page itself is cached under "./": the address a player opens.
    cached = ["./"] + [urls[name] for name in sorted(urls)]
    worker = fill((page / "sw.js").read_text(encoding="utf-8"),
                  {"SITE_VERSION": version, "SITE_CACHED": json.dumps(cached)})
    (site / "sw.js").write_text(worker, encoding="utf-8")
    (site / "version.json").write_text(json.dumps({"version": version, "files": hashes}, indent=1) + "\n")

    files = sorted(p for p in site.iterdir() if p.is_file())
    for path in files if not plain else []:
        compress(path)
    raw = sum(p.stat().st_size for p in files)
    gz = sum(sent_size(p, ".gz") for p in files)
    br = sum(sent_size(p, ".br") for p in files)
    mb = 1e6
    print(f"web: {site} version {version}: {raw / mb:.2f} MB raw, {gz / mb:.2f} MB gzip, "
          f"{br / mb:.2f} MB brotli ({raw} / {gz} / {br} bytes)")
    for path in files:
        print(f"  {path.name:22} {path.stat().st_size:9} {sent_size(path, '.gz'):9} {sent_size(path, '.br'):9}")


if __name__ == "__main__":
    main()
