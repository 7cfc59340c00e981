#!/usr/bin/env bash
# Whole imports through the reader libraries (the Google Benchmark figures) and the same
# conversions with EMBOSS seqret on the same files, in one run. Big files live in /tmp.
# Usage: bench/filters_read/compare_seqret.sh [build-dir]
set -euo pipefail
build=${1:-build}
bench=$build/bench/filters_read_bench
dir=/tmp/qv_bench_filters_read

export QT_QPA_PLATFORM=offscreen
echo "== reader libraries (median of repetitions; real and CPU time)"
"$bench" --benchmark_filter='Import/|OpenListDialog' 2>/dev/null | grep -E "median|^-|Benchmark"

echo "== EMBOSS seqret on the same files (median of 3, to FASTA on /dev/null)"
for item in fasta:100000x1000.fasta msf:20000x1000.msf clustal:20000x1000.clustal; do
  fmt=${item%%:*}; file=$dir/${item#*:}
  times=()
  for i in 1 2 3; do
    s=$(date +%s.%N)
    seqret -auto -sequence "$fmt::$file" -outseq /dev/null -osformat2 fasta >/dev/null 2>&1
    e=$(date +%s.%N)
    times+=("$(echo "$e - $s" | bc)")
  done
  med=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
  mb=$(echo "scale=1; $(stat -c %s "$file") / 1000000" | bc)
  echo "seqret $fmt $(basename "$file"): ${med}s for ${mb} MB = $(echo "scale=1; $mb / $med" | bc) MB/s"
done
echo "== machine load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
