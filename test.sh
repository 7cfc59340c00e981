#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite,
# then runs every fuzz target briefly (QV_TEST_FUZZ=0 skips it) and, with QV_TEST_SANITIZE=1,
# the whole suite again built with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
if [[ "${QV_TEST_FUZZ:-1}" != 0 ]]; then
  scripts/fuzz.sh --seconds "${QV_FUZZ_SECONDS:-5}"
fi
if [[ "${QV_TEST_SANITIZE:-0}" == 1 ]]; then
  scripts/sanitize.sh
fi
