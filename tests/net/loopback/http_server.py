"""An HTTP server on 127.0.0.1 for the internet tests. The argument is the port file.

GET /a           200, two Via headers, a 10,000-byte body; X-Request-Line echoes the request
GET /lines       the UTF-16 text a b CR LF c d
GET /missing     404
GET /cut         announces 10,000 bytes, sends 100 and closes
POST, PUT        echo the body they receive
"""
import http.server
import socketserver
import sys

from common import report_port

BODY = bytes((index * 7) & 0xFF for index in range(10000))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *arguments):
        pass

    def respond(self, status, body, extra=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("X-Request-Line", self.requestline)
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/a":
            self.respond(200, BODY, [("Via", "one"), ("Via", "the second, longer")])
        elif self.path == "/lines":
            self.respond(200, "ab\r\ncd".encode("utf-16-le"))
        elif self.path == "/cut":
            self.send_response(200)
            self.send_header("Content-Length", "10000")
            self.end_headers()
            self.wfile.write(BODY[:100])
            self.wfile.flush()
            self.close_connection = True
        else:
            self.respond(404, b"none")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.respond(200, self.rfile.read(length))

    do_PUT = do_POST


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    report_port(sys.argv[1], server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
