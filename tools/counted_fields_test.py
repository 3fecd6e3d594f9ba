#!/usr/bin/python3
"""Runs tools/counted_fields.py on a small tree it writes: each shape of field
that can point to a counted object is found, the holders that retain (or are
weak) are left alone, and a missing, stale or malformed line fails the check
naming the field."""

import json
import os
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(os.path.realpath(__file__)), "counted_fields.py")

HEADER = r"""
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>
namespace mirel2d {
class Ref { public: virtual ~Ref(); };
template <class T> class RefPtr { T* _ptr = nullptr; };
template <class T> class Weak { void* _object = nullptr; };
template <class T> class Vector { std::vector<T> _data; };
template <class K, class V> class Map { std::map<K, V> _data; };
class Node : public Ref {};
class Sprite : public Node {};
template <class T> class Holder : public Ref {};
class Texture : public Holder<Texture> {};
class Plain {};
class Forward;  // counted, but defined in another unit only
class Shapes {
  Node* bare;
  const Sprite* constant;
  Node& reference;
  Node** table;
  Sprite* array[3];
  std::vector<Node*> list;
  std::map<int, Sprite*> byId;
  std::map<const Node*, int> byNode;
  std::pair<int, std::vector<Node*>> nested;
  std::unique_ptr<Node> owned;
  Texture* throughTemplateBase;
  Forward* definedElsewhere;
  Map<Node*, int> keys;
  static Node* shared;
  RefPtr<Node> held;
  Weak<Node> weak;
  Vector<Node*> kept;
  Map<int, Node*> values;
  std::function<void(Node*)> callback;
  Plain* plain;
  int* number;
};
}  // namespace mirel2d
"""

SHAPES_CPP = r"""
#include "engine/Shapes.h"
namespace mirel2d {
namespace {
struct Walk { Node* node; };
}  // namespace
void use() {
  struct InBody { Node* node; };  // bodies are skipped
}
}  // namespace mirel2d
"""

OTHER_CPP = r"""
#include "engine/Shapes.h"
namespace mirel2d {
class Forward : public Sprite {};
}  // namespace mirel2d
"""

FOUND = {
    "mirel2d::Shapes::" + name
    for name in (
        "bare constant reference table array list byId byNode nested owned throughTemplateBase "
        "definedElsewhere keys shared"
    ).split()
} | {"mirel2d::(engine/Shapes.cpp)::Walk::node"}


def run(root, build, listing, *extra):
    done = subprocess.run(
        [sys.executable, TOOL, build, "--root", root, "--list", listing, "-j", "2", *extra],
        capture_output=True,
        text=True,
        timeout=120,
    )
    return done.returncode, done.stdout + done.stderr


def write_list(path, lines):
    with open(path, "w") as f:
        f.write("# a comment\n\n" + "".join(line + "\n" for line in lines))


def main():
    failures = []
    checks = [0]

    def expect(what, ok, output=""):
        checks[0] += 1
        if not ok:
            failures.append("%s\n%s" % (what, output))

    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "src")
        build = os.path.join(tmp, "build")
        os.makedirs(os.path.join(root, "engine"))
        os.makedirs(build)
        files = {"engine/Shapes.h": HEADER, "engine/Shapes.cpp": SHAPES_CPP, "engine/Other.cpp": OTHER_CPP}
        for rel, text in files.items():
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        units = [
            {
                "directory": build,
                "file": os.path.join(root, rel),
                "arguments": ["c++", "-std=c++17", "-I" + root, "-Wall", "-c", os.path.join(root, rel), "-o", "x.o"],
            }
            for rel in ("engine/Shapes.cpp", "engine/Other.cpp")
        ]
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(units, f)
        listing = os.path.join(tmp, "list.txt")

        # What the code implies: exactly the bare fields.
        write_list(listing, [])
        code, out = run(root, build, listing, "--print")
        printed = {line.split()[0] for line in out.splitlines() if line and not line.startswith("counted_fields")}
        expect("--print exits 0", code == 0, out)
        expect("missing from --print: %s" % sorted(FOUND - printed), not FOUND - printed, out)
        expect("found but held: %s" % sorted(printed - FOUND), not printed - FOUND, out)

        # A complete list passes; unjustified lines are counted as warnings.
        complete = ["%s retained why" % key for key in sorted(FOUND)]
        complete[0] = complete[0].replace(" retained ", " unjustified ")
        write_list(listing, complete)
        code, out = run(root, build, listing)
        expect("a complete list passes", code == 0, out)
        expect("unjustified lines are counted", "warning: 1 fields have no true reason yet" in out, out)

        # A field missing from the list, and a line for a field that is gone, fail naming them.
        write_list(listing, [line for line in complete if not line.startswith("mirel2d::Shapes::keys ")] +
                   ["mirel2d::Shapes::gone retained why"])
        code, out = run(root, build, listing)
        expect("a missing and a stale line fail", code != 0, out)
        expect("the missing field is named", "field mirel2d::Shapes::keys " in out and "is not on" in out, out)
        expect("the stale line is named", "mirel2d::Shapes::gone is listed but" in out, out)

        # A kind that is none of the kinds, or a line without a reason, fails.
        write_list(listing, complete[:-1] + [complete[-1].split()[0] + " maybe"])
        code, out = run(root, build, listing)
        expect("a line without a reason fails", code != 0 and "needs a field, a kind and why" in out, out)
        write_list(listing, complete[:-1] + [complete[-1].split()[0] + " fine because"])
        code, out = run(root, build, listing)
        expect("an unknown kind fails", code != 0 and "has kind `fine`" in out, out)

        # A unit that does not parse fails rather than hide its fields.
        with open(os.path.join(root, "engine/Shapes.cpp"), "a") as f:
            f.write("\nint broken = ;\n")
        write_list(listing, complete)
        code, out = run(root, build, listing)
        expect("a parse error fails", code != 0 and "parse error" in out, out)

    for f in failures:
        print("FAIL: " + f)
    print("%d passed, %d failed" % (checks[0] - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
