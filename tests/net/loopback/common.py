"""What the loopback servers share: the port report and the ways they end."""
import os
import sys
import threading

TIME_LIMIT_SECONDS = 90


def report_port(port):
    print(port, flush=True)


def end_with_parent():
    """Ends the process when its input closes, or after the time limit."""
    def watch_input():
        try:
            sys.stdin.buffer.read()
        finally:
            os._exit(0)
    threading.Thread(target=watch_input, daemon=True).start()
    threading.Timer(TIME_LIMIT_SECONDS, lambda: os._exit(1)).start()
