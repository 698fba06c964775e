#!/usr/bin/env bash
# Start-to-dialog time for folders of 1,000, 10,000 and 100,000 entries on
# both builds, each beside `ls -f` of the same folder in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" linux >/dev/null
"$root/scripts/build.sh" windows >/dev/null
export ORVIK_WINEPREFIX="$root/build/windows/wineprefix"
export WINEPREFIX="$ORVIK_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -p || true
display_number=$(( 90 + RANDOM % 100 ))
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
sleep 1

ms_of() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }

for entries in 1000 10000 100000; do
  folder="$root/build/bench-dialog-$entries"
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    (cd "$folder" && seq -f 'file_%06g.txt' 1 $((entries - 2)) | xargs touch)
  fi
  cp "$root/build/linux/bench/dialog_startup_timing" "$folder/timing"
  cp "$root/build/windows/bench/dialog_startup_timing.exe" "$folder/timing.exe"
  echo "== $entries entries: ls -f $(ms_of ls -f "$folder") ms"
  echo "   Linux (Qt):    $(QT_QPA_PLATFORM=offscreen "$folder/timing" 2>/dev/null)"
  echo "   Windows (Wine): $(DISPLAY=":$display_number" "$root/scripts/wine-run" "$folder/timing.exe" 2>/dev/null | tr -d '\r')"
done
