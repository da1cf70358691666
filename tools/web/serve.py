#!/usr/bin/env python3
"""Serves the browser build on this machine, for playing and testing it.

    serve.py [DIR] [--port N] [--host H]

DIR defaults to build-web/. Prints the page's address on its first line
(port 0 picks a free one; the line is printed once the server listens).
A file is sent gzip-compressed when the browser accepts it: a NAME.gz beside
it is sent as it is, else it is compressed once and kept in memory. Nothing
else is special: any static host serves the same folder.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
# Already compressed: gzip would only cost time.
STORED = {".png", ".gz", ".ogg", ".jpg", ".webp"}


def accepts_gzip(header):
    """Whether an Accept-Encoding header allows gzip (q=0 refuses it)."""
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        q = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            return True
    return False


class Compressed:
    """Gzipped bodies, made once per file and version."""

    def __init__(self):
        self.lock = threading.Lock()
        self.cache = {}

    def body(self, path):
        stamp = os.stat(path)
        key = (path, stamp.st_mtime_ns, stamp.st_size)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        with open(path, "rb") as f:
            data = gzip.compress(f.read(), compresslevel=6, mtime=0)
        with self.lock:
            self.cache[key] = data
        return data


def make_handler(root, compressed):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, fmt, *args):
            pass  # quiet: a page load is dozens of lines

        def end_headers(self):
            # Every load asks again: a rebuilt game is never mixed with an old one.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def guess_type(self, path):
            return TYPES.get(os.path.splitext(path)[1].lower()) or super().guess_type(path)

        def send_head(self):
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            ext = os.path.splitext(path)[1].lower()
            if (not os.path.isfile(path) or ext in STORED
                    or not accepts_gzip(self.headers.get("Accept-Encoding"))):
                return super().send_head()
            if os.path.isfile(path + ".gz") and os.stat(path + ".gz").st_mtime >= os.stat(path).st_mtime:
                with open(path + ".gz", "rb") as f:
                    body = f.read()
            else:
                body = compressed.body(path)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)
            return None

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the browser build on this machine.")
    parser.add_argument("dir", nargs="?", default=os.path.join(here, "..", "..", "build-web"))
    parser.add_argument("--port", type=int, default=int(os.environ.get("PORT", "8080")))
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    root = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve.py: no index.html in {root}: run make web first", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer((args.host, args.port), make_handler(root, Compressed()))
    host, port = server.server_address[:2]
    print(f"http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
