#!/usr/bin/env bash
# The one list of Debian packages the editor needs to build, test and run.
# Asks apt only for what is missing (nothing at all when everything is installed); uses sudo
# when not root; waits while another package manager holds apt's lock.
#   tools/deps.sh            install what is missing
#   tools/deps.sh --check    only say whether anything is missing (exit 1 if so)
set -euo pipefail

# Real package names only: a virtual name (one that only other packages provide) is never
# "installed" itself, so dpkg would report it missing on every run.
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libqscintilla2-qt6-dev qt6-webengine-dev libjpeg-dev libbenchmark-dev libx11-dev
  fonts-dejavu-core xvfb xauth poppler-utils xdotool x11-utils python3
  desktop-file-utils gtk-update-icon-cache openbox adwaita-qt6
  libgumbo-dev libtidy-dev libhunspell-dev hunspell-ru hunspell-en-us
)

# One dpkg query for the whole list; names dpkg has never heard of are simply absent.
installed="$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)"
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p installed" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps.sh: all ${#packages[@]} Debian packages are installed."
  exit 0
fi
# --check: only report (the test suite checks that every listed name is a real package).
if [ "${1:-}" = "--check" ]; then
  echo "deps.sh: not installed: ${missing[*]}" >&2
  exit 1
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "deps.sh: missing packages (${missing[*]}); run this as root or install sudo." >&2
    exit 1
  }
  sudo_cmd=(sudo)
fi

# Runs apt-get, waiting up to ten minutes while another apt or dpkg (an unattended upgrade, a
# software centre) holds the lock, instead of failing at once.
apt_get() {
  local out status tries=0
  while :; do
    set +e
    out="$(DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>&1)"
    status=$?
    set -e
    if [ $status -eq 0 ]; then
      return 0
    fi
    if grep -qE "Could not get lock|Unable to lock|Unable to acquire" <<<"$out" && [ $tries -lt 120 ]; then
      [ $tries -eq 0 ] && echo "deps.sh: another package manager is running; waiting for it..."
      tries=$((tries + 1))
      sleep 5
      continue
    fi
    echo "$out" >&2
    return $status
  done
}

echo "deps.sh: missing Debian packages: ${missing[*]}"
echo "deps.sh: updating the package lists (apt-get update)..."
apt_get update -qq
echo "deps.sh: installing ${#missing[@]} package(s) (apt-get install)..."
apt_get install -y -qq --no-install-recommends "${missing[@]}"
echo "deps.sh: done."
