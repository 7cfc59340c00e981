#!/usr/bin/env bash
# Launch-to-frame-shown time of quiravo: starts the program N times, takes the moment the frame
# is first shown (printed by the program under QV_STARTUP_PROBE=exit, which then leaves at
# once) minus the moment of launch, and reports the median. Usage: startup.sh [runs] [build dir]
# Set QT_QPA_PLATFORM=xcb and run under xvfb-run to measure on a real X server.
set -euo pipefail
runs=${1:-21}
build=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/build"}
program="$build/bin/quiravo"
[[ -x "$program" ]] || { echo "no program at $program (build the quiravo target first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR="$work/runtime"

times=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%3N)
    # -c: settings from the (empty) working directory, so no user settings are involved.
    line=$(cd "$work" && QV_STARTUP_PROBE=exit "$program" -c 2>/dev/null | grep '^frame-shown ' || true)
    [[ -n "$line" ]] || { echo "run $i: the frame was not shown" >&2; exit 1; }
    times+=($(( ${line#frame-shown } - start )))
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
echo "platform=$QT_QPA_PLATFORM runs=$runs min=${sorted[0]}ms median=${median}ms max=${sorted[$(( runs - 1 ))]}ms"
