#!/usr/bin/env python3
"""Decodes tile maps apart from the engine (xml.etree, base64, zlib, gzip)
and writes what the engine must report as expected.js.

Usage: decode_tmx.py <out-dir> [example-map-dir]
Writes a small map of its own (every encoding, flips, properties, every
object shape, its tileset image), copies the example maps when given, writes
each example map's layers again in every other encoding, then decodes all.
"""
import base64
import glob
import gzip
import json
import os
import shutil
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

out_dir = sys.argv[1]
examples = sys.argv[2] if len(sys.argv) > 2 else ""
FLIPS = 0xE0000000


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def encode(gids, encoding, compression):
    if encoding == "csv":
        return ",".join(str(g) for g in gids)
    raw = struct.pack("<%dI" % len(gids), *gids)
    if compression == "zlib":
        raw = zlib.compress(raw)
    elif compression == "gzip":
        raw = gzip.compress(raw)
    return base64.b64encode(raw).decode()


def set_data(data, gids, encoding, compression):
    for child in list(data):
        data.remove(child)
    data.attrib.clear()
    data.text = None
    if encoding == "xml":
        for g in gids:
            ET.SubElement(data, "tile", {"gid": str(g)})
        return
    data.set("encoding", encoding)
    if compression:
        data.set("compression", compression)
    data.text = encode(gids, encoding, compression)


def decode_data(data, count, content=None):
    content = data if content is None else content
    encoding = data.get("encoding")
    if encoding is None:
        return [int(t.get("gid", "0")) for t in content.findall("tile")]
    if encoding == "csv":
        return [int(v) for v in content.text.replace("\n", "").split(",") if v.strip()]
    raw = base64.b64decode("".join(content.text.split()))
    compression = data.get("compression")
    if compression == "zlib":
        raw = zlib.decompress(raw)
    elif compression == "gzip":
        raw = gzip.decompress(raw)
    return list(struct.unpack("<%dI" % count, raw))


def props(element):
    out = {}
    for p in element.findall("properties/property"):
        kind, value = p.get("type", "string"), p.get("value", p.text or "")
        if kind in ("int", "object"):
            out[p.get("name")] = int(value)
        elif kind == "float":
            out[p.get("name")] = float(value)
        elif kind == "bool":
            out[p.get("name")] = value in ("true", "1")
        else:
            out[p.get("name")] = value
    return out


def points(text):
    return [[float(v) for v in p.split(",")] for p in text.split()]


def decode_map(path):
    root = ET.parse(path).getroot()
    width, height = int(root.get("width")), int(root.get("height"))
    m = {"orientation": root.get("orientation"), "mapSize": [width, height],
         "tileSize": [int(root.get("tilewidth")), int(root.get("tileheight"))],
         "properties": props(root), "layers": [], "groups": [], "tileProperties": {}}
    for ts in root.findall("tileset"):
        first = int(ts.get("firstgid"))
        node = ts
        if ts.get("source"):
            node = ET.parse(os.path.join(os.path.dirname(path), ts.get("source"))).getroot()
        for tile in node.findall("tile"):
            p = props(tile)
            if p:
                m["tileProperties"][str(first + int(tile.get("id")))] = p
    for layer in root.iter("layer"):
        w, h = int(layer.get("width")), int(layer.get("height"))
        data = layer.find("data")
        chunks = data.findall("chunk")
        if chunks:
            # Infinite maps: chunks at their tile coordinates, clipped to the layer.
            tiles = [0] * (w * h)
            sx, sy = int(layer.get("startx", "0")), int(layer.get("starty", "0"))
            for chunk in chunks:
                cx, cy = int(chunk.get("x")) - sx, int(chunk.get("y")) - sy
                cw, ch = int(chunk.get("width")), int(chunk.get("height"))
                for i, g in enumerate(decode_data(data, cw * ch, chunk)):
                    x, y = cx + i % cw, cy + i // cw
                    if 0 <= x < w and 0 <= y < h:
                        tiles[y * w + x] = g
        else:
            tiles = decode_data(data, w * h)
        m["layers"].append({"name": layer.get("name"), "size": [w, h], "tiles": tiles, "properties": props(layer)})
    for group in root.iter("objectgroup"):
        objects = []
        for o in group.findall("object"):
            shape = "tile" if o.get("gid") else "rect"
            pts = None
            for kind in ("ellipse", "point", "polygon", "polyline"):
                el = o.find(kind)
                if el is not None:
                    shape = kind
                    if el.get("points"):
                        pts = points(el.get("points"))
            objects.append({"id": int(o.get("id", "0")), "name": o.get("name", ""), "gid": int(o.get("gid", "0")),
                            "shape": shape, "points": pts, "properties": props(o),
                            "x": float(o.get("x", "0")), "y": float(o.get("y", "0")),
                            "size": [float(o.get("width", "0")), float(o.get("height", "0"))],
                            "rotation": float(o.get("rotation", "0")), "visible": o.get("visible", "1") != "0"})
        m["groups"].append({"name": group.get("name", ""), "properties": props(group), "objects": objects})
    return m


SYNTHETIC = """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="4" height="3" tilewidth="8" tileheight="8">
 <properties><property name="title" value="small"/><property name="level" type="int" value="3"/>
  <property name="speed" type="float" value="1.5"/><property name="dark" type="bool" value="true"/></properties>
 <tileset firstgid="1" name="two" tilewidth="8" tileheight="8" spacing="0" margin="0">
  <image source="two.png" width="16" height="8"/>
  <tile id="1"><properties><property name="solid" type="bool" value="true"/></properties></tile>
 </tileset>
 <layer name="ground" width="4" height="3"><properties><property name="z" type="int" value="-1"/></properties><data/></layer>
 <objectgroup name="things" color="#00ff00"><properties><property name="kind" value="markers"/></properties>
  <object id="1" name="box" type="Area" x="4" y="6" width="10" height="5"><properties><property name="hp" type="int" value="7"/></properties></object>
  <object id="2" name="round" x="1" y="2" width="6" height="4"><ellipse/></object>
  <object id="3" name="poly" x="8" y="8"><polygon points="0,0 5,-3 6,2"/></object>
  <object id="4" name="line" x="2" y="20" rotation="30"><polyline points="0,0 10,0 10,-4"/></object>
  <object id="5" name="tile" gid="2147483650" x="16" y="24" width="8" height="8"/>
  <object id="6" name="spot" x="3" y="3" visible="0"><point/></object>
 </objectgroup>
</map>
"""
SYNTHETIC_TILES = [1, 2, 0, 1 | 0x80000000, 2 | 0x40000000, 1 | 0x20000000, 2 | FLIPS, 0, 0, 1, 2, 1]
VARIANTS = [("csv", None), ("xml", None), ("base64", None), ("base64", "zlib"), ("base64", "gzip")]

os.makedirs(out_dir, exist_ok=True)
# Tile 1 red on its left half and blue on its right, tile 2 green.
png(os.path.join(out_dir, "two.png"), 16, 8,
    lambda x, y: (255, 0, 0, 255) if x < 4 else (0, 0, 255, 255) if x < 8 else (0, 255, 0, 255))
files = []
for encoding, compression in VARIANTS:
    tree = ET.ElementTree(ET.fromstring(SYNTHETIC))
    set_data(tree.getroot().find("layer/data"), SYNTHETIC_TILES, encoding, compression)
    name = "synthetic-%s%s.tmx" % (encoding, "-" + compression if compression else "")
    tree.write(os.path.join(out_dir, name), encoding="UTF-8", xml_declaration=True)
    files.append(name)

if examples and os.path.isdir(examples):
    shutil.copytree(examples, os.path.join(out_dir, "tiled"))
    for path in sorted(glob.glob(os.path.join(out_dir, "tiled", "**", "*.tmx"), recursive=True)):
        rel = os.path.relpath(path, out_dir)
        files.append(rel)
        original = decode_map(path)
        for encoding, compression in VARIANTS:
            tree = ET.parse(path)
            for layer, decoded in zip(tree.getroot().iter("layer"), original["layers"]):
                set_data(layer.find("data"), decoded["tiles"], encoding, compression)
            variant = path[:-4] + ".%s%s.tmx" % (encoding, "-" + compression if compression else "")
            tree.write(variant, encoding="UTF-8", xml_declaration=True)
            files.append(os.path.relpath(variant, out_dir))

expected = {name: decode_map(os.path.join(out_dir, name)) for name in files}
with open(os.path.join(out_dir, "expected.js"), "w") as f:
    f.write("var EXPECTED = " + json.dumps(expected) + ";\n")
    f.write("var EXAMPLES_PRESENT = %s;\n" % ("true" if examples and os.path.isdir(examples) else "false"))
