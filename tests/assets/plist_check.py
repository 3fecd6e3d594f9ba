#!/usr/bin/env python3
"""Reads a property list with Python's plistlib and compares it with JSON.

usage: plist_check.py <file.plist> <expected.json>
Exit 0 when equal (numbers compare by value), 1 otherwise.
"""
import json
import plistlib
import sys

with open(sys.argv[1], "rb") as f:
    actual = plistlib.load(f)
with open(sys.argv[2], encoding="utf-8") as f:
    expected = json.load(f)
if actual != expected:
    print("plistlib read:", actual)
    print("expected:     ", expected)
    sys.exit(1)
