"""An FTP server on 127.0.0.1 for the internet tests. The arguments are the port file, the
password of the user "tester" and the user's home, in which a folder "pub" is made."""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

from common import report_port


def main():
    port_file, password, home = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(os.path.join(home, "pub"), exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user("tester", password, home, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    report_port(port_file, server.address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
