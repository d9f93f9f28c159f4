"""An FTP server on 127.0.0.1 for the internet tests. The arguments are the port file, the
password of the user "tester" and the user's home, in which a folder "pub" is made; the home is
removed at the end."""
import logging
import os
import shutil
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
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
    config_logging(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), handler)
    report_port(port_file, server.address[1], lambda: shutil.rmtree(home, ignore_errors=True))
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
