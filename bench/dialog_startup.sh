#!/usr/bin/env bash
# Start-to-dialog time for folders of 1,000, 10,000 and 100,000 entries,
# timed from outside: from just before the process starts until it ends,
# which the timing program does once the dialog is shown with its rows
# painted. Beside it in the same run: `ls -l` of the folder, and under Wine
# the floor, a minimal Win32 program that shows the same rows in an unsorted
# list box with a fitted horizontal scroll bar (Wine's own start costs more
# than `ls -l`). Runs alternate, the median of RUNS (default 5) is quoted,
# and the ratio to the floor is the median of the pairwise ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-5}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" linux >/dev/null
"$root/scripts/build.sh" windows >/dev/null
export ORVIK_WINEPREFIX="$root/build/windows/wineprefix"
export WINEPREFIX="$ORVIK_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
LANG=ja_JP.UTF-8 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -p || true
display_number=$(( 90 + RANDOM % 100 ))
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
sleep 1

# Milliseconds of one whole run; the program's output goes to a file, not
# a pipe, which Wine's helper processes would hold open.
ms_of() {
  local s e
  s=$(date +%s%N)
  "$@" >"$root/build/bench-dialog-output.txt" 2>&1 </dev/null
  e=$(date +%s%N)
  echo $(( (e - s) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for entries in 1000 10000 100000; do
  folder="$root/build/bench-dialog-$entries"
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    (cd "$folder" && seq -f 'file_%06g.txt' 1 $((entries - 3)) | xargs touch)
  fi
  cp "$root/build/linux/bench/dialog_startup_timing" "$folder/timing"
  cp "$root/build/windows/bench/dialog_startup_timing.exe" "$folder/timing.exe"
  cp "$root/build/windows/bench/win32_list_floor.exe" "$folder/floor.exe"
  ls_ms=() qt_ms=() wine_ms=() floor_ms=() ratios=()
  DISPLAY=":$display_number" "$root/scripts/wine-run" "$folder/floor.exe" >/dev/null 2>&1 </dev/null
  for _ in $(seq "$runs"); do
    ls_ms+=("$(ms_of ls -l "$folder")")
    qt_ms+=("$(QT_QPA_PLATFORM=offscreen ms_of "$folder/timing")")
    w=$(DISPLAY=":$display_number" ms_of "$root/scripts/wine-run" "$folder/timing.exe")
    f=$(DISPLAY=":$display_number" ms_of "$root/scripts/wine-run" "$folder/floor.exe")
    wine_ms+=("$w") floor_ms+=("$f")
    ratios+=("$(awk -v a="$w" -v b="$f" 'BEGIN { printf "%.2f", a / b }')")
  done
  echo "== $entries entries (median of $runs runs, ms)"
  echo "   ls -l:                $(printf '%s\n' "${ls_ms[@]}" | median)"
  echo "   Linux (Qt):           $(printf '%s\n' "${qt_ms[@]}" | median)"
  echo "   Windows (Wine):       $(printf '%s\n' "${wine_ms[@]}" | median)"
  echo "   floor (Wine):         $(printf '%s\n' "${floor_ms[@]}" | median)"
  echo "   Wine / floor:         $(printf '%s\n' "${ratios[@]}" | median)"
done
