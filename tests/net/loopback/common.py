"""What the loopback servers share: the port report and the ways they end.

The port goes into a file that the test names; the server ends when the test deletes that file,
or after a time limit."""
import os
import threading
import time

TIME_LIMIT_SECONDS = 90
WATCH_SECONDS = 0.05


def report_port(path, port, on_end=None):
    written = path + ".new"
    with open(written, "w") as report:
        report.write(str(port))
    os.replace(written, path)
    def watch():
        deadline = time.monotonic() + TIME_LIMIT_SECONDS
        while os.path.exists(path) and time.monotonic() < deadline:
            time.sleep(WATCH_SECONDS)
        if on_end:
            on_end()
        os._exit(0)
    threading.Thread(target=watch, daemon=True).start()
