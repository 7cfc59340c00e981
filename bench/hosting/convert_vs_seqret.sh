#!/bin/bash
# Compares `quiravo-cli convert` with EMBOSS seqret (and SeaView -convert when installed) on
# a 20,000 x 1,000 alignment, all measured in this one run: median wall time of RUNS runs
# and peak resident memory (/usr/bin/time -v) per conversion.
# Usage: bench/hosting/convert_vs_seqret.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
cli=$build/bin/quiravo-cli
work=$build/bench/hosting_data/convert
mkdir -p "$work"
in=$work/in_20k.fa
[ -s "$in" ] || /usr/bin/python3 "$here/make_alignment.py" 20000 1000 "$in"
insize=$(stat -c %s "$in")
# quiravo-cli reads the MSF and CLUSTAL inputs it wrote itself.
"$cli" convert "$in" "$work/in_20k.msf" >/dev/null
"$cli" convert "$in" "$work/in_20k.aln" >/dev/null

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Runs a command RUNS times; prints "median_wall_seconds median_cpu_seconds peak_kb" (CPU is
# user + system time, which a machine shared with other work disturbs far less than wall time).
measure() {
    local times=() cpus=() peak=0 t c kb
    for _ in $(seq "$runs"); do
        /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
        t=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,a,":"); s=0; for(i=1;i<=n;i++) s=s*60+a[i]; print s}' "$work/time.txt")
        c=$(awk -F': ' '/User time|System time/ {s+=$2} END {print s}' "$work/time.txt")
        cpus+=("$c")
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        times+=("$t")
        (( kb > peak )) && peak=$kb
    done
    echo "$(median "${times[@]}") $(median "${cpus[@]}") $peak"
}

printf 'input: %s (%d bytes), %d runs each: median wall s / median CPU s / peak RSS MB\n' "$in" "$insize" "$runs"
printf '%-10s %-18s %-18s %-18s %-14s %s\n' conversion quiravo-cli seqret seaview "ratio wall/cpu" "mem limit MB"
for conv in "fa msf" "fa aln" "msf fa" "aln msf"; do
    set -- $conv
    src=$work/in_20k.$1
    q=$(measure "$cli" convert "$src" "$work/q_out.$2")
    case $2 in fa) sfmt=fasta ;; msf) sfmt=msf ;; aln) sfmt=clustal ;; esac
    s=$(measure seqret -sequence "$src" -outseq "$work/s_out.$2" -osformat "$sfmt" -auto)
    if command -v seaview >/dev/null; then
        v=$(measure seaview -convert -output_format "$sfmt" -o "$work/v_out.$2" "$src")
    else
        v="- - 0"
    fi
    read -r qt qc qk <<<"$q"; read -r st sc sk <<<"$s"; read -r vt vc vk <<<"$v"
    srcsize=$(stat -c %s "$src")
    printf '%-10s %-18s %-18s %-18s %-14s %d\n' "$1->$2" "$qt/$qc/$((qk / 1024))" \
        "$st/$sc/$((sk / 1024))" "$vt/$vc/$((vk / 1024))" \
        "$(printf '%.2f/%.2f' "$(echo "$qt / $st" | bc -l)" "$(echo "$qc / $sc" | bc -l)")" \
        $((2 * srcsize / 1048576 + 60))
done
