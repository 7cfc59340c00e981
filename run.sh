#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the editor with the given files
# (or with the bundled sample alignment when none is given).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [[ $# -eq 0 && -f build/bin/samples/globins.msf ]]; then
  set -- "$PWD/build/bin/samples/globins.msf"
fi
exec build/bin/quiravo "$@"
