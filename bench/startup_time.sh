#!/usr/bin/env bash
# Wall time from launch until the main window is mapped, on a private Xvfb, in milliseconds,
# one line per run (take the median: the machine is shared).
#   bench/startup_time.sh build 21 | sort -n | sed -n 11p
set -eu
dir=$1
runs=${2:-10}
exec 3< <(Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1280x1024x24 2>/dev/null & echo "pid $!")
read -r _ xpid <&3
read -r number <&3
export DISPLAY=:$number
work=$(mktemp -d)
cp -r "$dir"/tagwrighter "$dir"/libStrings.so "$dir"/Setting "$dir"/Scripts "$work"/
printf '[MAIN]\r\nLogoOnLoad=0\r\nSovetyOnLoad=0\r\nOpenFile=0\r\n' >"$work/Setting.ini"
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$work/tagwrighter" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name "Tagwrighter" >/dev/null 2>&1; do
    sleep 0.005
  done
  echo $((($(date +%s%N) - start) / 1000000))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
kill "$xpid"
rm -rf "$work"
