#!/usr/bin/env bash
# A figure of 2,000 sequences x 5,000 columns as one SVG (and PDF), coloured and plain: wall
# time, peak memory and file size of quiravo-cli picture, medians of RUNS runs.
#   bench/output/figure_svg.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
tool="$build/bin/quiravo-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/big.fa" <<'PY'
import sys
letters = "".join("ACDEFGHIKLMNPQRSTVWY-"[(i * 7 + i // 13) % 21] for i in range(5000))
with open(sys.argv[1], "w") as f:
    for r in range(2000):
        f.write(">seq%d\n%s\n" % (r, letters))
PY
plain="$work/plain.ini"
sed 's/^Colouring=.*/Colouring=0/' "$build/bin/quiravo.ini" >"$plain"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for kind in coloured plain; do
  for ext in svg pdf; do
    settings="$build/bin/quiravo.ini"
    [[ $kind == plain ]] && settings="$plain"
    : >"$work/t"
    : >"$work/m"
    for ((i = 0; i < runs; i++)); do
      /usr/bin/time -f "%e %M" -o "$work/one" "$tool" --settings "$settings" picture \
        "$work/big.fa" "$work/out.$ext" >/dev/null
      read -r s kb <"$work/one"
      echo "$s" >>"$work/t"
      echo "$kb" >>"$work/m"
    done
    size=$(stat -c %s "$work/out.$ext")
    printf '%-9s %s  %6.2f s  peak %4d MB  file %5d MB\n' "$kind" "$ext" "$(median <"$work/t")" \
      $(($(median <"$work/m") / 1024)) $((size / 1048576))
    rm -f "$work/out.$ext"
  done
done
