#!/usr/bin/env python3
"""tools/serve-page sends a file compressed only as the browser's Accept-Encoding allows, with
its weights read as RFC 9110 has them: a coding given q=0 is never sent, "*" stands for every
coding not named, and "identity" can outweigh them. Each row is a real request to the server.
Its --shape reads only a rate and a round trip within their limits, and its link carries bytes at
that rate, on a clock of the test's own.

    serve_page.py SERVE_PAGE
"""
import http.client
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import threading

# Accept-Encoding (None: no such header) and the Content-Encoding the server must answer with.
CASES = [
    (None, None),
    ("", None),
    ("gzip, deflate, br", "br"),
    ("br;q=0, gzip", "gzip"),
    ("br; q=0.0, gzip", "gzip"),
    ("gzip;q=0", None),
    ("gzip;q=0, br;q=0", None),
    ("*", "br"),
    ("*;q=0", None),
    ("*;q=0, identity", None),
    ("*, br;q=0", "gzip"),
    ("br;q=0.5, gzip;q=0.9", "gzip"),
    ("BR, GZIP", "br"),
    ("identity", None),
    ("gzip;q=0.5, identity", None),
    ("gzip;q=0.5, identity;q=0.1", "gzip"),
    ("br;q=abc, gzip", "gzip"),
    ("gzip;q=2", None),
    ("compress, deflate", None),
]

# --shape's text and the link it gives, (kbits, rtt_ms), or None for a clear refusal.
SHAPES = [
    ("400/400", (400, 400)),
    ("1600/150", (1600, 150)),
    ("1/0", (1, 0)),
    ("10000000/60000", (10_000_000, 60_000)),
    ("0/100", None),
    ("10000001/100", None),
    ("400/60001", None),
    ("400", None),
    ("400/", None),
    ("/400", None),
    ("-400/400", None),
    ("400/-1", None),
    ("400.5/400", None),
    ("400/400/1", None),
    ("fast/slow", None),
    ("", None),
]

# A link's rate and round trip, the bytes of answers written one after another, and the seconds
# they take on the link's clock: a round trip each, and the bytes at the rate.
LINKS = [
    (400, 400, [50_000], 0.4 + 1.0),
    (1600, 150, [200_000, 100_000], 0.15 + 1.0 + 0.15 + 0.5),
    (8, 0, [1], 0.001),
    (400, 0, [0], 0.0),
]


class FakeClock:
    def __init__(self):
        self.now = 0.0

    def clock(self):
        return self.now

    def sleep(self, seconds):
        self.now += max(0.0, seconds)


def check_shapes(serve_page, program):
    failures = 0
    for text, wanted in SHAPES:
        got, problem = serve_page.shape(text)
        if got != wanted or (wanted is None) != (problem is not None):
            print(f"FAIL: --shape {text!r}: wanted {wanted}, got {got} ({problem})")
            failures += 1
        if wanted is None:
            run = subprocess.run([sys.executable, program, ".", f"--shape={text}"], capture_output=True, text=True)
            if run.returncode != 2 or "expected KBITS/RTT_MS" not in run.stderr:
                print(f"FAIL: --shape {text!r} ended with {run.returncode}: {run.stderr.strip()}")
                failures += 1
    for kbits, rtt_ms, answers, seconds in LINKS:
        fake = FakeClock()
        link = serve_page.Link(kbits, rtt_ms, clock=fake.clock, sleep=fake.sleep)
        written = []
        for size in answers:
            link.wait_round_trip()
            link.send(written.append, bytes(size))
        if abs(fake.now - seconds) > 1e-9 or sum(len(piece) for piece in written) != sum(answers):
            print(f"FAIL: {answers} bytes at {kbits}/{rtt_ms}: {fake.now} s, {len(written)} pieces, wanted {seconds} s")
            failures += 1
    return failures


def load(path):
    loader = importlib.machinery.SourceFileLoader("serve_page", path)
    found = importlib.util.spec_from_loader("serve_page", loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


def main():
    serve_page = load(sys.argv[1])
    with tempfile.TemporaryDirectory() as dist:
        for name in ("index.html", "index.html.br", "index.html.gz"):
            with open(os.path.join(dist, name), "w") as file:
                file.write(name)
        serve_page.PageHandler.quiet = True
        handler = lambda *args, **kwargs: serve_page.PageHandler(*args, directory=dist, **kwargs)
        server = serve_page.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        failures = 0
        for header, wanted in CASES:
            connection = http.client.HTTPConnection("127.0.0.1", server.server_address[1], timeout=30)
            connection.request("GET", "/", headers={} if header is None else {"Accept-Encoding": header})
            response = connection.getresponse()
            body = response.read().decode()
            got = response.getheader("Content-Encoding")
            sent = {None: "index.html", "br": "index.html.br", "gzip": "index.html.gz"}[got]
            if got != wanted or body != sent:
                print(f"FAIL: Accept-Encoding {header!r}: wanted {wanted}, got {got} with {body}")
                failures += 1
            connection.close()
        server.shutdown()
    failures += check_shapes(serve_page, sys.argv[1])
    if failures:
        return 1
    print(f"all {len(CASES)} Accept-Encoding headers were answered as they ask; "
          f"{len(SHAPES)} shapes read, {len(LINKS)} links timed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
