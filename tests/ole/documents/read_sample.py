"""Reads a compound document that the tests saved, with a reader that is not ours."""
import sys

import olefile


def main(path):
    with olefile.OleFileIO(path) as document:
        entries = {"/".join(entry): document.get_type(entry) for entry in document.listdir(
            streams=True, storages=True)}
        expected = {
            "Contents": olefile.STGTY_STREAM,
            "Embedding 1": olefile.STGTY_STORAGE,
            "Embedding 2": olefile.STGTY_STORAGE,
            "Embedding 1/NoteText": olefile.STGTY_STREAM,
            "Embedding 2/NoteText": olefile.STGTY_STREAM,
        }
        for name, kind in expected.items():
            if entries.get(name) != kind:
                print(f"{name}: expected type {kind}, found {entries.get(name)}; all: {entries}")
                return 1
        contents = document.openstream("Contents").read()
        if contents[:4] != b"\x02\x00\x00\x00":
            print(f"the item count is {contents[:4].hex()}")
            return 1
        text = document.openstream("Embedding 2/NoteText").read().decode("utf-16-le")
        if text != "second":
            print(f"the second note holds {text!r}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
