#!/usr/bin/env python3
"""A stand-in for the data releases, for the download tests: serves the
files of a folder over HTTP on 127.0.0.1 at a free port, which it prints on
its first line of output.

- ETag (a hash of the bytes) and Last-Modified go with every file; a request
  whose If-None-Match names the current ETag gets 304 Not Modified.
- A file NAME with a file NAME.cut beside it is sent with its whole length
  announced but only half of its bytes, and the connection is then closed.
- Anything else gets 404.
- Every request line is appended to the folder's file requests.log, with
  its If-None-Match and If-Modified-Since headers, so tests can see what was
  asked.

    release_server.py FOLDER
"""

import hashlib
import http.server
import os
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        folder = self.server.folder
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write("%s if-none-match=%s if-modified-since=%s\n" % (
                self.path, self.headers.get("If-None-Match", ""),
                self.headers.get("If-Modified-Since", "")))
        name = os.path.normpath(self.path.lstrip("/"))
        path = os.path.join(folder, name)
        if name.startswith("..") or name.endswith(".cut") or not os.path.isfile(path):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(path, "rb") as f:
            body = f.read()
        etag = '"%s"' % hashlib.sha256(body).hexdigest()[:16]
        modified = time.strftime("%a, %d %b %Y %H:%M:%S GMT",
                                 time.gmtime(os.path.getmtime(path)))
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        self.end_headers()
        if os.path.exists(path + ".cut"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.folder = sys.argv[1]
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
