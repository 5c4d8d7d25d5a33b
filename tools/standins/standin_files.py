"""Writes one stand-in asset under assets/: a JSON value (compact, or indented to be read), or a
text as it is; and builds the layout nodes and timelines of engine/layout/FORMAT.md that the
screens' stand-ins are made of. Shared by the stand-in tools of this folder."""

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


# ---- layout nodes and timelines ----------------------------------------------------------------

def node(name, kind="Node", children=(), **extra):
    result = {"kind": kind, "name": name}
    result.update(extra)
    if children:
        result["children"] = list(children)
    return result


def sprite(name, image, size, position=(0, 0), **extra):
    return node(name, "Sprite", image=image, size=list(size), position=list(position), **extra)


def frame_sprite(name, frame, position=(0, 0), **extra):
    return node(name, "Sprite", spriteFrame=frame, position=list(position), **extra)


def text(name, words, size, position, box, colour=(255, 255, 255), **extra):
    return node(name, "Text", text=words, fontSize=size, position=list(position), size=list(box),
                textColor=list(colour), hAlign="center", vAlign="center", **extra)


def button(name, image, size, position=(0, 0), title=None, children=(), title_size=22, **extra):
    fields = dict(normal=image, size=list(size), position=list(position), **extra)
    if title:
        fields.update(title=title, fontSize=title_size, textColor=[255, 255, 255])
    return node(name, "Button", children, **fields)


def timeline(duration, animations, tracks=()):
    return {"speed": 1.0, "duration": duration,
            "animations": [{"name": n, "start": a, "end": b} for n, a, b in animations],
            "tracks": list(tracks)}


def keys(*pairs, tween=True):
    return [{"frame": f, "value": v, "tween": tween} for f, v in pairs]
