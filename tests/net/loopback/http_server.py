"""An HTTP server on 127.0.0.1 for the internet tests. The argument is the port file.

GET /a           200, two Via headers, a 10,000-byte body; X-Request-Line echoes the request
GET /lines       the UTF-16 text a b CR LF c d
GET /missing     404
GET /cut         announces 10,000 bytes, sends 100 and closes
GET /cut-long    announces 5,000,000,000 bytes, sends 100 and closes
GET /padded      the body of /a, its length padded with zeros to 40 characters
GET /padded-cut  announces 10,000 bytes in 40 characters, sends 100 and closes
GET /no-number   announces a length that is not a number, sends 100 bytes and closes
GET /chunked     a chunked body of 100 bytes, whole
GET /long-line   UTF-16 text: 20,000 lines of 99 characters x, then a line of 2,000,000
                 characters x without a line end
POST, PUT        echo the body they receive
"""
import http.server
import socketserver
import sys

from common import report_port

BODY = bytes((index * 7) & 0xFF for index in range(10000))
LONG_LENGTH = 5_000_000_000
FIRST_PART = BODY[:100]
PADDED_WIDTH = 40
LONG_LINE_CHARACTERS = 2_000_000
SHORT_LINES = ("x" * 99 + "\n") * 20_000
# A chunked body needs a response of version 1.1, whatever the request's.
CHUNKED_HEAD = b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"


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
            self.cut_short(len(BODY))
        elif self.path == "/cut-long":
            self.cut_short(LONG_LENGTH)
        elif self.path == "/padded":
            self.announce(self.padded(len(BODY)))
            self.send_and_close(BODY)
        elif self.path == "/padded-cut":
            self.cut_short(self.padded(len(BODY)))
        elif self.path == "/no-number":
            self.cut_short("many")
        elif self.path == "/chunked":
            self.wfile.write(CHUNKED_HEAD)
            self.send_and_close(self.chunk(FIRST_PART) + self.chunk(b""))
        elif self.path == "/long-line":
            text = SHORT_LINES + "x" * LONG_LINE_CHARACTERS
            self.respond(200, text.encode("utf-16-le"))
        else:
            self.respond(404, b"none")

    def send_and_close(self, data):
        self.wfile.write(data)
        self.wfile.flush()
        self.close_connection = True

    def announce(self, length):
        self.send_response(200)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    # Announces the length, sends the first part of the body and closes.
    def cut_short(self, announced):
        self.announce(announced)
        self.send_and_close(FIRST_PART)

    @staticmethod
    def padded(length):
        return str(length).zfill(PADDED_WIDTH)

    @staticmethod
    def chunk(data):
        return b"%x\r\n" % len(data) + data + b"\r\n"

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
