"""Writes one stand-in asset under assets/: a JSON value (compact, or indented to be read), or a
text as it is. Shared by the stand-in tools of this folder."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def write(path, data, indent=None):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        if isinstance(data, str):
            out.write(data)
        elif indent is None:
            json.dump(data, out, separators=(",", ":"))
            out.write("\n")
        else:
            json.dump(data, out, indent=indent)
            out.write("\n")
