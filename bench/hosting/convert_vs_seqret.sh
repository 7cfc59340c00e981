#!/bin/bash
# Compares `quiravo-cli convert` with EMBOSS seqret (and SeaView -convert when installed) on
# a 20,000 x 1,000 alignment, all measured in this one run: median wall time of RUNS runs,
# median CPU time and peak resident memory (run_measured.py) per conversion. Every output
# is checked by reading it back with seqret (same number of sequences and letters as the
# input); a converter whose output fails the check is marked INVALID and left out of the
# ratio, which is quiravo-cli's time over the fastest valid other converter's. The floor
# column is convert_floor: the input read once, a letter block of the letters' size filled
# and an output of quiravo-cli's size saved safely, with no parsing and no Qt: the least any
# conversion costs on this machine.
# The MSF inputs are quiravo-cli's own, one seqret wrote (which SeaView reads too) and, when
# SeaView is installed, one SeaView wrote.
# Usage: bench/hosting/convert_vs_seqret.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
cli=$build/bin/quiravo-cli
floor=$build/bench/convert_floor
work=$build/bench/hosting_data/convert
mkdir -p "$work"
in=$work/in_20k.fa
[ -s "$in" ] || /usr/bin/python3 "$here/make_alignment.py" 20000 1000 "$in"
insize=$(stat -c %s "$in")
# quiravo-cli reads the MSF and CLUSTAL inputs it wrote itself.
"$cli" convert "$in" "$work/in_20k.msf" >/dev/null
"$cli" convert "$in" "$work/in_20k.aln" >/dev/null
# An MSF file as seqret writes it, which SeaView reads as well: MSF -> FASTA is timed on it
# against every peer.
seqret -sequence "$in" -outseq "$work/in_20k.sq.msf" -osformat msf -auto >/dev/null 2>&1
# An MSF file as SeaView writes it (other name column, no trailing counts), read as well.
if command -v seaview >/dev/null; then
    seaview -convert -output_format msf -o "$work/in_20k.sv.msf" "$in" >/dev/null 2>&1
fi

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# "sequences letters" of a file as seqret reads it (letters: residues, gaps not counted).
census() {
    seqret -sequence "$1" -outseq stdout -osformat fasta -auto 2>/dev/null |
        awk '/^>/ {n++; next} {gsub(/[^A-Za-z]/, ""); l += length($0)} END {print n + 0, l + 0}'
}
expected=$(census "$in")

# Runs a command RUNS times; prints "median_wall_seconds median_cpu_seconds peak_kb" (CPU is
# user + system time, which a machine shared with other work disturbs far less than wall time),
# read from the child's own resource usage so that no timing program is counted.
measure() {
    /usr/bin/python3 "$here/run_measured.py" "$runs" "$@"
}

# Seconds quiravo-cli spends in fsync/fdatasync (the safe save) in one run, from strace.
fsync_seconds() {
    strace -f -T -e trace=fsync,fdatasync -o "$work/strace.txt" "$@" >/dev/null 2>&1 || true
    awk -F'<' '/fsync|fdatasync/ {sub(/>.*/, "", $NF); s += $NF} END {printf "%.3f", s}' \
        "$work/strace.txt"
}

printf 'input: %s (%d bytes; sequences letters: %s), %d runs each\n' "$in" "$insize" "$expected" "$runs"
printf 'cells: median wall s / median CPU s / peak RSS MB; INVALID = output read back differs\n'
printf '%-9s %-18s %-24s %-24s %-14s %-8s %-13s %s\n' conversion quiravo-cli seqret seaview \
    "ratio wall/cpu" "fsync s" "floor wall s" "mem limit MB"
convs=("fa msf" "fa aln" "msf fa" "aln msf")
[ -s "$work/in_20k.sq.msf" ] && convs+=("sq.msf fa")
[ -s "$work/in_20k.sv.msf" ] && convs+=("sv.msf fa")
for conv in "${convs[@]}"; do
    set -- $conv
    src=$work/in_20k.$1
    case $2 in fa) sfmt=fasta ;; msf) sfmt=msf ;; aln) sfmt=clustal ;; esac
    q=$(measure "$cli" convert "$src" "$work/q_out.$2")
    qok=$([ "$(census "$work/q_out.$2")" = "$expected" ] && echo ok || echo INVALID)
    fs=$(fsync_seconds "$cli" convert "$src" "$work/q_out.$2")
    fl=-
    if [ -x "$floor" ]; then
        read -r fl _ <<<"$(measure "$floor" "$src" "$work/f_out.$2" "${expected#* }" "$(stat -c %s "$work/q_out.$2")")"
    fi
    s=$(measure seqret -sequence "$src" -outseq "$work/s_out.$2" -osformat "$sfmt" -auto)
    sok=$([ "$(census "$work/s_out.$2")" = "$expected" ] && echo ok || echo INVALID)
    if command -v seaview >/dev/null; then
        v=$(measure seaview -convert -output_format "$sfmt" -o "$work/v_out.$2" "$src")
        vok=$([ "$(census "$work/v_out.$2")" = "$expected" ] && echo ok || echo INVALID)
    else
        v="- - 0" vok=absent
    fi
    read -r qt qc qk <<<"$q"; read -r st sc sk <<<"$s"; read -r vt vc vk <<<"$v"
    # The fastest valid other converter by wall time, and its CPU time.
    bt=; bc=
    [ "$sok" = ok ] && { bt=$st; bc=$sc; }
    if [ "$vok" = ok ] && { [ -z "$bt" ] || (( $(echo "$vt < $bt" | bc -l) )); }; then
        bt=$vt; bc=$vc
    fi
    if [ -n "$bt" ]; then
        ratio=$(printf '%.2f/%.2f' "$(echo "$qt / $bt" | bc -l)" "$(echo "$qc / $bc" | bc -l)")
    else
        ratio="no valid other"
    fi
    [ "$qok" = ok ] || ratio="INVALID"
    cell() { [ "$4" = ok ] && echo "$1/$2/$(($3 / 1024))" || echo "$1/$2/$(($3 / 1024)) $4"; }
    srcsize=$(stat -c %s "$src")
    printf '%-9s %-18s %-24s %-24s %-14s %-8s %-13s %d\n' "$1->$2" "$(cell "$qt" "$qc" "$qk" "$qok")" \
        "$(cell "$st" "$sc" "$sk" "$sok")" "$(cell "$vt" "$vc" "$vk" "$vok")" "$ratio" "$fs" "$fl" \
        $((2 * srcsize / 1048576 + 60))
done
