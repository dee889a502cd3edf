#!/usr/bin/env python3
"""`make serve-web`: serves the site in build/web as a phone should get it: the .br or .gz copy beside a
file when the browser accepts it (with Content-Encoding and Vary), the right MIME types (a wasm module
streams only as application/wasm), and caching by name: an address carrying the file's content hash
(game.wasm?v=...) is kept for a year, everything else is checked again on each visit.
Usage: serve.py [--port N] [--bind ADDR] SITE_DIR"""
import argparse
import email.utils
import hashlib
import http.server
import os
import sys
from pathlib import Path
from urllib.parse import parse_qs, unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}
# Preferred first: brotli is the smaller of the two.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
YEAR = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def accepted(header: str) -> set[str]:
    """The codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    codings = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        if name:
            codings.add(name.strip().lower())
    return codings


class Site:
    def __init__(self, root: Path):
        # Resolved on each request: the folder may be a link that is switched to another build.
        self.root = root
        self._hashes: dict[Path, tuple[float, str]] = {}

    def file(self, url_path: str) -> Path | None:
        name = unquote(url_path)
        if name.endswith("/"):
            name += "index.html"
        root = self.root.resolve()
        path = (root / name.lstrip("/")).resolve()
        if root not in path.parents or not path.is_file():
            return None
        return path

    def content_hash(self, path: Path) -> str:
        mtime = path.stat().st_mtime
        known = self._hashes.get(path)
        if not known or known[0] != mtime:
            known = (mtime, hashlib.sha256(path.read_bytes()).hexdigest()[:12])
            self._hashes[path] = known
        return known[1]


class Handler(http.server.BaseHTTPRequestHandler):
    site: Site
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        self.respond(body=False)

    def do_GET(self):
        self.respond(body=True)

    def respond(self, body: bool):
        url = urlsplit(self.path)
        path = self.site.file(url.path)
        if path is None or path.suffix in (".gz", ".br"):
            return self.fail(404, "Not found")
        version = parse_qs(url.query).get("v", [None])[0]
        # An address for another version's file must not get this one's bytes under that name.
        if version is not None and version != self.site.content_hash(path):
            return self.fail(404, "No such version of this file")
        sent, coding = path, None
        offered = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            copy = path.with_name(path.name + suffix)
            if name in offered and copy.is_file():
                sent, coding = copy, name
                break
        stat = sent.stat()
        etag = '"%s-%s"' % (self.site.content_hash(path), coding or "identity")
        self.send_response(304 if self.headers.get("If-None-Match") == etag else 200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Cache-Control", YEAR if version else REVALIDATE)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if coding:
            self.send_header("Content-Encoding", coding)
        if path.name == "sw.js":
            self.send_header("Service-Worker-Allowed", "/")
        if self.headers.get("If-None-Match") == etag:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with sent.open("rb") as f:
                while chunk := f.read(64 * 1024):
                    self.wfile.write(chunk)

    def fail(self, code: int, text: str):
        data = (text + "\n").encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Cache-Control", "no-store")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def log_message(self, format, *args):
        if os.environ.get("PLONKETT_SERVE_QUIET") != "1":
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection it no longer needs is not an error of the site.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def main() -> None:
    parser = argparse.ArgumentParser(description="Serves the browser build with its compressed copies.")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("site")
    args = parser.parse_args()
    root = Path(args.site)
    if not (root / "index.html").is_file():
        sys.exit(f"No site in {root}: run make web first")
    Handler.site = Site(root)
    server = Server((args.bind, args.port), Handler)
    # The port actually bound (0 picks a free one), for a caller that started it.
    print(f"Serving {root} on http://{args.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
