#!/usr/bin/env python3
"""An FTP server for the network tests, on 127.0.0.1 only: ftp_server.py ROOT USER PASSWORD.

Prints its port. Exits when its standard input closes (the test ended) or after 120 s.
Exit code 3 when pyftpdlib is not installed.
"""
import logging
import os
import sys
import threading

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("pyftpdlib is not installed", file=sys.stderr, flush=True)
    sys.exit(3)


def main():
    root, user, password = sys.argv[1:4]
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0.05  # the tests try a wrong password; no need to wait long
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    threading.Timer(120, lambda: os._exit(2)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
