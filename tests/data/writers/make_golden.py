#!/usr/bin/python3
# Builds the expected writer outputs for fixture.tsv and aligned.tsv from the layout rules and the name
# rule of docs/filters-write.md, independently of the C++ writers. The MSF date field holds a fixed placeholder the test substitutes.
import os
from Bio.Align import substitution_matrices

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = "Thu Jan 01 00:00:00 1970"


def fixture(stem):
    rows = []
    for line in open(os.path.join(HERE, stem + ".tsv")):
        if line.startswith("#"):
            continue
        name, letters = line.rstrip("\n").split("\t")
        rows.append((name, letters))
    return rows


BLANKS = " \t\n\v\f\r"


def first_word(name):
    """The identifier of a name and the rest of the name after it."""
    stripped = name.lstrip(BLANKS)
    end = next((i for i, c in enumerate(stripped) if c in BLANKS), len(stripped))
    return stripped[:end], stripped[end:], len(stripped) == len(name)


def written_names(names, field, widest, keep_description):
    """One blank-free, distinct word per name in a field of `field` characters that widens to
    the longest word up to `widest` (0: no field). Returns the names and the field width."""
    ids = []
    for row, name in enumerate(names, 1):
        word = first_word(name)[0]
        ids.append(word if word else "seq%d" % row)
    width = 0
    if field:
        width = min(max([field] + [len(i) for i in ids]), max(field, widest))
        ids = [i[:width] for i in ids]
    own, used, renamed = set(ids), set(), [False] * len(ids)
    for k, name in enumerate(ids):
        if name not in used:
            used.add(name)
            continue
        n = 2
        while True:
            suffix = "_%d" % n
            base = name[:width - len(suffix)] if width and len(name) + len(suffix) > width else name
            if base + suffix not in own and base + suffix not in used:
                ids[k] = base + suffix
                used.add(ids[k])
                renamed[k] = True
                break
            n += 1
    if not keep_description:
        return ids, width
    out = []
    for k, name in enumerate(names):
        word, rest, unindented = first_word(name)
        out.append(name if unindented and not renamed[k] and word == ids[k] else ids[k] + rest)
    return out, width


def pearson(rows):
    out = []
    names, _ = written_names([n for n, _ in rows], 0, 0, True)
    rows = list(zip(names, [s for _, s in rows]))
    for name, s in rows:
        if not s:
            continue
        out.append("> " + name)
        for i in range(0, len(s), 60):
            groups = [s[j:j + 10] for j in range(i, min(i + 60, len(s)), 10)]
            line = "     " + "".join(g + (" " if k < 5 else "") for k, g in enumerate(groups))
            out.append(line)
    return "".join(l + "\r\n" for l in out)


def check(s):
    return sum(ord(("." if c == "-" else c).upper()) * (i % 57 + 1) for i, c in enumerate(s)) % 10000


def msf(rows):
    names, width = written_names([n for n, _ in rows], 15, 30, False)
    rows = list(zip(names, [s for _, s in rows]))
    out = ["Quiravo2", ""]
    total = sum(check(s) for _, s in rows) % 10000
    out.append("   MSF: %4d  Type: P %24.24s Check: %5d  .." % (len(rows[0][1]), DATE, total))
    out.append("")
    for name, s in rows:
        out.append(" Name: %-*s oo  Len: %4.4d  Check: %5d  Weight: %.2f" % (width, name, len(s), check(s), 1.0))
    out += ["", "//", "", ""]
    longest = max(len(s) for _, s in rows)
    b = 0
    while True:
        for name, s in rows:
            line = "%-*s " % (width, name)
            for g in range(5):
                start = 50 * b + 10 * g
                line += s[start:start + 10].replace("-", ".") + " "
            out.append(line)
        out.append("")
        b += 1
        if longest <= 50 * b:
            break
    return "".join(l + "\r\n" for l in out)


def clustal(rows):
    pam = substitution_matrices.load("PAM250")
    residues = "ACDEFGHIKLMNPQRSTVWY"
    names, width = written_names([n for n, _ in rows], 15, 30, False)
    rows = list(zip(names, [s for _, s in rows]))
    out = ["CLUSTAL V multiple sequence alignment", "", ""]
    longest = max(len(s) for _, s in rows)
    for start in range(0, longest, 60):
        end = min(start + 60, longest)
        for name, s in rows:
            out.append("%-*s %-60.60s" % (width, name, s[start:start + 60]))
        marks = ""
        for i in range(start, end):
            col = [s[i] if i < len(s) else None for _, s in rows]
            if None in col:
                marks += " "
            elif all(c == col[0] for c in col):
                marks += "*"
            elif all(c.upper() in residues for c in col) and all(
                    pam[a.upper(), b.upper()] > 0
                    for k, a in enumerate(col) for b in col[k + 1:]):
                marks += "."
            else:
                marks += " "
        out.append(" " * (width + 1) + marks)
        out.append("")
    return "".join(l + "\r\n" for l in out)


if __name__ == "__main__":
    for stem in ("fixture", "aligned"):
        rows = fixture(stem)
        for ext, text in (("ssq", pearson(rows)), ("msf", msf(rows)), ("aln", clustal(rows))):
            with open(os.path.join(HERE, stem + "." + ext), "w", newline="") as f:
                f.write(text)
