#!/usr/bin/env bash
# cmake --install into a throw-away prefix: the tree is complete, the menu entry is valid, the
# installed program starts (its window is mapped, under a private Xvfb when there is one), and a
# second install keeps the user's own Setting.ini. A rebuild keeps build/Setting.ini too.
#   test_install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/lib/tagwrighter"
for f in bin/tagwrighter lib/tagwrighter/tagwrighter lib/tagwrighter/libStrings.so \
         lib/tagwrighter/libtw_webpreview.so lib/tagwrighter/libtw_livepreview.so \
         lib/tagwrighter/Setting.ini lib/tagwrighter/Scripts/Baze.dat \
         share/applications/tagwrighter.desktop \
         share/icons/hicolor/scalable/apps/tagwrighter.svg \
         share/icons/hicolor/48x48/apps/tagwrighter.png \
         share/icons/hicolor/256x256/apps/tagwrighter.png; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for d in Archive Help Scripts Setting Setting/CreateCSS; do
  [ -d "$program/$d" ] || fail "missing folder $d"
done
[ "$(readlink -f "$prefix/bin/tagwrighter")" = "$(readlink -f "$program/tagwrighter")" ] ||
  fail "bin/tagwrighter does not lead to the program folder"
grep -q '^\[HTMLSYNTAX\]' "$program/Setting.ini" || fail "Setting.ini lacks the colours"
# The menu entry runs the installed command by its absolute path: ~/.local/bin is not on PATH
# until the next login.
entry="$prefix/share/applications/tagwrighter.desktop"
exec_line="$(grep '^Exec=' "$entry")"
[ "$exec_line" = "Exec=$prefix/bin/tagwrighter %f" ] || fail "menu entry runs '$exec_line'"
# The caches are refreshed when their tools exist, so "Open with" offers the program at once.
if command -v update-desktop-database >/dev/null; then
  grep -q '^text/html=.*tagwrighter.desktop' "$prefix/share/applications/mimeinfo.cache" ||
    fail "the desktop database was not refreshed"
fi
if command -v gtk-update-icon-cache >/dev/null; then
  [ -s "$prefix/share/icons/hicolor/icon-theme.cache" ] || fail "the icon cache was not refreshed"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tagwrighter.desktop" ||
    fail "desktop entry not valid"
fi

# The installed program starts: no splash or tips wait, nothing asked at start.
printf '[MAIN]\r\nLogoOnLoad=0\r\nSovetyOnLoad=0\r\n' >> "$program/Setting.ini"
log="$prefix/run.log"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # A private server; Xvfb picks a free display number and writes it to fd 3.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 -noreset 3>"$prefix/display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$prefix/display" ] && break
    sleep 0.1
  done
  display=":$(tr -d '[:space:]' <"$prefix/display")"
  [ "$display" != ":" ] || fail "Xvfb did not start"
  env -u QT_QPA_PLATFORM DISPLAY="$display" "$prefix/bin/tagwrighter" >"$log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 100); do
    if DISPLAY="$display" xdotool search --onlyvisible --name "Tagwrighter v" >/dev/null 2>&1; then
      echo "installed program mapped its window"
      started=1
      break
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "program ended at start: $(cat "$log")"
    sleep 0.2
  done
  [ "${started:-0}" = 1 ] || fail "no window within 20 s: $(cat "$log")"
else
  QT_QPA_PLATFORM=offscreen "$prefix/bin/tagwrighter" >"$log" 2>&1 &
  app_pid=$!
  sleep 3
  kill -0 "$app_pid" 2>/dev/null || fail "program ended at start: $(cat "$log")"
  echo "installed program running (offscreen)"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# A second install adds what is missing and keeps what the user has.
echo "MyOwn=1" >> "$program/Setting.ini"
printf 'mine\r\n' > "$program/Scripts/Baze.dat"
rm -rf "$program/Archive"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -q '^MyOwn=1' "$program/Setting.ini" || fail "install replaced the user's Setting.ini"
grep -q '^mine' "$program/Scripts/Baze.dat" || fail "install replaced the user's scripts"
[ -d "$program/Archive" ] || fail "install did not lay the missing Archive folder"

# A rebuild lays the program's files the same way: the build folder's Setting.ini stays.
settings="$build/Setting.ini"
backup="$prefix/Setting.ini.build"
had_settings=0
[ -f "$settings" ] && cp -p "$settings" "$backup" && had_settings=1
printf '[MAIN]\r\nBuildMarker=1\r\n' >> "$settings"
cmake --build "$build" --target program_data >/dev/null
kept=0
grep -q '^BuildMarker=1' "$settings" && kept=1
if [ $had_settings = 1 ]; then cp -p "$backup" "$settings"; else rm -f "$settings"; fi
[ $kept = 1 ] || fail "a rebuild replaced build/Setting.ini"
