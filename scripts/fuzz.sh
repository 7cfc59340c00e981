#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one in turn from its seed
# corpus. Usage: scripts/fuzz.sh [MINUTES]   (per target, default 1)
#                scripts/fuzz.sh --seconds N (per target; ./test.sh uses a few seconds)
# QV_FUZZ_ONLY=REGEX runs only the targets whose names match it.
# Exits non-zero when a target finds a crash, a sanitizer report, a leak or a hang; the
# input that caused it is kept in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
if [[ "${1:-}" == "--seconds" ]]; then
  seconds=${2:?seconds missing}
elif [[ -n "${1:-}" ]]; then
  seconds=$(( $1 * 60 ))
fi

build=$root/build-fuzz
if [[ ! -f $build/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target qv_fuzz_all

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=$build/tmp
mkdir -p "$TMPDIR"

failed=()
printf '%-22s %12s %10s %8s\n' target executions exec/s seconds
for exe in "$build"/fuzz/fuzz_*; do
  [[ -x $exe ]] || continue
  name=$(basename "$exe")
  [[ -z ${QV_FUZZ_ONLY:-} || $name =~ $QV_FUZZ_ONLY ]] || continue
  seeds=$root/fuzz/corpus/${name#fuzz_}
  work=$build/corpus/$name        # grows between runs; the seeds in fuzz/ stay as they are
  findings=$build/findings/$name/
  log=$build/logs/$name.log
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  start=$(date +%s)
  # -close_fd_mask=2 silences the readers' messages; reports still reach the log.
  if "$exe" "$work" "$seeds" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$name")
  fi
  took=$(( $(date +%s) - start ))
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-22s %12s %10s %8s %s\n' "$name" "${execs:-?}" "${rate:-?}" "$took" "$status"
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzzing found problems in: ${failed[*]} (logs in $build/logs, inputs in $build/findings)" >&2
  exit 1
fi
