"""An FTP server on 127.0.0.1 for the internet tests: user "tester", password given as the first
argument, home the folder given as the second, which holds an empty folder "pub"."""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from common import end_with_parent, report_port


def main():
    password, home = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(home, "pub"), exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user("tester", password, home, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    end_with_parent()
    report_port(server.address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
