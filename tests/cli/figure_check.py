#!/usr/bin/python3
# Reads a figure written by quiravo-cli back with other programs and compares it with the
# alignment as Biopython reads it: every name and letter at its place on the cell grid, the
# blocks of a wrapped figure and their ruler numbers. Prints "ok" or what differs.
#
#   figure_check.py svg|pdf FIGURE ALIGNMENT FORMAT WRAP FIRST_ROW LAST_ROW FIRST_COL LAST_COL
#   figure_check.py cell FIGURE.svg ROW COLUMN    (prints the cell's left top right bottom)
#
# Rows and columns count from 1, both included; WRAP 0 is one block.
import html
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from Bio import AlignIO

SVG = "{http://www.w3.org/2000/svg}"
NAME_X = 11  # names begin here, right of the mark column


def svg_glyphs(path):
    """(character, x, y) of every character of every text element, in device units."""
    root = ET.parse(path).getroot()
    glyphs = []
    for t in root.iter(SVG + "text"):
        xs = [int(v) for v in t.get("x").split()]
        text = t.text or ""
        if len(xs) != len(text):
            raise SystemExit("a text element has %d positions for %d characters" % (len(xs), len(text)))
        # The fourth field tells a name (an element that begins at the name column).
        glyphs += [(c, x, int(t.get("y")), xs[0] == NAME_X) for c, x in zip(text, xs)]
    return glyphs, int(root.get("width")), int(root.get("height"))


def pdf_words(path):
    """(text, xMin, yMin, xMax) of every word pdftotext finds, in points."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True,
                         check=True).stdout
    found = re.findall(r'<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="[^"]+">([^<]*)</word>',
                       out)
    return [(html.unescape(t), float(a), float(b), float(c)) for a, b, c, t in found]


def lines_of(items, y_of):
    lines = {}
    for it in items:
        lines.setdefault(round(y_of(it), 1), []).append(it)
    return [lines[y] for y in sorted(lines)]


def grid_of(named_lines):
    """The x of the first letter cell (the first x on a named line that is not part of a
    name) and the cell width (the least step between characters, names included)."""
    letter_xs = sorted({g[1] for line in named_lines for g in line if not g[3]})
    all_xs = sorted({g[1] for line in named_lines for g in line})
    return letter_xs[0], min(b - a for a, b in zip(all_xs, all_xs[1:]))


def cell_box(figure, row, column):
    """The device-unit rectangle of a letter cell of the first block (row and column from 1
    within the figure), from the grid the SVG's names and letters stand on."""
    glyphs, _, _ = svg_glyphs(figure)
    lines = lines_of(glyphs, lambda g: g[2])
    names = [line for line in lines if any(g[3] for g in line)]
    x0, cw = grid_of(names)
    lh = names[1][0][2] - names[0][0][2]
    top = row * lh  # the ruler takes the first line
    print(x0 + (column - 1) * cw, top, x0 + column * cw, top + lh)


def main():
    if sys.argv[1] == "cell":
        return cell_box(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    kind, figure, alignment, fmt = sys.argv[1:5]
    wrap, r0, r1, c0, c1 = (int(v) for v in sys.argv[5:10])
    aln = AlignIO.read(alignment, fmt)
    rows = [(rec.id, str(rec.seq)) for rec in aln][r0 - 1:r1]
    per = wrap if wrap else c1 - c0 + 1
    blocks = [(c, min(c1, c + per - 1)) for c in range(c0, c1 + 1, per)]
    problems = []

    if kind == "svg":
        glyphs, _, _ = svg_glyphs(figure)
        lines = lines_of(glyphs, lambda g: g[2])
        names = [line for line in lines if any(g[3] for g in line)]
        if len(names) != len(rows) * len(blocks):
            problems.append("%d named lines for %d rows in %d blocks"
                            % (len(names), len(rows), len(blocks)))
        x0, cw = grid_of(names)
        for k, line in enumerate(names[:len(rows) * len(blocks)]):
            name_id, letters = rows[k % len(rows)]
            first, last = blocks[k // len(rows)]
            cells = sorted(line, key=lambda g: g[1])
            name = "".join(g[0] for g in cells if g[3])
            drawn = {}
            for g in cells:
                if not g[3]:
                    if (g[1] - x0) % cw:
                        problems.append("%s: %r at x %d is off the grid" % (name_id, g[0], g[1]))
                    drawn[(g[1] - x0) // cw] = g[0]
            want = letters[first - 1:last]
            got = "".join(drawn.get(i, " ") for i in range(len(want)))
            if name != name_id:
                problems.append("line %d is named %r, not %r" % (k, name, name_id))
            if got != want or max(drawn, default=-1) >= len(want):
                problems.append("%s columns %d-%d: %r, not %r" % (name_id, first, last, got, want))
        # Each block's ruler is the line above its first row: a number begins at its column.
        index = {id(line): i for i, line in enumerate(lines)}
        for b, (first, last) in enumerate(blocks):
            ruler = sorted(lines[index[id(names[b * len(rows)])] - 1], key=lambda g: g[1])
            numbers, text, start = [], "", None
            for g in ruler + [(" ", 1 << 30, 0, False)]:
                if g[0].isdigit():
                    start = g[1] if not text else start
                    text += g[0]
                elif text:
                    numbers.append((int(text), first + (start - x0) // cw))
                    text = ""
            want = [(n, n) for n in range(first, last + 1) if n % 10 == 0]
            got = [(n, at) for n, at in numbers if at <= last]
            if got != want:
                problems.append("block %d ruler numbers at columns %s, not %s" % (b + 1, got, want))
    else:
        words = pdf_words(figure)
        name_words = {w[0]: w for w in words if abs(w[1] - NAME_X * 0.75) < 0.01}
        for name_id, letters in rows:
            if name_id not in name_words:
                problems.append("no name %s at x %.2f" % (name_id, NAME_X * 0.75))
                continue
            top = name_words[name_id][2]
            line = sorted((w for w in words if abs(w[2] - top) < 0.01 and w[0] != name_id),
                          key=lambda w: w[1])
            got = "".join(w[0] for w in line)
            want = letters[c0 - 1:c1]
            if got != want:
                problems.append("%s: %r, not %r" % (name_id, got, want))
                continue
            # Cells on the grid: the letters begin at the same x on every row and the width
            # of a word is its letters' count of cells.
            cell = (line[-1][3] - line[0][1]) / len(want)
            for w in line:
                cells = (w[1] - line[0][1]) / cell
                if abs(cells - round(cells)) > 0.05:
                    problems.append("%s: %r starts %.2f cells in" % (name_id, w[0], cells))
        starts = {round(min(w[1] for w in words if abs(w[2] - name_words[n][2]) < 0.01 and
                            w[0] != n), 2) for n, _ in rows if n in name_words}
        if len(starts) != 1:
            problems.append("the rows' letters begin at x %s" % sorted(starts))
    print("ok" if not problems else "\n".join(problems[:20]))


main()
