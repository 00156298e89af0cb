#!/usr/bin/env python3
"""A local web server for the tests of the web requests: well-behaved and hostile answers.

Listens on 127.0.0.1 on a free port and prints that port on the first line of its output.
It stops when its standard input closes (the test is over) or after a few minutes at most.

    /text              a short text
    /bytes?n=N         N bytes of text
    /status?code=C     an empty answer with status C
    /body?text=T       T as the body (JSON documents for the remote configuration)
    /files/NAME        a file from the folder given with --root
    /silent            takes the request and never answers
    /slow              promises 100 bytes and sends one a second
    /endless           a body that never ends
    /redirect?to=URL   a redirect to URL (also file: and ftp: ones)
    /hops?n=N          N redirects in a row, then /text
    /html-as-image     an HTML page that says it is a PNG
    /huge.png          a whole PNG whose header claims 5000 x 5000 pixels
"""

import argparse
import os
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

LONGEST_LIFE = 300.0  # seconds
LONGEST_STREAM = 60.0  # seconds any one hostile answer may last


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def huge_png():
    header = struct.pack(">IIBBBBB", 5000, 5000, 8, 6, 0, 0, 0)
    # Only one row of pixels: a decoder that trusted the header would still try 5000 x 5000.
    pixels = zlib.compress(b"\0" + b"\0" * 4 * 5000)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", pixels)
            + png_chunk(b"IEND", b""))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def log_message(self, format, *args):
        pass

    def answer(self, status, body=b"", content_type="text/plain", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = {k: v[0] for k, v in parse_qs(url.query).items()}
        route = getattr(self, "route_" + url.path.strip("/").replace("-", "_").replace(".", "_"), None)
        if url.path.startswith("/files/"):
            self.route_files(url.path[len("/files/"):])
        elif route:
            route(query)
        else:
            self.answer(404, b"not found")

    def route_text(self, query):
        self.answer(200, b"hello from the test server")

    def route_bytes(self, query):
        self.answer(200, b"x" * int(query.get("n", "0")))

    def route_status(self, query):
        self.answer(int(query.get("code", "500")))

    def route_body(self, query):
        self.answer(200, query.get("text", "").encode(), "application/json")

    def route_files(self, name):
        path = os.path.join(self.root, os.path.basename(name))
        if not os.path.isfile(path):
            return self.answer(404, b"no such file")
        with open(path, "rb") as f:
            self.answer(200, f.read(), "application/octet-stream")

    def route_silent(self, query):
        end = time.monotonic() + LONGEST_STREAM
        while time.monotonic() < end and not self.closed_by_client():
            time.sleep(0.1)

    def route_slow(self, query):
        self.send_response(200)
        self.send_header("Content-Length", "100")
        self.end_headers()
        for _ in range(100):
            if not self.send_or_stop(b"x"):
                return
            time.sleep(1.0)

    def route_endless(self, query):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Connection", "close")
        self.end_headers()
        block = b"y" * 16384
        end = time.monotonic() + LONGEST_STREAM
        while time.monotonic() < end and self.send_or_stop(block):
            pass

    def route_redirect(self, query):
        self.answer(302, headers=[("Location", query.get("to", "/text"))])

    def route_hops(self, query):
        left = int(query.get("n", "0"))
        target = "/hops?n=%d" % (left - 1) if left > 1 else "/text"
        self.answer(302, headers=[("Location", target)])

    def route_html_as_image(self, query):
        self.answer(200, b"<!DOCTYPE html><html><body>Not found</body></html>", "image/png")

    def route_huge_png(self, query):
        self.answer(200, huge_png(), "image/png")

    def send_or_stop(self, data):
        try:
            self.wfile.write(data)
            self.wfile.flush()
            return True
        except OSError:
            return False

    def closed_by_client(self):
        import select
        readable, _, _ = select.select([self.connection], [], [], 0)
        if not readable:
            return False
        try:
            return self.connection.recv(1, 0x2) == b""  # MSG_PEEK
        except OSError:
            return True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # the tests open many connections at once

    def handle_error(self, request, client_address):
        pass  # a client that hangs up early is what the hostile routes expect


def stop_when_input_closes():
    sys.stdin.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    args = parser.parse_args()
    Handler.root = args.root
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=stop_when_input_closes, daemon=True).start()
    threading.Timer(LONGEST_LIFE, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
