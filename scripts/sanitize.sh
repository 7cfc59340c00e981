#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs tests.
# Usage: scripts/sanitize.sh [ctest arguments]   the whole program and test suite (about an
#                                                 hour on two cores; e.g. -R reliability)
#        scripts/sanitize.sh --core                the readers, writers and document model with
#                                                 their tests only (minutes; ./test.sh runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
  -DQV_BUILD_BENCH=OFF >/dev/null
# Leak reports name memory that Qt, fontconfig and the dynamic loader keep until exit;
# they are left out so that a report is always a finding in our code.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

if [[ "${1:-}" == "--core" ]]; then
  # The code that reads outside input and holds the user's data: every change to it is
  # checked in CI. The test programs run directly, as only they are built.
  core=(filters_read_formats filters_read_entries filters_read_primitives filters_read_interop
        filters_read_odd_files filters_write_tests filters_write_interop_tests model_tests
        filters_read_phylip_nexus filters_write_phylip_nexus)
  cmake --build "$build" -j"$(nproc)" --target "${core[@]}"
  failed=()
  for t in "${core[@]}"; do
    exe=$(find "$build" -type f -name "$t" -perm -u+x | head -1)
    if ! "$exe" --gtest_brief=1 >"$build/$t.log" 2>&1; then
      failed+=("$t")
      tail -40 "$build/$t.log"
    fi
  done
  if [[ ${#failed[@]} -gt 0 ]]; then
    echo "sanitizer run failed in: ${failed[*]} (logs in $build/)" >&2
    exit 1
  fi
  echo "sanitizer run of the readers, writers and model: ${#core[@]} test programs clean"
  exit 0
fi

cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 1200 "$@"
