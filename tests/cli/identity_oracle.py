#!/usr/bin/python3
"""Which rows of an aligned FASTA file are redundant and which columns are gappy, computed
apart from Quiravo with Biopython's reader: identity is the share of identical residues over
the columns where both rows hold a residue.
Usage: identity_oracle.py FILE MAX_IDENTITY first|longest MAX_GAP_FRACTION"""
import sys

from Bio import AlignIO

aln = AlignIO.read(sys.argv[1], "fasta")
limit, keep, max_gap = float(sys.argv[2]), sys.argv[3], float(sys.argv[4])
rows = [(rec.id, str(rec.seq)) for rec in aln]


def identity(a, b):
    pairs = [(x.upper(), y.upper()) for x, y in zip(a, b) if x != "-" and y != "-"]
    return 100.0 * sum(x == y for x, y in pairs) / len(pairs) if pairs else 0.0


order = list(range(len(rows)))
if keep == "longest":
    order.sort(key=lambda i: -len(rows[i][1].replace("-", "")))
kept, gone = [], []
for i in order:
    (gone if any(identity(rows[i][1], rows[k][1]) > limit for k in kept) else kept).append(i)
left = [rows[i] for i in sorted(kept)]
width = max(len(s) for _, s in left)
columns = [c for c in range(width)
           if sum(c >= len(s) or s[c] == "-" for _, s in left) / len(left) > max_gap]
print(" ".join(rows[i][0] for i in sorted(gone)))
print(" ".join(str(c + 1) for c in columns))
for name, s in left:
    print(name, "".join(ch for c, ch in enumerate(s) if c not in columns))
