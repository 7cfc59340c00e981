#!/usr/bin/python3
"""quiravo-cli's distances and trees on real alignments against independent computations:
identity, Kimura and PAM250 distances worked out here from Biopython's reading of the file,
neighbour joining from Biopython's DistanceTreeConstructor, UPGMA from its definition (each
cluster's distance is the mean over all pairs of its original members)."""
import math
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from Bio import AlignIO, Phylo
from Bio.Align import substitution_matrices
from Bio.Phylo.TreeConstruction import DistanceMatrix, DistanceTreeConstructor

CLI = os.environ["QVT_CLI"]
SETTINGS = os.environ["QVT_SETTINGS"]
EXAMPLES = "/usr/share/doc/hmmer/examples/tutorial/"
DATA = os.environ["QVT_DATA"]
# (file, format Biopython reads it with)
ALIGNMENTS = [
    (EXAMPLES + "globins4.sto", "stockholm"),
    (EXAMPLES + "fn3.sto", "stockholm"),
    (DATA + "/PF00032_seed.sth", "stockholm"),
    (DATA + "/w_prot.msf", "msf"),
]
PAM_ORDER = "CSTPAGNDEQHRKMILVFYW"
PAM = substitution_matrices.load("PAM250")
LENGTH_TOLERANCE = 1e-6
ZERO = 1e-9


def run_cli(*args, env=None):
    r = subprocess.run([CLI, "--settings", SETTINGS, *args], capture_output=True, text=True,
                       env=env)
    if r.returncode != 0:
        raise AssertionError(f"quiravo-cli {' '.join(args)}: {r.returncode}\n{r.stderr}")
    return r.stdout


def rows_of(path, fmt):
    return [str(rec.seq) for rec in AlignIO.read(path, fmt)]


def identity_counts(a, b):
    compared = same = 0
    for x, y in zip(a, b):
        if x.isalpha() and y.isalpha():
            compared += 1
            same += x.upper() == y.upper()
    return compared, same


def distance(kind, a, b):
    if kind == "pam250":
        s = sa = sb = 0
        n = 0
        for x, y in zip(a.upper(), b.upper()):
            if x in PAM_ORDER and y in PAM_ORDER:
                n += 1
                s += PAM[x][y]
                sa += PAM[x][x]
                sb += PAM[y][y]
        return 1.0 if n == 0 else max(0.0, 1.0 - s / (0.5 * (sa + sb)))
    compared, same = identity_counts(a, b)
    if compared == 0:
        return 10.0 if kind == "kimura" else 1.0
    p = 1.0 - same / compared
    if kind == "identity":
        return p
    inside = 1.0 - p - 0.2 * p * p
    return -math.log(inside) if inside > math.exp(-10.0) else 10.0


def parse_phylip_square(text):
    lines = text.split("\n")
    n = int(lines[0])
    names, rows = [], []
    for line in lines[1 : n + 1]:
        fields = line.split()
        names.append(fields[0])
        rows.append([float(v) for v in fields[1:]])
    return names, rows


def splits(tree, rooted):
    """Each branch as the leaf set below it (unrooted: the side without the first leaf), with
    its length; branches that split alike are one branch. Zero-length inner branches go."""
    leaves = sorted(t.name for t in tree.get_terminals())
    everyone = frozenset(leaves)
    out = {}
    for clade in tree.find_clades():
        if clade is tree.root:
            continue
        below = frozenset(t.name for t in clade.get_terminals())
        key = below if rooted or leaves[0] not in below else everyone - below
        out[key] = out.get(key, 0.0) + (clade.branch_length or 0.0)
    return {k: v for k, v in out.items() if len(k) == 1 or abs(v) > ZERO}


def read_newick(text):
    with tempfile.NamedTemporaryFile("w", suffix=".nwk", delete=False) as f:
        f.write(text)
    try:
        return Phylo.read(f.name, "newick")
    finally:
        os.unlink(f.name)


def upgma_by_definition(names, d):
    clusters = [[i] for i in range(len(names))]
    nodes = [(frozenset([names[i]]), 0.0) for i in range(len(names))]
    lengths = {}
    while len(clusters) > 1:
        best = None
        for i in range(len(clusters)):
            for j in range(i):
                mean = sum(d[a][b] for a in clusters[i] for b in clusters[j]) / (
                    len(clusters[i]) * len(clusters[j]))
                if best is None or mean < best[0]:
                    best = (mean, i, j)
        mean, i, j = best
        h = mean / 2
        for k in (i, j):
            lengths[nodes[k][0]] = lengths.get(nodes[k][0], 0.0) + h - nodes[k][1]
        merged = (nodes[i][0] | nodes[j][0], h)
        clusters[j] = clusters[i] + clusters[j]
        nodes[j] = merged
        del clusters[i], nodes[i]
    return {k: v for k, v in lengths.items() if len(k) == 1 or abs(v) > ZERO}


class TreeOracle(unittest.TestCase):
    def compare_splits(self, ours, theirs, what):
        self.assertEqual(set(ours), set(theirs), f"{what}: Robinson-Foulds distance is not 0")
        for k, v in theirs.items():
            self.assertAlmostEqual(ours[k], v, delta=LENGTH_TOLERANCE, msg=f"{what}: {sorted(k)}")

    def test_distances_match_an_independent_computation(self):
        for path, fmt in ALIGNMENTS:
            rows = rows_of(path, fmt)
            for kind in ("identity", "kimura", "pam250"):
                with self.subTest(file=os.path.basename(path), distance=kind):
                    names, matrix = parse_phylip_square(run_cli("distances", path, "--distance", kind))
                    self.assertEqual(len(names), len(rows))
                    for i in range(len(rows)):
                        for j in range(len(rows)):
                            self.assertAlmostEqual(matrix[i][j], distance(kind, rows[i], rows[j]),
                                                   delta=1e-6, msg=f"{names[i]} / {names[j]}")

    def test_trees_match_biopython_and_upgma_by_definition(self):
        for path, fmt in ALIGNMENTS:
            rows = rows_of(path, fmt)
            for kind in ("identity", "kimura", "pam250"):
                names, _ = parse_phylip_square(run_cli("distances", path, "--distance", kind))
                d = [[distance(kind, rows[i], rows[j]) for j in range(len(rows))] for i in range(len(rows))]
                with self.subTest(file=os.path.basename(path), distance=kind, method="nj"):
                    ours = read_newick(run_cli("tree", path, "-", "--distance", kind))
                    lower = [d[i][: i + 1] for i in range(len(rows))]
                    theirs = DistanceTreeConstructor().nj(DistanceMatrix(names, lower))
                    self.compare_splits(splits(ours, False), splits(theirs, False), "nj")
                with self.subTest(file=os.path.basename(path), distance=kind, method="upgma"):
                    ours = read_newick(run_cli("tree", path, "-", "--method", "upgma",
                                               "--distance", kind))
                    self.compare_splits(splits(ours, True), upgma_by_definition(names, d), "upgma")


class WhatTheCommandsSay(unittest.TestCase):
    """Names with blanks, pairs without a common residue and too few rows are reported."""

    # Two globin fragments and a fragment that overlaps neither (FASTA as written by MAFFT).
    FASTA = (">HBA human\nMVLSPADKTNVKAAWGKVGAHAG--------\n"
             ">HBB human\nMVHLTPEEKSAVTALWGKVNVDE--------\n"
             ">frag one\n-----------------------EYGAEALER\n")

    def run_on(self, text, *args):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "in.fa")
            with open(path, "w") as f:
                f.write(text)
            r = subprocess.run([CLI, "--settings", SETTINGS, *[path if a == "@IN" else a for a in args]],
                               capture_output=True, text=True)
            return r.returncode, r.stdout, r.stderr.replace(path, "@IN")

    def test_cases(self):
        overlap = ("quiravo-cli: @IN: warning: 2 pairs share no column of residues and got the "
                   "largest distance (first: HBA human and frag one)\n")
        blanks = ("quiravo-cli: @IN: warning: 3 names hold blanks, written with '_' (first: "
                  "'HBA human' as 'HBA_human')\n")
        cases = [
            ("distances", self.FASTA, ["distances", "@IN"], 0, overlap + blanks),
            ("tree", self.FASTA, ["tree", "@IN", "-"], 0, overlap),
            ("one row", ">only\nMKV\n", ["tree", "@IN", "-"], 1,
             "quiravo-cli: @IN: a tree needs at least two sequences\n"),
        ]
        for what, text, args, code, err in cases:
            with self.subTest(what):
                rc, out, got = self.run_on(text, *args)
                self.assertEqual(rc, code, got)
                self.assertEqual(got, err)
                if what == "tree":
                    names = sorted(t.name for t in read_newick(out).get_terminals())
                    self.assertEqual(names, ["HBA human", "HBB human", "frag one"])
                if what == "distances":
                    names, matrix = parse_phylip_square(out)
                    self.assertEqual(names, ["HBA_human", "HBB_human", "frag_one"])
                    self.assertEqual(matrix[0][2], 1.0)


class FastTreeMethod(unittest.TestCase):
    """--method fasttree runs Debian's FastTree in a private folder of TMPDIR."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, TMPDIR=self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def left_behind(self):
        return [n for n in os.listdir(self.tmp.name) if n.startswith("quiravo-tree")]

    def test_the_tree_is_fasttrees_with_the_rows_names(self):
        for path, fmt in ALIGNMENTS[:2]:
            with self.subTest(file=os.path.basename(path)):
                names, _ = parse_phylip_square(run_cli("distances", path))
                ours = read_newick(run_cli("tree", path, "-", "--method", "fasttree", env=self.env))
                fasta = os.path.join(self.tmp.name, "direct.fa")
                with open(fasta, "w") as f:
                    for name, row in zip(names, rows_of(path, fmt)):
                        f.write(f">{name}\n{row}\n")
                direct = subprocess.run(["fasttree", "-quiet", "-nopr", fasta], capture_output=True,
                                        text=True, check=True).stdout
                os.unlink(fasta)
                TreeOracle.compare_splits(self, splits(ours, False), splits(read_newick(direct), False),
                                          "fasttree")
                self.assertEqual(self.left_behind(), [])

    def test_an_interrupt_ends_fasttree_and_leaves_nothing(self):
        big = os.path.join(self.tmp.name, "big.sto")
        maker = os.path.join(os.environ["QVT_BENCH"], "make_tree_alignment.py")
        with open(big, "w") as f:
            subprocess.run(["/usr/bin/python3", maker, "600", "600"], stdout=f, check=True)
        out = os.path.join(self.tmp.name, "out.nwk")
        p = subprocess.Popen([CLI, "--settings", SETTINGS, "tree", big, out, "--method", "fasttree"],
                             env=self.env, stderr=subprocess.PIPE, text=True)
        # Interrupt once FastTree runs (its folder exists).
        for _ in range(400):
            if self.left_behind() or p.poll() is not None:
                break
            time.sleep(0.05)
        p.send_signal(signal.SIGINT)
        err = p.communicate(timeout=60)[1]
        self.assertEqual(p.returncode, 128 + signal.SIGINT, err)
        self.assertIn("interrupted", err)
        self.assertFalse(os.path.exists(out))
        self.assertEqual(self.left_behind(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
