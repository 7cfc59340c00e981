#!/usr/bin/env bash
# Builds the whole program and test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test. Extra arguments go to ctest (e.g. -R reliability).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
  -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
# Leak reports name memory that Qt, fontconfig and the dynamic loader keep until exit;
# they are left out so that a report is always a finding in our code.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 1200 "$@"
