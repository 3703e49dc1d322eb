#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor: tools/run.sh [FILE]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
"$here/tools/build.sh" build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): the editor needs a desktop session." >&2
  exit 1
fi
file=()
[ $# -gt 0 ] && file=("$(realpath -m "$1")")
exec "$here/build/tagwrighter" "${file[@]}"
