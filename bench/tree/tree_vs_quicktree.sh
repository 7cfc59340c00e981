#!/bin/bash
# Distances and neighbour joining of one alignment, quiravo-cli beside Debian's quicktree on
# the same Stockholm file; prints each program's median wall time over RUNS runs.
# usage: tree_vs_quicktree.sh [ROWS] [COLUMNS] [RUNS]   (defaults 2000 1000 3)
set -euo pipefail
rows=${1:-2000}
cols=${2:-1000}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
cli=${QV_CLI:-$here/../../build/bin/quiravo-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_tree_alignment.py" "$rows" "$cols" > "$work/in.sto"

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
time_of() {
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
for i in $(seq "$runs"); do time_of quicktree -kimura "$work/in.sto"; done | median > "$work/qt"
for i in $(seq "$runs"); do
    time_of "$cli" tree "$work/in.sto" "$work/out.nwk" --distance kimura
done | median > "$work/qv"
echo "alignment: $rows rows x $cols columns, $(nproc) cores"
echo "quicktree -kimura (NJ):           $(cat "$work/qt") s"
echo "quiravo-cli tree --distance kimura: $(cat "$work/qv") s"
