#!/usr/bin/env python3
"""Splits the cooked content into the browser build's packages.

    split_content.py CONTENT PACKAGES --check
    split_content.py CONTENT PACKAGES --out DIR --packager FILE_PACKAGER

PACKAGES is tools/web/packages.json (what each package takes). Every cooked
file lands in exactly one package; a name that takes nothing, a file taken
twice, a layout that refers to content of a later package than its own, or
an atlas whose pages lie in another package than its index is an error.

With --out, each package NAME becomes DIR/NAME.data and DIR/NAME.js
(emscripten's file packager, files under /content), and the first package
also carries /content/Later.json: the files of the later packages, which
the game waits for, and the packages themselves, which the page fetches
once the game runs ({"files": [...], "packages": [{"name", "bytes"}]}).
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

LIST_FILE = "Later.json"  # engine/ContentArrival.h
FIRST = "content"  # web/page.js
REFERENCE = re.compile(r"^(Images|Prefabs|Scenes|Sounds)/[^\s]+$")


class SplitError(Exception):
    pass


def expand(name):
    """'Prefabs/Room{2..4}/' -> the names it counts through."""
    m = re.search(r"\{(\d+)\.\.(\d+)\}", name)
    if not m:
        return [name]
    first, last = int(m.group(1)), int(m.group(2))
    if last < first:
        raise SplitError(f"{name}: the count runs backwards")
    out = []
    for n in range(first, last + 1):
        out += expand(name[:m.start()] + str(n) + name[m.end():])
    return out


def takes(name, path):
    """Whether the resource name takes the cooked file."""
    if name.endswith("/"):
        return path.startswith(name)
    return re.fullmatch(re.escape(name) + r"(\.[A-Za-z0-9]+|_\d+\.qoi)", path) is not None


def cooked_files(content):
    files = []
    for root, _, names in os.walk(content):
        for n in names:
            files.append(os.path.relpath(os.path.join(root, n), content).replace(os.sep, "/"))
    return sorted(files)


def assign(files, packages):
    """{file: package index}; raises SplitError on any fault of the split."""
    if not packages:
        raise SplitError("no packages")
    if packages[0].get("name") != FIRST:
        raise SplitError(f"the first package is named {FIRST}: the page loads {FIRST}.js before the game (web/page.js)")
    if packages[0].get("takes"):
        raise SplitError(f"the first package ({packages[0]['name']}) takes what the others leave; it names nothing")
    names = [p["name"] for p in packages]
    if len(set(names)) != len(names) or not all(re.fullmatch(r"[A-Za-z0-9_-]+", n) for n in names):
        raise SplitError(f"package names must be distinct words: {names}")
    where = {}
    errors = []
    for index, package in enumerate(packages[1:], start=1):
        for entry in package.get("takes", []):
            for name in expand(entry):
                taken = [f for f in files if takes(name, f)]
                if not taken:
                    errors.append(f"{package['name']}: '{name}' takes no cooked file")
                for f in taken:
                    if f in where:
                        errors.append(f"{f} is taken by {packages[where[f]]['name']} and by {package['name']} ('{name}')")
                    where[f] = index
    if errors:
        raise SplitError("\n".join(errors))
    return {f: where.get(f, 0) for f in files}


def referenced_files(resource, present):
    """The cooked files a resource path in a layout stands for."""
    base = resource + (".ogg" if resource.startswith("Sounds/") else ".json")
    out = [base] if base in present else []
    # A picture of the overseas screens has a twin per language, chosen at run time.
    if resource.startswith("Images/Overseas/"):
        rest = resource[len("Images/Overseas/"):]
        out += [f for f in present if f.startswith("Images/Overseas/") and f.endswith("/" + rest + ".json")]
    return out


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def check_order(content, placed, packages):
    """Nothing refers to a later package than its own; an atlas stays whole."""
    errors = []
    for f, index in sorted(placed.items()):
        if not f.endswith(".json") or f == LIST_FILE:
            continue
        with open(os.path.join(content, f), encoding="utf-8") as fh:
            data = json.load(fh)
        for s in strings(data):
            if not REFERENCE.match(s):
                continue
            for target in referenced_files(s, placed):
                if placed[target] > index:
                    errors.append(f"{f} ({packages[index]['name']}) refers to {s}, which comes later "
                                  f"({packages[placed[target]]['name']})")
        if f.startswith("Images/") and isinstance(data, dict) and isinstance(data.get("pages"), list):
            for page in data["pages"]:
                page_file = os.path.dirname(f) + "/" + str(page)
                if page_file in placed and placed[page_file] != index:
                    errors.append(f"the atlas {f} is split: its page {page_file} is in "
                                  f"{packages[placed[page_file]]['name']}, its index in {packages[index]['name']}")
    if errors:
        raise SplitError("\n".join(sorted(set(errors))))


def pack(content, placed, packages, out, packager):
    os.makedirs(out, exist_ok=True)
    later = [f for f, i in placed.items() if i > 0]
    with tempfile.TemporaryDirectory() as staging:
        listing = os.path.join(staging, LIST_FILE)
        # The later packages are packed first: the list gives their sizes.
        sizes = {}
        for index in range(len(packages) - 1, -1, -1):
            name = packages[index]["name"]
            args = [f"{os.path.abspath(os.path.join(content, f))}@/content/{f}"
                    for f, i in sorted(placed.items()) if i == index]
            if index == 0 and len(packages) > 1:
                with open(listing, "w", encoding="utf-8") as fh:
                    json.dump({"files": sorted(later),
                               "packages": [{"name": p["name"], "bytes": sizes[p["name"]]} for p in packages[1:]]},
                              fh, indent=1)
                args.append(f"{listing}@/content/{LIST_FILE}")
            # Run where the files go: the script names its data file as given.
            subprocess.run([packager, name + ".data", "--preload", *args, "--js-output=" + name + ".js", "--no-node"],
                           cwd=out, check=True, env={**os.environ, "NODE_PATH": "/usr/share/nodejs"})
            sizes[name] = os.path.getsize(os.path.join(out, name + ".data"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("content")
    parser.add_argument("packages")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--out")
    parser.add_argument("--packager")
    a = parser.parse_args()
    if not a.check and not (a.out and a.packager):
        parser.error("--check, or --out with --packager")
    try:
        with open(a.packages, encoding="utf-8") as fh:
            packages = json.load(fh)["packages"]
        files = [f for f in cooked_files(a.content) if f != LIST_FILE]
        placed = assign(files, packages)
        check_order(a.content, placed, packages)
    except (SplitError, OSError, ValueError, KeyError) as e:
        print(f"split_content: {a.packages}: {e}", file=sys.stderr)
        return 1
    for index, package in enumerate(packages):
        mine = [f for f, i in placed.items() if i == index]
        size = sum(os.path.getsize(os.path.join(a.content, f)) for f in mine)
        print(f"{package['name']}: {len(mine)} files, {size} bytes")
    if a.out:
        pack(a.content, placed, packages, a.out, a.packager)
    return 0


if __name__ == "__main__":
    sys.exit(main())
