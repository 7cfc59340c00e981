#!/usr/bin/python3
"""Prints the computed annotation rows of an alignment, one column a line, from the
published definitions: FILE FORMAT. Each line holds the column's AMAS conservation as Jalview
shows it (0-9, 10 for '+', 11 for '*', -1 for '-'), its Jalview quality, the consensus
residue, its percentage of all rows and the column's occupancy (rows with a residue).

Conservation (Livingstone and Barton 1993, Jalview): ten properties (Taylor 1986); every
symbol held by more than 3% of the rows (integer threshold 3n/100), gaps, Z and X together
and B on its own having every property, must agree on a property for it to count. A column
of 25% gaps or more has no score; all ten counted shows 10, or 11 when the residues are all
one. Quality (Jalview): with counts c over the 24 BLOSUM62 symbols (gaps as '*'), the
profile x_i = sum_j (c_j B[i][j] + 4) / n; each row's distance sqrt(sum_{i<23}
(x_i - B[i][s] - 4)^2), summed over the rows; then (largest sum - this sum) x residues / n."""
import math
import sys

from Bio import AlignIO
from Bio.Align import substitution_matrices

PROPERTIES = {
    "hydrophobic": "ILVCAGMFYWHKT",
    "polar": "YWHKREQDNST",
    "small": "VCAGDNSTP",
    "positive": "HKR",
    "negative": "ED",
    "charged": "HKRED",
    "aromatic": "FYWH",
    "aliphatic": "ILV",
    "tiny": "AGS",
    "proline": "P",
}
RESIDUES = "ARNDCQEGHILKMFPSTWYV"
ORDER = "ARNDCQEGHILKMFPSTWYVBZX*"


def symbol(c):
    c = c.upper()
    if c in "-. *":
        return "*"
    return c if c in ORDER[:22] else "X"


def main():
    path, fmt = sys.argv[1:3]
    rows = [str(r.seq) for r in AlignIO.read(path, fmt)]
    blosum = substitution_matrices.load("BLOSUM62")
    n = len(rows)
    width = max(len(r) for r in rows)
    spreads, out = [], []
    for col in range(width):
        column = [symbol(r[col]) if col < len(r) else "*" for r in rows]
        residues = [s for s in column if s != "*"]
        gaps = n - len(residues)
        counts = {s: column.count(s) for s in set(column)}

        consensus, percent = "-", 0.0
        best = [s for s in ORDER[:23] if counts.get(s, 0) > 0]
        if best:
            consensus = max(best, key=lambda s: (counts[s], -ORDER.index(s)))
            percent = 100.0 * counts[consensus] / n

        conservation = -1
        if 100.0 * gaps / n < 25.0:
            threshold = 3 * n // 100
            voters = {}
            for s, k in counts.items():
                key = "*" if s in "*ZX" else s
                voters[key] = voters.get(key, 0) + k
            kept = 0
            votes = [s for s, k in voters.items() if k > threshold]
            for members in PROPERTIES.values():
                values = {(s in members) if s in RESIDUES else True for s in votes}
                if votes and len(values) == 1:
                    kept += 1
            conservation = kept if kept < 10 else (11 if len(set(residues)) == 1 else 10)

        profile = [sum(counts.get(b, 0) * blosum[a][b] + 4 for b in ORDER) / n for a in ORDER]
        spread = 0.0
        for s in column:
            spread += math.sqrt(sum((profile[i] - blosum[ORDER[i]][s] - 4) ** 2
                                    for i in range(23)))
        spreads.append(spread)
        out.append([conservation, consensus, percent, len(residues)])
    top = max(spreads)
    for col, (cons, consensus, percent, occupancy) in enumerate(out):
        quality = (top - spreads[col]) * occupancy / n
        print("%d %.6f %s %.6f %d" % (cons, quality, consensus, percent, occupancy))


if __name__ == "__main__":
    main()
