#!/usr/bin/python3
# Builds the expected writer outputs for fixture.tsv and aligned.tsv from the layout rules, independently of
# the C++ writers. The MSF date field holds a fixed placeholder the test substitutes.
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


def pearson(rows):
    out = []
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
    out = ["Quiravo2", ""]
    total = sum(check(s) for _, s in rows) % 10000
    out.append("   MSF: %4d  Type: P %24.24s Check: %5d  .." % (len(rows[0][1]), DATE, total))
    out.append("")
    for name, s in rows:
        out.append(" Name: %-15.15s oo  Len: %4.4d  Check: %5d  Weight: %.2f" % (name, len(s), check(s), 1.0))
    out += ["", "//", "", ""]
    longest = max(len(s) for _, s in rows)
    b = 0
    while True:
        for name, s in rows:
            line = "%-15.15s " % name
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
    out = ["CLUSTAL V multiple sequence alignment", "", ""]
    longest = max(len(s) for _, s in rows)
    for start in range(0, longest, 60):
        end = min(start + 60, longest)
        for name, s in rows:
            out.append("%-15.15s %-60.60s" % (name, s[start:start + 60]))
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
        out.append(" " * 16 + marks)
        out.append("")
    return "".join(l + "\r\n" for l in out)


if __name__ == "__main__":
    for stem in ("fixture", "aligned"):
        rows = fixture(stem)
        for ext, text in (("ssq", pearson(rows)), ("msf", msf(rows)), ("aln", clustal(rows))):
            with open(os.path.join(HERE, stem + "." + ext), "w", newline="") as f:
                f.write(text)
