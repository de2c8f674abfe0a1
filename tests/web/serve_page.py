#!/usr/bin/env python3
"""tools/serve-page sends a file compressed only as the browser's Accept-Encoding allows, with
its weights read as RFC 9110 has them: a coding given q=0 is never sent, "*" stands for every
coding not named, and "identity" can outweigh them. Each row is a real request to the server.

    serve_page.py SERVE_PAGE
"""
import http.client
import importlib.machinery
import importlib.util
import os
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
    if failures:
        return 1
    print(f"all {len(CASES)} Accept-Encoding headers were answered as they ask")
    return 0


if __name__ == "__main__":
    sys.exit(main())
