#!/usr/bin/env bash
# Installs what is missing, builds everything into build/, runs every fuzz target briefly
# (QV_TEST_FUZZ=0 skips it), the readers', writers' and model's tests built with the address and
# undefined-behaviour sanitizers (QV_TEST_SANITIZE=1: the whole suite so built; 0: none), and
# finally the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The extra runs come first so that the output ends with the main suite's CTest summary.
if [[ "${QV_TEST_FUZZ:-1}" != 0 ]]; then
  scripts/fuzz.sh --seconds "${QV_FUZZ_SECONDS:-5}"
fi
case "${QV_TEST_SANITIZE:-core}" in
  0) ;;
  1) scripts/sanitize.sh ;;
  *) scripts/sanitize.sh --core ;;
esac
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
