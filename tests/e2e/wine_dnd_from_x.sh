#!/usr/bin/env bash
# A file dragged from an X program onto orvik.exe under Wine arrives as a
# drop: the Linux build of Orvik, started from a folder whose names hold a
# kanji and blanks, drags the first row of its drop list with the mouse
# (xdotool) onto the drop list of orvik.exe, whose rows the probe then reads.
#   wine_dnd_from_x.sh <Linux orvik> <orvik.exe> <wine_dnd_probe.exe> <wine-run>
# Exits 77 (skipped) when the Linux build or xdotool is not there.
set -uo pipefail
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
linux_orvik=$(absolute "$1") windows_orvik=$(absolute "$2") probe=$(absolute "$3") wine_run=$(absolute "$4")
[ -x "$linux_orvik" ] && command -v xdotool >/dev/null || exit 77
[ -n "${DISPLAY:-}" ] || { echo "no X display"; exit 1; }

work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  tail -n 5 "$work/linux.log" "$work/windows.log"
  exit 1
}

mkdir -p "$work/linux" "$work/windows" "$work/cache"
program="$work/linux/表 orvik b"
cp "$linux_orvik" "$program"
printf 'dragged bytes' > "$work/linux/表 a b.txt"
cp "$windows_orvik" "$work/windows/orvik.exe"
for name in x.txt y.txt; do : > "$work/windows/$name"; done
windows_exe="Z:${work//\//\\}\\windows\\orvik.exe"

(cd "$work/linux" && XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb exec "$program") >"$work/linux.log" 2>&1 &
pids+=($!)
linux_pid=$!
(cd "$work/windows" && exec "$wine_run" "$work/windows/orvik.exe") >"$work/windows.log" 2>&1 &
pids+=($!)

linux_window=
for _ in $(seq 100); do
  linux_window=$(xdotool search --onlyvisible --pid "$linux_pid" --name 'test ListBox click' 2>/dev/null | head -1)
  [ -n "$linux_window" ] && break
  sleep 0.2
done
[ -n "$linux_window" ] || fail "the Linux dialog did not show"
"$wine_run" "$probe" place "$windows_exe" || fail "the Windows dialog did not show"
xdotool windowmove --sync "$linux_window" 0 0
sleep 1
read -r target_x target_y < <("$wine_run" "$probe" target "$windows_exe" | tr -d '\r')
[ -n "${target_y:-}" ] || fail "no drop list in the Windows dialog"

# The drop list lies at dialog units 240 to 357 across and from 17 down, of
# a template 359 by 201 units: the same proportions in the Qt dialog.
eval "$(xdotool getwindowgeometry --shell "$linux_window")"
row_x=$(( X + WIDTH * 298 / 359 ))
row_y=$(( Y + HEIGHT * 17 / 201 + 8 ))

xdotool mousemove "$row_x" "$row_y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
steps=25
for i in $(seq 1 $steps); do
  xdotool mousemove $(( row_x + (target_x - row_x) * i / steps )) $(( row_y + (target_y - row_y) * i / steps ))
  sleep 0.05
done
sleep 0.5
xdotool mouseup 1

rows=$("$wine_run" "$probe" rows "$windows_exe" 1 | tr -d '\r' | iconv -f CP932 -t UTF-8) || fail "orvik.exe did not get one row from the drop"
linux_folder="Z:${work//\//\\}\\linux\\"
case "$rows" in
  "${linux_folder}表 a b.txt" | "${linux_folder}表 orvik b") ;;
  *) fail "orvik.exe shows the row '$rows', not a file of $linux_folder" ;;
esac
[ "$(cat "$work/linux/表 a b.txt")" = "dragged bytes" ] || fail "the dragged file changed"
echo "dropped from X: $rows"
echo "1 passed, 0 failed"
