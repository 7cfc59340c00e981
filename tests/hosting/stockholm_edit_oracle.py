#!/usr/bin/python3
"""Checks a saved Stockholm file against its original after known edits, as Biopython reads
both: ORIGINAL SAVED GAPROW GAPPOS MOVEROW. The expected file is the original with one gap
inserted at column GAPPOS of row GAPROW (its per-residue annotations keep their residues),
then row MOVEROW moved one place down, every row and column line padded at the end to the
longest row. Prints each difference; exit status 1 when there is one."""
import sys

from Bio import Align, AlignIO

GAPS = ".-"


def same_gaps(a, b):
    return len(a) == len(b) and all(x == y or (x in GAPS and y in GAPS) for x, y in zip(a, b))


def gf_lines(path):
    out = []
    with open(path) as f:
        for line in f:
            if line.startswith("#=GF"):
                out.append(" ".join(line.split()[1:]))
    return out


def main():
    original, saved, gap_row, gap_pos, move_row = sys.argv[1:6]
    gap_row, gap_pos, move_row = int(gap_row), int(gap_pos), int(move_row)
    before = AlignIO.read(original, "stockholm")
    after = AlignIO.read(saved, "stockholm")
    problems = []

    rows = []
    for k, rec in enumerate(before):
        seq = str(rec.seq)
        letters = dict(rec.letter_annotations)
        if k == gap_row:
            seq = seq[:gap_pos] + "-" + seq[gap_pos:]
            letters = {t: v[:gap_pos] + "." + v[gap_pos:] for t, v in letters.items()}
        rows.append((rec, seq, letters))
    rows.insert(move_row + 1, rows.pop(move_row))
    width = max(len(s) for _, s, _ in rows)

    if [r.id for r in after] != [rec.id for rec, _, _ in rows]:
        problems.append("row order %s" % [r.id for r in after])
    for (rec, seq, letters), got in zip(rows, after):
        seq = seq + "-" * (width - len(seq))
        if not same_gaps(str(got.seq), seq):
            problems.append("%s letters %s, expected %s" % (rec.id, got.seq, seq))
        if sorted(got.letter_annotations) != sorted(letters):
            problems.append("%s per-residue lines %s" % (rec.id, sorted(got.letter_annotations)))
        for tag, text in letters.items():
            text = text + "." * (width - len(text))
            value = got.letter_annotations.get(tag, "")
            if not same_gaps(value, text):
                problems.append("%s %s is %s, expected %s" % (rec.id, tag, value, text))
        if got.annotations != rec.annotations:
            problems.append("%s annotations %s, expected %s" % (rec.id, got.annotations,
                                                                rec.annotations))
        if got.description != rec.description or got.dbxrefs != rec.dbxrefs:
            problems.append("%s description %r / %r" % (rec.id, got.description, got.dbxrefs))

    columns = dict(before.column_annotations)
    for tag, text in columns.items():
        text = text + "." * (width - len(text))
        value = after.column_annotations.get(tag, "")
        if value != text:
            problems.append("column line %s is %s, expected %s" % (tag, value, text))
    if sorted(after.column_annotations) != sorted(columns):
        problems.append("column lines %s" % sorted(after.column_annotations))

    if gf_lines(saved) != gf_lines(original):
        problems.append("#=GF lines %s" % gf_lines(saved))
    try:
        expected_gf = Align.read(original, "stockholm").annotations
    except (ValueError, TypeError):
        # This Biopython's newer reader takes neither several blocks nor per-residue lines
        # of rows with '.' gaps; the #=GF lines are compared as lines above.
        expected_gf = None
    if expected_gf is not None and Align.read(saved, "stockholm").annotations != expected_gf:
        problems.append("alignment annotations %s" % Align.read(saved, "stockholm").annotations)

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
