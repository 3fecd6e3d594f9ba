#!/usr/bin/python3
"""Lists every field that points to a counted engine object and compares the
list with tools/counted_fields.txt, where each such field says why it cannot
dangle. A bare pointer to a mirel2d::Ref is the fault that crashes a host when
a script drops the last reference first; this keeps every one of them in
sight, so that a new one is justified (or made RefPtr/Weak) when it is added.

What counts: a data member (static or not, of any class, struct or union in
engine/, bindings/, glue/, runtimes/ or app/, class templates and classes
local to a .cpp file included) whose type is a pointer or reference to a class
derived from mirel2d::Ref, or holds one: arrays, pointers to pointers,
std::unique_ptr/shared_ptr/weak_ptr, and the type arguments of any other
template (std::vector<T*>, std::map<K, T*>, std::pair, std::function's are
not: a signature stores nothing). Holders that retain what they hold are not
listed: mirel2d::RefPtr<T>, mirel2d::Vector<T*> and the values (not the keys)
of mirel2d::Map<K, T*> retain; mirel2d::Weak<T> reads null once its object
goes. Classes declared inside a function body are not seen (bodies are
skipped to keep the run short; such a class lives within one call, and
--bodies shows them).

The list has one line per field: the field's qualified name (a class in an
unnamed namespace is named by its file, as `mirel2d::(engine/2d/Node.cpp)::
Walk::node`), its reason kind, and a short why. Kinds:
  retained      the holder retains what it points to and releases it when it
                lets go (say where)
  owned-child   the owner clears the pointer before the child can go (say where)
  weak          a link made by hand that the target clears as it goes (say
                where); a Weak<T> needs no line at all
  non-counted   the target's life does not depend on counts, or the pointer
                is only compared, never followed (say why)
  scope-bound   a walk struct that lives only during one call that holds the
                objects (say which)
  unjustified   no true reason yet (say whose it is); accepted for now and
                counted as a warning
A field in the code and not on the list, or on the list and not in the code,
fails the check, naming the field and what to do.

It parses the translation units of the build's compile_commands.json (only a
CMake configure is needed, no build) with libclang (Debian's python3-clang-14),
function bodies skipped, on as many processes as there are cores (-j), and
then every project header that no unit included. libclang rather than
clang-query: clang-query 14 cannot skip function bodies, which costs about
four times the time. A unit that does not parse fails the check: the fields
behind the error would go unseen.

  tools/counted_fields.py BUILD_DIR            check
  tools/counted_fields.py BUILD_DIR --print    print the list the code implies
                                               (kinds of new fields `?`)
  --root DIR --list FILE                       another tree and list (the
                                               fixture test's)
"""

import argparse
import atexit
import json
import multiprocessing
import os
import re
import shlex
import shutil
import sys
import tempfile
import time

import clang.cindex as ci

ROOT = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
AREAS = ("engine", "bindings", "glue", "runtimes", "app")
LIST = os.path.join(ROOT, "tools", "counted_fields.txt")
KINDS = ("retained", "owned-child", "weak", "non-counted", "scope-bound", "unjustified")
REF_USR = "c:@N@mirel2d@S@Ref"

# Template holders whose argument at these positions is held by a count or a
# weak link: a pointer there is not bare. Anything else is searched.
HOLDERS = {
    "mirel2d::RefPtr": None,  # None: every argument
    "mirel2d::Weak": None,
    "mirel2d::Vector": None,
    "mirel2d::Map": (1,),  # the values; a pointer key is not retained
}
# Smart pointers of the standard library: a counted object inside one is
# owned outside its count.
OWNING = ("std::unique_ptr", "std::shared_ptr", "std::weak_ptr")

CLASS_KINDS = {
    ci.CursorKind.CLASS_DECL,
    ci.CursorKind.STRUCT_DECL,
    ci.CursorKind.UNION_DECL,
    ci.CursorKind.CLASS_TEMPLATE,
    ci.CursorKind.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION,
}
SCOPE_KINDS = CLASS_KINDS | {ci.CursorKind.NAMESPACE, ci.CursorKind.LINKAGE_SPEC, ci.CursorKind.UNEXPOSED_DECL}
POINTERS = {ci.TypeKind.POINTER, ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE}
ARRAYS = {ci.TypeKind.CONSTANTARRAY, ci.TypeKind.INCOMPLETEARRAY, ci.TypeKind.VARIABLEARRAY, ci.TypeKind.DEPENDENTSIZEDARRAY}


def project_path(path):
    """The path relative to the root when it is in a scanned area, else None."""
    if not path:
        return None
    rel = os.path.relpath(os.path.realpath(path), ROOT)
    return rel if rel.split(os.sep, 1)[0] in AREAS else None


def compile_args(entry):
    """The entry's flags that decide what is declared: includes, macros, the
    language; warnings, outputs and code generation flags are dropped."""
    args = entry["arguments"][1:] if "arguments" in entry else shlex.split(entry["command"])[1:]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a.startswith(("-W", "-O", "-g", "-M", "-fsanitize", "-fno-omit", "-ffp-contract")) or a == entry["file"]:
            continue
        out.append(a)
    return out


def without_compiler_pch(args, scratch):
    """A forced include (CMake's precompiled header) read as plain text: next
    to it lies the compiler's own precompiled form, which libclang would try
    to load and refuse. So it is included from a copy in `scratch`."""
    out = list(args)
    for i, a in enumerate(out[:-1]):
        if a == "-include" and os.path.exists(out[i + 1] + ".gch"):
            copy = os.path.join(scratch, "%d_%s" % (abs(hash(out[i + 1])), os.path.basename(out[i + 1])))
            if not os.path.exists(copy):
                shutil.copyfile(out[i + 1], copy)
            out[i + 1] = copy
    return out


def unity_sources(path):
    """The sources a generated unity file includes (itself when it is not one)."""
    if "/Unity/unity_" not in path:
        return [path]
    with open(path) as f:
        return re.findall(r'^#include "(/[^"]+\.c(?:pp|c|xx))"', f.read(), re.M)


class Scan:
    """What one process found: class definitions with their bases, and the
    fields whose types may point to counted classes, by pointee USR."""

    def __init__(self):
        self.classes = {}  # usr -> [base usr]
        self.fields = {}  # key -> (location, type spelling, set of pointee usrs)
        self.files = set()  # project files seen
        self.errors = []

    def merge(self, other):
        for usr, bases in other.classes.items():
            self.classes.setdefault(usr, set()).update(bases)
        for key, (loc, spelling, usrs) in other.fields.items():
            if key in self.fields:
                self.fields[key][2].update(usrs)
            else:
                self.fields[key] = (loc, spelling, set(usrs))
        self.files |= other.files
        self.errors += other.errors


def specialized(decl):
    """The template a specialization comes from, or None."""
    lib = ci.conf.lib
    fn = lib.clang_getSpecializedCursorTemplate
    if fn.restype is not ci.Cursor:
        fn.argtypes = [ci.Cursor]
        fn.restype = ci.Cursor
        fn.errcheck = ci.Cursor.from_result
    tmpl = fn(decl)
    return tmpl if tmpl is not None and not tmpl.kind.is_invalid() else None


def template_usr(decl):
    """The USR of the template a specialization comes from (or its own)."""
    tmpl = specialized(decl)
    return tmpl.get_usr() if tmpl is not None else decl.get_usr()


def qualified(decl):
    parts, c = [], decl
    while c is not None and c.kind != ci.CursorKind.TRANSLATION_UNIT:
        parts.append(c.spelling)
        c = c.semantic_parent
    return "::".join(reversed(parts))


def pointees(t, out, depth=0):
    """Adds the USRs of the classes that type t points to barely."""
    if depth > 12:
        return
    t = t.get_canonical()
    kind = t.kind
    if kind in POINTERS:
        p = t.get_pointee().get_canonical()
        if p.kind == ci.TypeKind.RECORD:
            decl = p.get_declaration()
            out.add(decl.get_usr())
            out.add(template_usr(decl))
        else:
            pointees(p, out, depth + 1)
    elif kind in ARRAYS:
        pointees(t.element_type, out, depth + 1)
    elif kind == ci.TypeKind.RECORD:
        n = t.get_num_template_arguments()
        if n <= 0:
            return  # a plain class: its own fields are listed as its own
        decl = t.get_declaration()
        name = qualified(specialized(decl) or decl)
        held = HOLDERS.get(name, ())
        for i in range(n):
            if held is None or i in held:
                continue
            arg = t.get_template_argument_type(i)
            if arg.kind == ci.TypeKind.INVALID:
                continue
            if name in OWNING and arg.get_canonical().kind == ci.TypeKind.RECORD:
                decl = arg.get_canonical().get_declaration()
                out.add(decl.get_usr())
                out.add(template_usr(decl))
            else:
                pointees(arg, out, depth + 1)


def key_of(cursor, field_name):
    """Class::field, with unnamed namespaces named by their file and unnamed
    records left out (their members are named through the enclosing class)."""
    parts, c = [field_name], cursor
    while c is not None and c.kind != ci.CursorKind.TRANSLATION_UNIT:
        if c.kind == ci.CursorKind.NAMESPACE and not c.spelling:
            parts.append("(%s)" % project_path(c.location.file.name))
        elif c.kind in CLASS_KINDS and (not c.spelling or c.is_anonymous()):
            pass
        elif c.kind == ci.CursorKind.LINKAGE_SPEC:
            pass
        else:
            parts.append(c.spelling)
        c = c.semantic_parent
    return "::".join(reversed(parts))


def scan_scope(cursor, scan, deep=False):
    for c in cursor.get_children():
        try:
            kind = c.kind
        except ValueError:  # a statement kind newer than these bindings
            kind = None
        if not deep and kind not in SCOPE_KINDS and kind not in (ci.CursorKind.FIELD_DECL, ci.CursorKind.VAR_DECL):
            continue
        f = c.location.file
        rel = project_path(f.name) if f else None
        if rel is None:
            continue
        scan.files.add(rel)
        if kind in CLASS_KINDS:
            if not c.is_definition():
                continue
            bases = set()
            for b in c.get_children():
                if b.kind == ci.CursorKind.CXX_BASE_SPECIFIER:
                    decl = b.type.get_canonical().get_declaration()
                    if decl.kind.is_invalid():
                        decl = b.referenced
                    if decl is not None and not decl.kind.is_invalid():
                        bases.add(decl.get_usr())
                        bases.add(template_usr(decl))
            scan.classes.setdefault(c.get_usr(), set()).update(bases)
            scan_scope(c, scan, deep)
        elif kind in (ci.CursorKind.FIELD_DECL, ci.CursorKind.VAR_DECL):
            if kind == ci.CursorKind.VAR_DECL and c.semantic_parent.kind not in CLASS_KINDS:
                if deep:
                    scan_scope(c, scan, deep)  # a lambda's class in its initializer
                continue
            usrs = set()
            pointees(c.type, usrs)
            usrs.discard("")
            if usrs:
                key = key_of(c.semantic_parent, c.spelling)
                if key not in scan.fields:
                    scan.fields[key] = ("%s:%d" % (rel, c.location.line), c.type.spelling, usrs)
                else:
                    scan.fields[key][2].update(usrs)
        else:
            scan_scope(c, scan, deep)


def parse_one(job):
    path, args, bodies = job
    scan = Scan()
    index = ci.Index.create()
    options = 0 if bodies else ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES
    try:
        tu = index.parse(path, args=args, options=options)
    except ci.TranslationUnitLoadError as e:
        scan.errors.append("%s: libclang could not parse it (%s)" % (path, e))
        return scan
    for d in tu.diagnostics:
        if d.severity >= ci.Diagnostic.Error:
            scan.errors.append(str(d))
    scan_scope(tu.cursor, scan, bodies)
    for inc in tu.get_includes():
        rel = project_path(inc.include.name)
        if rel:
            scan.files.add(rel)
    rel = project_path(path)
    if rel:
        scan.files.add(rel)
    return scan


def project_headers():
    found = set()
    for area in AREAS:
        for dirpath, _, names in os.walk(os.path.join(ROOT, area)):
            for n in names:
                if n.endswith((".h", ".hpp", ".hxx")):
                    found.add(os.path.relpath(os.path.join(dirpath, n), ROOT))
    return found


def run(jobs, workers, scan):
    if workers > 1 and len(jobs) > 1:
        with multiprocessing.Pool(workers) as pool:
            for part in pool.imap_unordered(parse_one, jobs, chunksize=1):
                scan.merge(part)
    else:
        for job in jobs:
            scan.merge(parse_one(job))


def counted(classes):
    """The USRs of every class derived from mirel2d::Ref, Ref itself included."""
    memo = {REF_USR: True}

    def derived(usr, seen):
        if usr in memo:
            return memo[usr]
        if usr in seen:
            return False
        seen.add(usr)
        result = any(derived(b, seen) for b in classes.get(usr, ()))
        memo[usr] = result
        return result

    return {usr for usr in classes if derived(usr, set())} | {REF_USR}


def read_list(path, problems):
    entries = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            parts = text.split(None, 2)
            where = "%s:%d" % (os.path.relpath(path, ROOT), number)
            if len(parts) < 3:
                problems.append("%s: `%s` needs a field, a kind and why" % (where, text))
                continue
            field, kind, why = parts
            if kind not in KINDS:
                problems.append("%s: %s has kind `%s`; the kinds are %s" % (where, field, kind, ", ".join(KINDS)))
            if field in entries:
                problems.append("%s: %s is listed twice" % (where, field))
            entries[field] = (kind, why, where)
    return entries


def main():
    parser = argparse.ArgumentParser(description="Checks the bare pointer fields to counted engine objects.")
    parser.add_argument("build", help="a configured CMake build directory (has compile_commands.json)")
    parser.add_argument("--print", action="store_true", help="print the list the code implies and stop")
    parser.add_argument("--root", help="the source tree (default: this tool's)")
    parser.add_argument("--list", help="the list to compare with (default: ROOT/tools/counted_fields.txt)")
    parser.add_argument("--bodies", action="store_true", help="parse function bodies too (slower)")
    parser.add_argument("-j", type=int, default=len(os.sched_getaffinity(0)), help="processes (default: cores)")
    opts = parser.parse_args()
    global ROOT, LIST
    if opts.root:
        ROOT = os.path.realpath(opts.root)  # before any worker starts: they inherit it
        LIST = os.path.join(ROOT, "tools", "counted_fields.txt")
    if opts.list:
        LIST = os.path.realpath(opts.list)

    started = time.time()
    commands = os.path.join(opts.build, "compile_commands.json")
    if not os.path.exists(commands):
        sys.exit("counted_fields: %s is missing: configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" % commands)
    with open(commands) as f:
        entries = json.load(f)

    jobs, header_args = [], None
    scratch = tempfile.mkdtemp(prefix="counted_fields.")
    atexit.register(shutil.rmtree, scratch, True)
    for e in entries:
        path = e["file"] if os.path.isabs(e["file"]) else os.path.join(e["directory"], e["file"])
        if not any(project_path(s) for s in unity_sources(path)):
            continue
        args = without_compiler_pch(compile_args(e), scratch)
        jobs.append((path, args, opts.bodies))
        if header_args is None or len(args) > len(header_args):
            header_args = args  # the widest include path parses any header
    if not jobs:
        sys.exit("counted_fields: no unit of %s in %s" % ("/".join(AREAS), commands))
    # Larger units first, so that the last one does not run alone.
    jobs.sort(key=lambda j: -os.path.getsize(j[0]) * len(unity_sources(j[0])))

    scan = Scan()
    run(jobs, opts.j, scan)
    # Headers no unit includes still declare classes someone may include later.
    header_jobs = []
    for rel in sorted(project_headers() - scan.files):
        args = [a for a in header_args if a not in ("-include",) and not a.endswith("cmake_pch.hxx")]
        header_jobs.append((os.path.join(ROOT, rel), args + ["-x", "c++-header"], opts.bodies))
    run(header_jobs, opts.j, scan)

    if scan.errors:
        for e in scan.errors[:40]:
            print("counted_fields: parse error: %s" % e)
        sys.exit("counted_fields: %d parse errors: a field behind them would go unseen" % len(scan.errors))

    refs = counted(scan.classes)
    found = {key: (loc, spelling) for key, (loc, spelling, usrs) in scan.fields.items() if usrs & refs}

    problems = []
    listed = read_list(LIST, problems) if os.path.exists(LIST) else {}
    if opts.print:
        for key in sorted(found):
            kind, why = listed[key][:2] if key in listed else ("?", "%s (%s)" % (found[key][1], found[key][0]))
            print("%s %s %s" % (key, kind, why))
        return

    listname = os.path.relpath(LIST, ROOT)
    for key in sorted(found):
        if key not in listed:
            loc, spelling = found[key]
            problems.append(
                "%s: field %s (%s) points to a counted object and is not on %s: make it RefPtr<T> or Weak<T>, "
                "or add the line `%s KIND why` saying why it cannot dangle (KIND one of %s)"
                % (loc, key, spelling, listname, key, ", ".join(KINDS[:-1]))
            )
    for key in sorted(listed):
        if key not in found:
            problems.append(
                "%s: %s is listed but the code has no such field pointing to a counted object any more: "
                "remove its line" % (listed[key][2], key)
            )
    unjustified = sorted(k for k in listed if listed[k][0] == "unjustified" and k in found)
    for p in problems:
        print("counted_fields: FAIL: %s" % p)
    kinds = {}
    for key in found:
        if key in listed:
            kinds[listed[key][0]] = kinds.get(listed[key][0], 0) + 1
    summary = ", ".join("%d %s" % (kinds[k], k) for k in KINDS if k in kinds)
    print(
        "counted_fields: %d fields to counted objects in %d units and %d lone headers (%s), %.1f s"
        % (len(found), len(jobs), len(header_jobs), summary or "none listed", time.time() - started)
    )
    if unjustified:
        print("counted_fields: warning: %d fields have no true reason yet:" % len(unjustified))
        for k in unjustified:
            print("  %s  %s" % (k, listed[k][1]))
    if problems:
        sys.exit("counted_fields: %d problems" % len(problems))


if __name__ == "__main__":
    main()
