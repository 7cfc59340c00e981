#!/usr/bin/python3
"""Writes a Stockholm alignment of ROWS x COLUMNS protein rows grown down a random binary tree
(each child a mutated copy of its parent, with a few gaps), so that it has a tree to find."""
import random
import sys

rows, cols = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(38)
letters = "ACDEFGHIKLMNPQRSTVWY"
seqs = ["".join(rng.choice(letters) for _ in range(cols))]
while len(seqs) < rows:
    parent = seqs.pop(0)
    for _ in range(2):
        child = list(parent)
        for c in rng.sample(range(cols), cols // 12):
            child[c] = rng.choice(letters) if rng.random() < 0.9 else "-"
        seqs.append("".join(child))
seqs = seqs[:rows]
print("# STOCKHOLM 1.0")
for i, s in enumerate(seqs):
    print(f"seq{i:05d} {s}")
print("//")
