#!/usr/bin/env python3
"""Test-only encoder: writes the binary twin of a skeleton JSON export in the
3.5-3.7 binary layout (big-endian floats and ints, varints, length-prefixed
strings). Usage: make_binary.py in.json out.skel [--check]"""
import json
import struct
import sys

TRANSFORMS = ["normal", "onlyTranslation", "noRotationOrReflection", "noScale", "noScaleOrReflection"]
BLENDS = ["normal", "additive", "multiply", "screen"]
TYPES = {"region": 0, "boundingbox": 1, "mesh": 2, "linkedmesh": 3, "path": 4, "point": 5, "clipping": 6}


class Out:
    def __init__(self):
        self.b = bytearray()

    def byte(self, v):
        self.b.append(v & 0xFF)

    def boolean(self, v):
        self.byte(1 if v else 0)

    def int32(self, v):
        self.b += struct.pack(">I", v & 0xFFFFFFFF)

    def float(self, v):
        self.b += struct.pack(">f", v)

    def short(self, v):
        self.b += struct.pack(">H", v)

    def varint(self, v, positive=True):
        v = v & 0xFFFFFFFF if positive else ((v << 1) ^ (v >> 31)) & 0xFFFFFFFF
        while True:
            if v < 0x80:
                self.byte(v)
                return
            self.byte((v & 0x7F) | 0x80)
            v >>= 7

    def string(self, s):
        if s is None:
            self.varint(0)
            return
        data = s.encode("utf-8")
        self.varint(len(data) + 1)
        self.b += data

    def color(self, hexstr, default="ffffffff"):
        self.int32(int(hexstr or default, 16))


def curve(out, frame, last):
    if last:
        return
    c = frame.get("curve")
    if c is None or c == "linear":
        out.byte(0)
    elif c == "stepped":
        out.byte(1)
    else:
        out.byte(2)
        values = c if isinstance(c, list) else [c, frame.get("c2", 0), frame.get("c3", 1), frame.get("c4", 1)]
        for v in values:
            out.float(v)


def vertices(out, values, count):
    if len(values) == count * 2:
        out.boolean(False)
        for v in values:
            out.float(v)
        return
    out.boolean(True)
    i = 0
    while i < len(values):
        n = int(values[i])
        out.varint(n)
        i += 1
        for _ in range(n):
            out.varint(int(values[i]))
            out.float(values[i + 1])
            out.float(values[i + 2])
            out.float(values[i + 3])
            i += 4


def encode(d):
    out = Out()
    head = d.get("skeleton", {})
    bones = [b["name"] for b in d.get("bones", [])]
    slots = [s["name"] for s in d.get("slots", [])]
    events = list(d.get("events", {}).keys())
    out.string(head.get("hash"))
    out.string(head.get("spine"))
    out.float(head.get("width", 0))
    out.float(head.get("height", 0))
    out.boolean(True)
    out.string(head.get("images"))

    out.varint(len(bones))
    for i, b in enumerate(d.get("bones", [])):
        out.string(b["name"])
        if i:
            out.varint(bones.index(b["parent"]))
        for key, default in (("rotation", 0), ("x", 0), ("y", 0), ("scaleX", 1), ("scaleY", 1), ("shearX", 0),
                             ("shearY", 0), ("length", 0)):
            out.float(b.get(key, default))
        out.varint(TRANSFORMS.index(b.get("transform", "normal")))
        out.color(b.get("color"), "989898ff")

    out.varint(len(slots))
    for s in d.get("slots", []):
        out.string(s["name"])
        out.varint(bones.index(s["bone"]))
        out.color(s.get("color"))
        out.int32(int(s["dark"], 16) if "dark" in s else -1)
        out.string(s.get("attachment"))
        out.varint(BLENDS.index(s.get("blend", "normal")))

    ik = d.get("ik", [])
    out.varint(len(ik))
    for c in ik:
        out.string(c["name"])
        out.varint(c.get("order", 0))
        out.varint(len(c["bones"]))
        for b in c["bones"]:
            out.varint(bones.index(b))
        out.varint(bones.index(c["target"]))
        out.float(c.get("mix", 1))
        out.byte(1 if c.get("bendPositive", True) else -1)
    out.varint(0)  # transform constraints
    out.varint(0)  # path constraints

    skins = d.get("skins", {})
    if isinstance(skins, list):
        skins = {s["name"]: s.get("attachments", {}) for s in skins}

    def skin(attachments):
        out.varint(len(attachments))
        for slot, entries in attachments.items():
            out.varint(slots.index(slot))
            out.varint(len(entries))
            for key, a in entries.items():
                out.string(key)
                attachment(a, key)

    def attachment(a, key):
        out.string(a.get("name"))
        kind = a.get("type", "region")
        out.byte(TYPES[kind])
        if kind == "region":
            out.string(a.get("path"))
            for k, default in (("rotation", 0), ("x", 0), ("y", 0), ("scaleX", 1), ("scaleY", 1),
                               ("width", 32), ("height", 32)):
                out.float(a.get(k, default))
            out.color(a.get("color"))
        elif kind in ("boundingbox", "path"):
            if kind == "path":
                out.boolean(a.get("closed", False))
                out.boolean(a.get("constantSpeed", True))
            out.varint(a["vertexCount"])
            vertices(out, a["vertices"], a["vertexCount"])
            if kind == "path":
                for v in a["lengths"]:
                    out.float(v)
            out.color(a.get("color"))
        elif kind == "mesh":
            out.string(a.get("path"))
            out.color(a.get("color"))
            count = len(a["uvs"]) // 2
            out.varint(count)
            for v in a["uvs"]:
                out.float(v)
            out.varint(len(a["triangles"]))
            for t in a["triangles"]:
                out.short(t)
            vertices(out, a["vertices"], count)
            out.varint(a.get("hull", 0))
            out.varint(len(a.get("edges", [])))
            for e in a.get("edges", []):
                out.short(e)
            out.float(a.get("width", 32))
            out.float(a.get("height", 32))
        elif kind == "linkedmesh":
            out.string(a.get("path"))
            out.color(a.get("color"))
            out.string(a.get("skin"))
            out.string(a["parent"])
            out.boolean(a.get("deform", True))
            out.float(a.get("width", 32))
            out.float(a.get("height", 32))
        elif kind == "point":
            for k in ("rotation", "x", "y"):
                out.float(a.get(k, 0))
            out.color(a.get("color"))
        else:
            raise SystemExit("unsupported attachment " + kind)

    skin(skins.get("default", {}))
    others = [name for name in skins if name != "default"]
    out.varint(len(others))
    for name in others:
        out.string(name)
        skin(skins[name])

    out.varint(len(events))
    for name, e in d.get("events", {}).items():
        out.string(name)
        out.varint(e.get("int", 0), positive=False)
        out.float(e.get("float", 0))
        out.string(e.get("string"))

    animations = d.get("animations", {})
    out.varint(len(animations))
    for name, a in animations.items():
        out.string(name)
        slot_timelines = a.get("slots", {})
        out.varint(len(slot_timelines))
        for slot, timelines in slot_timelines.items():
            out.varint(slots.index(slot))
            out.varint(len(timelines))
            for kind, frames in timelines.items():
                out.byte({"attachment": 0, "color": 1}[kind])
                out.varint(len(frames))
                for i, f in enumerate(frames):
                    out.float(f.get("time", 0))
                    if kind == "attachment":
                        out.string(f.get("name"))
                    else:
                        out.color(f.get("color"))
                        curve(out, f, i == len(frames) - 1)
        bone_timelines = a.get("bones", {})
        out.varint(len(bone_timelines))
        for bone, timelines in bone_timelines.items():
            out.varint(bones.index(bone))
            out.varint(len(timelines))
            for kind, frames in timelines.items():
                index = ["rotate", "translate", "scale", "shear"].index(kind)
                out.byte(index)
                out.varint(len(frames))
                default = 1 if kind == "scale" else 0
                for i, f in enumerate(frames):
                    out.float(f.get("time", 0))
                    if index == 0:
                        out.float(f.get("angle", 0))
                    else:
                        out.float(f.get("x", default))
                        out.float(f.get("y", default))
                    curve(out, f, i == len(frames) - 1)
        out.varint(0)  # ik timelines
        out.varint(0)  # transform timelines
        out.varint(0)  # path timelines
        deform = a.get("deform", {})
        skin_names = (["default"] if "default" in skins else []) + others
        out.varint(len(deform))
        for skin_name, slot_map in deform.items():
            out.varint(skin_names.index(skin_name))
            out.varint(len(slot_map))
            for slot, timelines in slot_map.items():
                out.varint(slots.index(slot))
                out.varint(len(timelines))
                for attachment_name, frames in timelines.items():
                    out.string(attachment_name)
                    out.varint(len(frames))
                    for i, f in enumerate(frames):
                        out.float(f.get("time", 0))
                        values = f.get("vertices", [])
                        out.varint(len(values))
                        if values:
                            out.varint(f.get("offset", 0))
                            for v in values:
                                out.float(v)
                        curve(out, f, i == len(frames) - 1)
        order = a.get("drawOrder", a.get("draworder", []))
        out.varint(len(order))
        for f in order:
            out.float(f.get("time", 0))
            offsets = f.get("offsets", [])
            out.varint(len(offsets))
            for o in offsets:
                out.varint(slots.index(o["slot"]))
                out.varint(o["offset"])
        event_frames = a.get("events", [])
        out.varint(len(event_frames))
        for f in event_frames:
            data = d["events"][f["name"]]
            out.float(f.get("time", 0))
            out.varint(events.index(f["name"]))
            out.varint(f.get("int", data.get("int", 0)), positive=False)
            out.float(f.get("float", data.get("float", 0)))
            out.boolean("string" in f)
            if "string" in f:
                out.string(f["string"])
    return bytes(out.b)


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        encoded = encode(json.load(f))
    if "--check" in sys.argv:
        with open(sys.argv[2], "rb") as f:
            if f.read() != encoded:
                raise SystemExit(sys.argv[2] + " is not the binary twin of " + sys.argv[1] + ": run make_binary.py")
    else:
        with open(sys.argv[2], "wb") as f:
            f.write(encoded)
