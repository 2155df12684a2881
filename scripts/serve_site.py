#!/usr/bin/env python3
"""Serves a built site as a web host does: with the types a browser needs
(application/wasm for the core) and compressed with gzip where the browser
takes it, so that what is measured is what a visitor gets.

    python3 scripts/serve_site.py SITE_FOLDER PORT

Prints its address once it listens; ends on SIGTERM or Ctrl+C.
"""
import functools
import gzip
import http.server
import os
import signal
import sys

COMPRESSED = ('.html', '.js', '.css', '.wasm', '.webmanifest', '.json', '.svg')


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm',
                      '.js': 'text/javascript', '.webmanifest': 'application/manifest+json'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if (not path.endswith(COMPRESSED) or 'gzip' not in self.headers.get('Accept-Encoding', '')
                or not os.path.isfile(path)):
            return super().send_head()
        with open(path, 'rb') as file:
            body = gzip.compress(file.read(), 6)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        pass


class _Body:
    """What send_head hands to copyfile: the compressed bytes."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f'http://localhost:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
