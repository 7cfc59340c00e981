#!/usr/bin/env bash
# Launch-to-frame-shown time of quiravo against a bare Qt main window (bench/shell's
# qv_startup_baseline), run alternately in one go so both see the same machine load. Each
# program prints the moment its window is first shown (quiravo under QV_STARTUP_PROBE=exit,
# then leaves at once); the launch moment is taken just before it starts.
# Usage: startup.sh [runs] [build dir]. For a real X server: QT_QPA_PLATFORM=xcb xvfb-run -a startup.sh
set -euo pipefail
runs=${1:-21}
build=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/build"}
program="$build/bin/quiravo"
baseline="$build/bench/qv_startup_baseline"
for p in "$program" "$baseline"; do
    [[ -x "$p" ]] || { echo "missing $p (build targets quiravo and qv_startup_baseline)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR="$work/runtime"

# Milliseconds from launch to the printed moment.
measure() {
    local start line
    start=$(date +%s%3N)
    # -c: settings from the (empty) working directory, so no user settings are involved.
    line=$(cd "$work" && QV_STARTUP_PROBE=exit "$@" 2>/dev/null | grep '^frame-shown ' || true)
    [[ -n "$line" ]] || { echo "$1: the window was not shown" >&2; exit 1; }
    echo $(( ${line#frame-shown } - start ))
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

ours=() base=()
for ((i = 0; i < runs; i++)); do
    ours+=("$(measure "$program" -c)")
    base+=("$(measure "$baseline")")
done
mo=$(median "${ours[@]}")
mb=$(median "${base[@]}")
echo "platform=$QT_QPA_PLATFORM runs=$runs quiravo median=${mo}ms baseline median=${mb}ms" \
     "ratio=$(awk -v a="$mo" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
