#!/usr/bin/env python3
"""A small HTTP server for the network tests, on 127.0.0.1 only.

Prints two lines: the HTTP port, then the port of a socket that accepts connections and never
answers (for time-outs). Exits when its standard input closes (the test ended) or after 120 s.

Every request but GET /requests is recorded; GET /requests answers the records since the last
such call as JSON (method, path, query, content type, body) and forgets them. GET /reply/<text>
answers the percent-decoded text, whatever the query.
"""
import base64
import http.server
import json
import os
import socket
import sys
import threading
import urllib.parse

AUTH = "Basic " + base64.b64encode(b"coach:s3cret pass").decode()
RECORDS = []
RECORDS_LOCK = threading.Lock()


def record(method, path, query, ctype="", body=b""):
    with RECORDS_LOCK:
        RECORDS.append({"method": method, "path": path, "query": query, "contentType": ctype,
                        "body": body.decode("utf-8", "replace")})


def take_records():
    with RECORDS_LOCK:
        taken = list(RECORDS)
        RECORDS.clear()
    return json.dumps(taken).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def reply(self, status, body, ctype="text/plain; charset=utf-8", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/requests":
            self.reply(200, take_records(), ctype="application/json")
            return
        record("GET", path, query)
        if path.startswith("/reply/"):
            self.reply(200, urllib.parse.unquote(path[len("/reply/"):]).encode())
        elif path == "/echo":
            self.reply(200, ("GET\n" + query + "\n").encode())
        elif path == "/slow":
            threading.Event().wait(30)
            self.reply(200, b"late")
        elif path == "/redirect":
            self.reply(302, b"", extra=[("Location", "/echo?moved=1")])
        elif path == "/private":
            if self.headers.get("Authorization") == AUTH:
                self.reply(200, b"welcome")
            else:
                self.reply(401, b"who are you", extra=[("WWW-Authenticate", 'Basic realm="ks"')])
        elif path == "/current":
            self.reply(200, b"Your version 4.2Cc is current.")
        else:
            self.reply(404, b"not found")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length else b""
        path, _, query = self.path.partition("?")
        record("POST", path, query, self.headers.get("Content-Type", ""), body)
        if path.startswith("/reply/"):
            self.reply(200, b"thank you")
            return
        if path != "/echo":
            self.reply(404, b"not found")
            return
        head = "POST\n%s\n%s\n%d\n" % (query, self.headers.get("Content-Type", ""), len(body))
        self.reply(200, head.encode() + body, ctype="application/octet-stream")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)
    print(server.server_address[1], flush=True)
    print(silent.getsockname()[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    threading.Timer(120, lambda: os._exit(2)).start()
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
