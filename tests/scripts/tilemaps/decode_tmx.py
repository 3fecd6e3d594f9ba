#!/usr/bin/env python3
"""Decodes tile maps apart from the engine (xml.etree, base64, zlib, gzip)
and writes what the engine must report as expected.js.

Usage: decode_tmx.py <out-dir>
Writes a small map of its own (every encoding, flips, properties, every
object shape, its tileset image) and a set of bigger maps of every kind a map
editor writes (isometric, staggered, hexagonal, infinite with chunks, an
external TSX tileset, layers painted from two tilesets with margin, spacing
and tile offsets, layer groups), writes each bigger map's layers again in
every other encoding, then decodes all.
"""
import base64
import gzip
import json
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

out_dir = sys.argv[1]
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

def pattern(count, seed, gids, flips=True):
    """Deterministic tiles: GIDs drawn from `gids`, some empty, some flipped."""
    out, state = [], seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        g = gids[(state >> 8) % len(gids)] if (state >> 4) % 5 else 0
        if g and flips:
            g |= [0, 0, 0x80000000, 0x40000000, 0x20000000, FLIPS][(state >> 12) % 6]
        out.append(g)
    return out


def csv(tiles):
    return ",".join(str(t) for t in tiles)


def tileset_image(name, columns, rows, tile_w, tile_h, margin=0, spacing=0):
    width = 2 * margin + columns * tile_w + (columns - 1) * spacing
    height = 2 * margin + rows * tile_h + (rows - 1) * spacing
    png(os.path.join(out_dir, "maps", name), width, height,
        lambda x, y: ((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 255))
    return width, height


MAPS = {}
os.makedirs(os.path.join(out_dir, "maps"), exist_ok=True)

# Isometric, with an object group of every shape and a tile object.
w, h = tileset_image("iso.png", 4, 2, 64, 32)
MAPS["isometric.tmx"] = """<map version="1.4" orientation="isometric" width="6" height="5" tilewidth="64" tileheight="32">
 <properties><property name="name" value="iso"/></properties>
 <tileset firstgid="1" name="iso" tilewidth="64" tileheight="32"><image source="iso.png" width="%d" height="%d"/>
  <tile id="3"><properties><property name="water" type="bool" value="true"/></properties></tile></tileset>
 <layer name="ground" width="6" height="5"><data encoding="csv">%s</data></layer>
 <layer name="top" width="6" height="5" opacity="0.5" visible="0"><data encoding="csv">%s</data></layer>
 <objectgroup name="marks">
  <object id="1" name="a" x="10" y="20" width="30" height="10"/>
  <object id="2" name="b" x="40" y="20" width="12" height="12"><ellipse/></object>
  <object id="3" name="c" x="3" y="4"><polygon points="0,0 10,0 5,8"/></object>
  <object id="4" name="d" gid="2" x="64" y="64" width="64" height="32"/>
 </objectgroup>
</map>
""" % (w, h, csv(pattern(30, 1, range(1, 9))), csv(pattern(30, 2, range(1, 9))))

# Staggered along y and infinite: chunks at negative and positive coordinates.
w, h = tileset_image("stagger.png", 3, 3, 64, 64)
chunks = "".join('<chunk x="%d" y="%d" width="4" height="4">%s</chunk>' % (x, y, csv(pattern(16, 10 + k, range(1, 10))))
                 for k, (x, y) in enumerate([(-4, -4), (0, -4), (0, 0), (4, 4)]))
MAPS["staggered-infinite.tmx"] = """<map version="1.4" orientation="staggered" width="8" height="8" tilewidth="64" tileheight="32"
 infinite="1" staggeraxis="y" staggerindex="odd">
 <tileset firstgid="1" name="stagger" tilewidth="64" tileheight="64"><tileoffset x="0" y="16"/>
  <image source="stagger.png" width="%d" height="%d"/></tileset>
 <layer name="chunked" width="8" height="8" startx="-4" starty="-4"><data encoding="csv">%s</data></layer>
</map>
""" % (w, h, chunks)

# Hexagonal along x, even rows shifted, tiles with a margin and spacing.
w, h = tileset_image("hex.png", 5, 3, 18, 18, margin=1, spacing=2)
MAPS["hexagonal.tmx"] = """<map version="1.2" orientation="hexagonal" width="7" height="6" tilewidth="14" tileheight="12"
 hexsidelength="6" staggeraxis="x" staggerindex="even">
 <tileset firstgid="1" name="hex" tilewidth="18" tileheight="18" margin="1" spacing="2"><tileoffset x="0" y="1"/>
  <image source="hex.png" width="%d" height="%d"/></tileset>
 <layer name="Ground" width="7" height="6"><data encoding="csv">%s</data></layer>
</map>
""" % (w, h, csv(pattern(42, 3, range(1, 16))))

# An external tileset (with tile properties), and a second one in the map;
# layers painted from both, one inside a layer group with its own offset.
w, h = tileset_image("outer.png", 8, 4, 16, 16, margin=2, spacing=1)
w2, h2 = tileset_image("inner.png", 3, 2, 16, 24)
with open(os.path.join(out_dir, "maps", "outer.tsx"), "w") as f:
    f.write("""<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.4" name="outer" tilewidth="16" tileheight="16" margin="2" spacing="1" tilecount="32" columns="8">
 <image source="outer.png" width="%d" height="%d"/>
 <tile id="0"><properties><property name="kind" value="grass"/></properties></tile>
 <tile id="9"><properties><property name="cost" type="float" value="2.5"/><property name="hard" type="int" value="4"/></properties></tile>
</tileset>
""" % (w, h))
MAPS["two-tilesets.tmx"] = """<map version="1.4" orientation="orthogonal" width="12" height="9" tilewidth="16" tileheight="16">
 <tileset firstgid="1" source="outer.tsx"/>
 <tileset firstgid="33" name="inner" tilewidth="16" tileheight="24"><tileoffset x="0" y="-8"/>
  <image source="inner.png" width="%d" height="%d"/>
  <tile id="2"><properties><property name="door" type="bool" value="false"/></properties></tile></tileset>
 <layer name="ground" width="12" height="9"><data encoding="csv">%s</data></layer>
 <group name="upper" offsetx="4" offsety="-2">
  <properties><property name="level" type="int" value="2"/></properties>
  <layer name="walls" width="12" height="9"><properties><property name="solid" type="bool" value="true"/></properties>
   <data encoding="csv">%s</data></layer>
 </group>
 <objectgroup name="spawns"><object id="7" name="start" type="Spawn" x="32" y="48"><point/></object></objectgroup>
</map>
""" % (w2, h2, csv(pattern(108, 4, list(range(1, 33)) + list(range(33, 39)))), csv(pattern(108, 5, range(33, 39), False)))

for name, text in MAPS.items():
    path = os.path.join(out_dir, "maps", name)
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + text)
    files.append(os.path.relpath(path, out_dir))
    original = decode_map(path)
    for encoding, compression in VARIANTS:
        if encoding == "csv":
            continue
        tree = ET.parse(path)
        for layer, decoded in zip(tree.getroot().iter("layer"), original["layers"]):
            data = layer.find("data")
            if data.find("chunk") is None:
                set_data(data, decoded["tiles"], encoding, compression)
                continue
            # Infinite maps keep their chunks, each written in the encoding.
            chunks = [(dict(c.attrib), decode_data(data, int(c.get("width")) * int(c.get("height")), c))
                      for c in data.findall("chunk")]
            set_data(data, [], encoding, compression)
            data.text = None
            for attrs, tiles in chunks:
                chunk = ET.SubElement(data, "chunk")
                set_data(chunk, tiles, encoding, compression)
                chunk.attrib = attrs  # the encoding is the data's
        variant = path[:-4] + ".%s%s.tmx" % (encoding, "-" + compression if compression else "")
        tree.write(variant, encoding="UTF-8", xml_declaration=True)
        files.append(os.path.relpath(variant, out_dir))

expected = {name: decode_map(os.path.join(out_dir, name)) for name in files}
with open(os.path.join(out_dir, "expected.js"), "w") as f:
    f.write("var EXPECTED = " + json.dumps(expected) + ";\n")
