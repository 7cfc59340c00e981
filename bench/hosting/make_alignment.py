#!/usr/bin/python3
"""Writes an aligned FASTA file of N rows x L columns (residues and gaps) for the hosting
benchmarks: python3 make_alignment.py ROWS COLUMNS OUT [SEED]."""
import random
import sys

rows, cols, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 7)
alphabet = "ACDEFGHIKLMNPQRSTVWY"
base = [rng.choice(alphabet) for _ in range(cols)]
with open(out, "w") as f:
    for i in range(rows):
        # Variants of one ancestor: point changes and gap runs, as in a real alignment.
        s = base[:]
        for _ in range(cols // 10):
            s[rng.randrange(cols)] = rng.choice(alphabet)
        for _ in range(3):
            start = rng.randrange(cols)
            for j in range(start, min(cols, start + rng.randrange(1, 12))):
                s[j] = "-"
        f.write(">seq%06d\n" % i)
        line = "".join(s)
        for j in range(0, cols, 60):
            f.write(line[j:j + 60] + "\n")
