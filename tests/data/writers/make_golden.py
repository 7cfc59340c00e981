#!/usr/bin/python3
# Builds the expected writer outputs for fixture.tsv and aligned.tsv from the layout rules and the name
# rule of docs/filters-write.md, independently of the C++ writers: <stem>.<ext> in the layouts
# other programs read (LF), <stem>.seed.<ext> in the older CR LF layouts (Stockholm, PHYLIP
# and NEXUS have one layout, so there the two are the same). The MSF date field
# holds a fixed placeholder the test substitutes.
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


def written_names(names, field, widest, keep_description, join=False, distinct=True):
    """One blank-free, distinct word per name in a field of `field` characters that widens to
    the longest word up to `widest` (0: no field); with `join`, a name of several words keeps
    them joined by "_" when that fits `widest`. Without `distinct` repeats stay. Returns the
    names and the field width."""
    widest = max(field, widest) if field else 0
    ids = []
    for row, name in enumerate(names, 1):
        word = first_word(name)[0]
        joined = "_".join(name.split())
        if join and (not widest or len(joined) <= widest):
            word = joined
        word = word if word else "seq%d" % row
        ids.append(word[:widest] if widest else word)
    own, used, renamed = set(ids), set(), [False] * len(ids)
    for k, name in enumerate(ids):
        if not distinct or name not in used:
            used.add(name)
            continue
        n = 2
        while True:
            suffix = "_%d" % n
            base = name[:widest - len(suffix)] if widest and len(name) + len(suffix) > widest else name
            if base + suffix not in own and base + suffix not in used:
                ids[k] = base + suffix
                used.add(ids[k])
                renamed[k] = True
                break
            n += 1
    width = min(max([field] + [len(i) for i in ids]), widest) if field else 0
    if not keep_description:
        return ids, width
    out = []
    for k, name in enumerate(names):
        word, rest, unindented = first_word(name)
        out.append(name if unindented and not renamed[k] and word == ids[k] else ids[k] + rest)
    return out, width


def pearson(rows, seed):
    out = []
    names, _ = written_names([n for n, _ in rows], 0, 0, True, distinct=False)
    rows = list(zip(names, [s for _, s in rows]))
    for name, s in rows:
        if not s:
            continue
        if not seed:
            out.append(">" + name)
            out += [s[i:i + 60] for i in range(0, len(s), 60)]
            continue
        out.append("> " + name)
        for i in range(0, len(s), 60):
            groups = [s[j:j + 10] for j in range(i, min(i + 60, len(s)), 10)]
            line = "     " + "".join(g + (" " if k < 5 else "") for k, g in enumerate(groups))
            out.append(line)
    return lines(out, seed)


def lines(out, seed):
    return "".join(l + ("\r\n" if seed else "\n") for l in out)


def check(s):
    return sum(ord(("." if c == "-" else c).upper()) * (i % 57 + 1) for i, c in enumerate(s)) % 10000


def msf(rows, seed):
    names, width = written_names([n for n, _ in rows], 15, 30, False, join=True)
    longest = max(len(s) for _, s in rows)
    if not seed:
        rows = [(n, s + "-" * (longest - len(s))) for n, s in rows]
    rows = list(zip(names, [s for _, s in rows]))
    letters = set("".join(s for _, s in rows).upper()) - set("-.")
    na = not seed and letters and letters <= set("ACGTUN")
    out = ["Quiravo2" if seed else "!!%s_MULTIPLE_ALIGNMENT 1.0" % ("NA" if na else "AA"), ""]
    total = sum(check(s) for _, s in rows) % 10000
    out.append("   MSF: %4d  Type: %s %24.24s Check: %5d  .." % (
        len(rows[0][1]) if seed else longest, "N" if na else "P", DATE, total))
    out.append("")
    for name, s in rows:
        out.append(" Name: %-*s%s  Len: %4.4d  Check: %5d  Weight: %.2f" % (
            width, name, " oo" if seed else "", len(s), check(s), 1.0))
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
    return lines(out, seed)


def clustal(rows, seed):
    pam = substitution_matrices.load("PAM250")
    residues = "ACDEFGHIKLMNPQRSTVWY"
    names, width = written_names([n for n, _ in rows], 15, 30, False, join=True)
    rows = list(zip(names, [s for _, s in rows]))
    out = ["CLUSTAL V multiple sequence alignment", "", ""]
    longest = max(len(s) for _, s in rows)
    for start in range(0, longest, 60):
        end = min(start + 60, longest)
        for name, s in rows:
            if seed:
                out.append("%-*s %-60.60s" % (width, name, s[start:start + 60]))
            else:
                out.append("%-*s %s" % (width, name, s[start:end].ljust(end - start, "-")))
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
    return lines(out, seed)


def padded(rows):
    """The rows padded with "-" to the longest, as the formats of rows of one length want."""
    longest = max(len(s) for _, s in rows)
    return [(n, s + "-" * (longest - len(s))) for n, s in rows]


def stockholm(rows, seed):
    ids, _ = written_names([n for n, _ in rows], 0, 0, False)
    rows = list(zip(ids, [s for _, s in padded(rows)], [first_word(n)[1].strip() for n, _ in rows]))
    width = max(len(n) for n, _, _ in rows)
    out = ["# STOCKHOLM 1.0"]
    out += ["#=GS %-*s DE %s" % (width, n, de) for n, _, de in rows if de]
    out += ["%-*s %s" % (width, n, s) for n, s, _ in rows]
    out.append("//")
    return lines(out, False)


def phylip(rows, seed):
    joined = ["_".join(n.split()) for n, _ in rows]
    strict = all(len(j) <= 10 for j in joined)
    ids, width = written_names(joined, 10 if strict else 0, 10 if strict else 0, False)
    if not strict:
        width = max(len(i) for i in ids)
    rows = list(zip(ids, [s for _, s in padded(rows)]))
    nchar = len(rows[0][1])
    out = [" %d %d" % (len(rows), nchar)]
    for start in range(0, max(nchar, 1), 50):
        if start:
            out.append("")
        for k, (name, s) in enumerate(rows):
            groups = " ".join(s[i:i + 10] for i in range(start, min(start + 50, nchar), 10))
            lead = "%-*s " % (width, name) if start == 0 else " " * (width + 1)
            out.append(lead + groups)
    return lines(out, False)


NEXUS_PUNCTUATION = "()[]{}/\\,;:=*'\"`+-<> \t"


def nexus_token(name):
    """A name as one NEXUS word: quoted, inner quotes doubled, when it holds a blank or
    punctuation."""
    if name and not any(c in NEXUS_PUNCTUATION for c in name):
        return name
    return "'" + name.replace("'", "''") + "'"


def nexus_datatype(letters):
    seen = set(c.upper() for s in letters for c in s) - set("-?.")
    if seen and seen <= set("0123456789"):
        return 'STANDARD SYMBOLS="%s"' % "".join(sorted(seen))
    t, u = "T" in seen, "U" in seen
    if seen and t != u and seen <= set("ACGNRYKMSWBDHV" + ("T" if t else "U")):
        return "DNA" if t else "RNA"
    return "PROTEIN"


def nexus(rows, seed):
    joined = ["_".join(n.split()) for n, _ in rows]
    ids, _ = written_names(joined, 0, 0, False)
    # A name the rule keeps is written with its words, quoted.
    names = [" ".join(n.split()) if i == j else i for (n, _), i, j in zip(rows, ids, joined)]
    tokens = [nexus_token(n) for n in names]
    column = max(len(t) for t in tokens) + 1
    rows = padded(rows)
    out = ["#NEXUS", "BEGIN DATA;",
           "  DIMENSIONS NTAX=%d NCHAR=%d;" % (len(rows), len(rows[0][1])),
           "  FORMAT DATATYPE=%s MISSING=? GAP=-;" % nexus_datatype([s for _, s in rows]),
           "  MATRIX"]
    out += ["%-*s%s" % (column, t, s) for t, (_, s) in zip(tokens, rows)]
    out += ["  ;", "END;"]
    return lines(out, False)


if __name__ == "__main__":
    for stem in ("fixture", "aligned"):
        rows = fixture(stem)
        for seed, part in ((False, ""), (True, ".seed")):
            for ext, write in (("ssq", pearson), ("msf", msf), ("aln", clustal)):
                with open(os.path.join(HERE, stem + part + "." + ext), "w", newline="") as f:
                    f.write(write(rows, seed))
            # One layout whatever the settings say.
            for ext, write in (("sto", stockholm), ("phy", phylip), ("nex", nexus)):
                with open(os.path.join(HERE, stem + part + "." + ext), "w", newline="") as f:
                    f.write(write(rows, False))
