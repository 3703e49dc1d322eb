#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests: tools/test.sh [--sanitize]
# --sanitize also builds with ASan+UBSan in build-asan/ and runs the tests there.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$here/tools/build.sh" build
ctest --test-dir "$here/build" --output-on-failure -j"$(nproc)"
if [ "${1:-}" = "--sanitize" ]; then
  "$here/tools/build.sh" build-asan -DTW_SANITIZE=ON
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$here/build-asan" --output-on-failure -j"$(nproc)"
fi
