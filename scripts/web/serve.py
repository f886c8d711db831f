#!/usr/bin/env python3
"""Serves the browser build's folder over HTTP: the page, the code and the
data, gzip-compressed for browsers that accept it (compressed once per file
version and kept in memory). Only files inside the folder are served."""

import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED_TYPES = {".html", ".js", ".wasm", ".data", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }
    cache = {}
    cache_lock = threading.Lock()

    def end_headers(self):
        # A rebuilt game is picked up on reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts_gzip or os.path.splitext(path)[1] not in COMPRESSED_TYPES or not os.path.isfile(path):
            return super().send_head()
        body = self.compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Bytes(body)

    def compressed(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.cache_lock:
            if key not in self.cache:
                with open(path, "rb") as f:
                    self.cache[key] = gzip.compress(f.read(), compresslevel=6)
            return self.cache[key]

    def log_message(self, format, *args):
        if os.environ.get("AEROVELT_SERVE_LOG"):
            super().log_message(format, *args)


class _Bytes:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: no index.html in {args.folder}; build the browser version first")
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f"serve: cannot listen on {args.host}:{args.port}: {e.strerror}")
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print(f"Aerovelt in the browser: http://{shown}:{server.server_address[1]}/", flush=True)
    if args.host in ("0.0.0.0", ""):
        print("  (listening on every network interface: open this machine's address with that port on the phone)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
