#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests or benchmarks) and starts it:
#   tools/run.sh [FILE]...
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"

say() { echo "run.sh: $*"; }

say "checking the Debian packages (tools/deps.sh)..."
"$here/tools/deps.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  say "configuring $build (first run only)..."
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs="$(nproc)"
say "building the program in $build with $jobs jobs (the first build takes a few minutes)..."
# Only the program and its files; tools/test.sh builds the tests and benchmarks.
cmake --build "$build" --target tagwrighter program_data -j"$jobs" ||
  { echo "run.sh: the build failed (messages above)" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty): the editor needs a" \
    "desktop session." >&2
  exit 1
fi
# Every file named, each after the first in a copy of the program of its own.
file=()
for f in "$@"; do file+=("$(realpath -m "$f")"); done
say "starting $build/tagwrighter ${file[*]:-}"
exec "$build/tagwrighter" "${file[@]}"
