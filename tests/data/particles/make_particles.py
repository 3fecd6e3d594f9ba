#!/usr/bin/env python3
"""Writes the particle files of the tests: property lists made here, one
with its texture embedded as base64 text of a gzip-packed PNG, one naming a
PNG beside it, and one in radius mode. Run it again to remake them."""
import base64
import gzip
import struct
import zlib


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, value in entries:
        lines.append("\t<key>%s</key>" % key)
        if isinstance(value, str):
            lines.append("\t<string>%s</string>" % value)
        elif isinstance(value, int):
            lines.append("\t<integer>%d</integer>" % value)
        else:
            lines.append("\t<real>%r</real>" % value)
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


COMMON = [
    ("maxParticles", 40), ("angle", 90.0), ("angleVariance", 10.0), ("duration", -1.0),
    ("blendFuncSource", 770), ("blendFuncDestination", 771),
    ("startColorRed", 1.0), ("startColorGreen", 0.5), ("startColorBlue", 0.25), ("startColorAlpha", 1.0),
    ("startColorVarianceRed", 0.0), ("startColorVarianceGreen", 0.0), ("startColorVarianceBlue", 0.0),
    ("startColorVarianceAlpha", 0.0),
    ("finishColorRed", 0.0), ("finishColorGreen", 0.0), ("finishColorBlue", 1.0), ("finishColorAlpha", 0.5),
    ("finishColorVarianceRed", 0.0), ("finishColorVarianceGreen", 0.0), ("finishColorVarianceBlue", 0.0),
    ("finishColorVarianceAlpha", 0.0),
    ("startParticleSize", 16.0), ("startParticleSizeVariance", 2.0), ("finishParticleSize", 4.0),
    ("finishParticleSizeVariance", 0.0), ("sourcePositionx", 120.0), ("sourcePositiony", 80.0),
    ("sourcePositionVariancex", 5.0), ("sourcePositionVariancey", 3.0),
    ("rotationStart", 0.0), ("rotationStartVariance", 0.0), ("rotationEnd", 90.0), ("rotationEndVariance", 0.0),
    ("particleLifespan", 2.0), ("particleLifespanVariance", 0.5),
]
GRAVITY = [("emitterType", 0), ("gravityx", 0.0), ("gravityy", -50.0), ("speed", 60.0), ("speedVariance", 10.0),
           ("radialAcceleration", 0.0), ("radialAccelVariance", 0.0), ("tangentialAcceleration", 5.0),
           ("tangentialAccelVariance", 1.0)]
RADIUS = [("emitterType", 1), ("maxRadius", 100.0), ("maxRadiusVariance", 0.0), ("minRadius", 10.0),
          ("minRadiusVariance", 0.0), ("rotatePerSecond", 180.0), ("rotatePerSecondVariance", 0.0)]

if __name__ == "__main__":
    dot = png(8, 4, (255, 255, 255, 255))
    packed = base64.b64encode(gzip.compress(dot, mtime=0)).decode()
    with open("embedded.plist", "w") as f:
        f.write(plist(COMMON + GRAVITY + [("textureFileName", "embedded_dot_8x4.png"), ("textureImageData", packed)]))
    with open("dot_2x2.png", "wb") as f:
        f.write(png(2, 2, (255, 200, 0, 255)))
    with open("with_file.plist", "w") as f:
        f.write(plist(COMMON + GRAVITY + [("textureFileName", "dot_2x2.png")]))
    with open("radius.plist", "w") as f:
        f.write(plist(COMMON + RADIUS + [("textureFileName", "dot_2x2.png")]))
