#!/usr/bin/python3
# Checks that no #include crosses the levels of docs/architecture.md the wrong way.
"""Usage: scripts/check-layers.py [--root DIR] [--verbose]

Every source file of the program (tests/, bench/, fuzz/ and build trees aside) gets a level from
its folder (a folder without one is reported); every quoted #include is resolved to a header of the tree by its name, the way the
build's include directories find it. A file may include headers of its own level and below.
Plug-ins (filters/, similarity/, extras/) may include only the plug-in contracts (level 0),
their own code and Qt, and nothing of the host may include a plug-in's own headers. Prints one
line per wrong include and exits 1 when there is one, 0 otherwise.
"""

import argparse
import os
import re
import sys

# Folders and their levels, longest prefix first wins. "plugin" marks the plug-ins, which sit
# beside the levels: they build on level 0 only.
FOLDER_LEVELS = [
    ("plugin_api/", 0),
    ("util/", 1),
    ("resources/", 1),       # command ids and menu tables (standard library only)
    ("editor/model/", 2),
    ("editor/find/", 2),     # the search over the model (standard library only)
    ("analysis/tree/", 2),   # distances, tree building and Newick (standard library only)
    ("analysis/ui/", 4),     # the tree window of an editor
    ("canvas/", 3),
    ("editor/paint/", 3),
    ("editor/recovery/", 3),  # recovery copies of documents (standard library on the model)
    ("hosting/ui/", 4),
    ("hosting/", 3),
    ("output/ui/", 4),
    ("output/", 3),
    ("uiapi/", 4),
    ("editor/", 4),          # editor/ui, dialogs, clipboard, source view
    ("shell/", 5),
    ("cli/", 5),
    ("filters/", "plugin"),
    ("similarity/", "plugin"),
    ("extras/", "plugin"),
]

# The plug-in contracts are level 0 by their names as well as by their folder, wherever they
# still stand: the program and the plug-ins both include them.
CONTRACT_HEADERS = {
    "import_filter.h", "export_filter.h", "qv_export.h", "entry_barrier.h", "entry_fault.h",
    "addfunc.h", "aligner_api.h", "regexp_api.h", "filter_ui.h",
    "capacities.h", "pam250_table.h", "blosum62_table.h",
    # The scoring library's plain-C entry, through which quiravo-cli scores without its core.
    "score_table_c.h",
}

# Which folder a plug-in's own code is in. Besides it, every plug-in may use the plug-ins' shared
# code in filters/framework/ (the reader and writer framework, the one message box of the
# plug-ins), which is never the program's code.
PLUGIN_SHARED = "filters/framework/"
PLUGIN_HOMES = [
    ("filters/", "filters/"),
    ("similarity/", "similarity/"),
    ("extras/aligner/", "extras/aligner/"),
    ("extras/regexp/", "extras/regexp/"),
    ("extras/", "extras/"),
]

# Known wrong includes that are being removed elsewhere; each with its reason. Keep this short:
# an entry is (including file, included header).
# An entry whose files are gone is reported, so the list cannot outlive its reasons.
ALLOWED = {}

SKIPPED_TOP = {"tests", "bench", "fuzz", "build", "docs", "scripts", "cmake", ".git"}
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def level_of(path):
    """The level (0-5), "plugin", or None (outside the checked folders) of a source path."""
    if os.path.basename(path) in CONTRACT_HEADERS or path.startswith("plugin_api/"):
        return 0
    for prefix, level in FOLDER_LEVELS:
        if path.startswith(prefix):
            return level
    return None


def plugin_home(path):
    for prefix, home in PLUGIN_HOMES:
        if path.startswith(prefix):
            return home
    return None


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top in SKIPPED_TOP or top.startswith(("build", ".")):
            continue
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(include, includer, headers_by_name):
    """The tree's header an include names: beside the includer first, then by name (or by the
    end of its path). Returns (path, None), (None, None) when the tree has no such header (a
    generated or outside header), or (None, candidates) when the name is ambiguous."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), include)).replace(os.sep, "/")
    candidates = headers_by_name.get(os.path.basename(include), [])
    if beside in candidates:
        return beside, None
    candidates = [c for c in candidates if c == include or c.endswith("/" + include)]
    if len(candidates) == 1:
        return candidates[0], None
    if not candidates:
        return None, None
    return None, candidates


def describe(level):
    return "plug-in" if level == "plugin" else "level %d" % level


def wrong_include(includer, header):
    """Why includer may not include header, or None when it may."""
    mine, theirs = level_of(includer), level_of(header)
    if mine is None or theirs is None:
        return None
    if mine == "plugin":
        if theirs == 0 or plugin_home(header) == plugin_home(includer) \
                or header.startswith(PLUGIN_SHARED):
            return None
        return "a plug-in includes %s code outside the plug-in contracts" % describe(theirs)
    if theirs == "plugin":
        return "%s code includes a plug-in's own header" % describe(mine)
    if theirs > mine:
        return "%s code includes a level %d header" % (describe(mine), theirs)
    return None


def check(root, verbose=False, out=sys.stdout, allowed=None):
    allowed = ALLOWED if allowed is None else allowed
    files = list(source_files(root))
    headers_by_name = {}
    for path in files:
        if path.endswith((".h", ".hpp")):
            headers_by_name.setdefault(os.path.basename(path), []).append(path)
    faults = 0
    for includer in files:
        if level_of(includer) is None:
            # A new folder gets its level here before its includes can be checked.
            faults += 1
            print("%s: its folder has no level in FOLDER_LEVELS" % includer, file=out)
            continue
        with open(os.path.join(root, includer), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for include in INCLUDE.findall(text):
            header, ambiguous = resolve(include, includer, headers_by_name)
            if ambiguous:
                faults += 1
                print("%s: \"%s\" is ambiguous: %s" % (includer, include, ", ".join(ambiguous)), file=out)
                continue
            if header is None:
                if verbose:
                    print("%s: \"%s\" is not in the tree (generated or outside)" % (includer, include), file=out)
                continue
            why = wrong_include(includer, header)
            if why is None:
                continue
            if (includer, header) in allowed:
                if verbose:
                    print("%s: %s (allowed: %s)" % (includer, header, allowed[(includer, header)]), file=out)
                continue
            faults += 1
            print("%s: includes %s: %s" % (includer, header, why), file=out)
    stale = [pair for pair in allowed
             if not os.path.exists(os.path.join(root, pair[0]))
             or not os.path.exists(os.path.join(root, pair[1]))]
    for includer, header in stale:
        faults += 1
        print("allow-list entry %s -> %s names a file that no longer exists" % (includer, header), file=out)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here), help="the source tree to check")
    parser.add_argument("--verbose", action="store_true", help="also list skipped and allowed includes")
    parser.add_argument("--without-allow-list", action="store_true",
                        help="report the known wrong includes of the allow-list too")
    args = parser.parse_args()
    faults = check(args.root, args.verbose, allowed={} if args.without_allow_list else None)
    if faults:
        print("%d include(s) cross the levels the wrong way (see docs/architecture.md)" % faults)
        return 1
    print("no include crosses the levels the wrong way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
