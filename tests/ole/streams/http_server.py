#!/usr/bin/env python3
"""A loopback HTTP server for the download tests.

http_server.py start FOLDER   serves in the background; FOLDER/http_port.txt gets the port
http_server.py stop FOLDER    ends it

GET /payload (with any query, which keeps caches apart) answers PAYLOAD_BYTES bytes whose value at offset i is i % 251, in chunks, so that
the client sees several data notifications. Every other path is 404. The server ends by itself
after LIFETIME_SECONDS, should nobody stop it.
"""
import http.server
import os
import signal
import sys
import threading
import time

PAYLOAD_BYTES = 300_000
CHUNK_BYTES = 16_384
LIFETIME_SECONDS = 300


def payload():
    return bytes(i % 251 for i in range(PAYLOAD_BYTES))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    body = payload()

    def do_GET(self):
        if self.path.split("?")[0] != "/payload":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(self.body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        for start in range(0, len(self.body), CHUNK_BYTES):
            self.wfile.write(self.body[start:start + CHUNK_BYTES])
            self.wfile.flush()
            time.sleep(0.01)

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Timer(LIFETIME_SECONDS, server.shutdown).start()
    port_file = os.path.join(folder, "http_port.txt")
    with open(port_file + ".new", "w") as out:
        out.write(str(server.server_address[1]))
    os.replace(port_file + ".new", port_file)
    with open(os.path.join(folder, "http_server.pid"), "w") as out:
        out.write(str(os.getpid()))
    server.serve_forever()


def start(folder):
    port_file = os.path.join(folder, "http_port.txt")
    if os.path.exists(port_file):
        os.remove(port_file)
    if os.fork() == 0:
        os.setsid()
        devnull = os.open(os.devnull, os.O_RDWR)
        for stream in (0, 1, 2):
            os.dup2(devnull, stream)
        serve(folder)
        os._exit(0)
    deadline = time.time() + 10
    while not os.path.exists(port_file):
        if time.time() > deadline:
            sys.exit("the server did not start")
        time.sleep(0.05)


def stop(folder):
    pid_file = os.path.join(folder, "http_server.pid")
    try:
        with open(pid_file) as pid:
            os.kill(int(pid.read()), signal.SIGTERM)
    except (OSError, ValueError):
        pass
    for name in ("http_server.pid", "http_port.txt"):
        try:
            os.remove(os.path.join(folder, name))
        except OSError:
            pass


if __name__ == "__main__":
    {"start": start, "stop": stop}[sys.argv[1]](sys.argv[2])
