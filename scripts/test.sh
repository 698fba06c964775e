#!/usr/bin/env bash
# Builds everything and runs every suite: the fuzz targets (short, bounded
# runs under AddressSanitizer and UndefinedBehaviorSanitizer), the Linux
# suite and the Windows suite under Wine. Exits non-zero if any fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" || exit 1
for build in linux windows fuzz; do
  echo "== building $build"
  "$root/scripts/build.sh" "$build" || exit 1
done

# One Wine prefix per run, created before any test so that no test pays for
# it, and one wineserver kept alive across the suite.
export ORVIK_WINEPREFIX="$root/build/windows/wineprefix"
export WINEPREFIX="$ORVIK_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
LANG=ja_JP.UTF-8 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
# The virtual display has no window manager; unmanaged windows spare every
# dialog Wine's wait for one to let go of the window.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# Wine's default registry does not map .exe to exefile, so its shell gives
# every program the generic document icon instead of the program's own.
/usr/lib/wine/wine64 reg add 'HKCR\.exe' /ve /d exefile /f >/dev/null 2>&1
wineserver -p
trap 'wineserver -k 2>/dev/null' EXIT

status=0
echo "== fuzz targets"
(cd "$root/build/fuzz" && ctest --output-on-failure) || status=1
echo "== Linux suite"
(cd "$root/build/linux" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") || status=1
echo "== Windows suite (Wine)"
(cd "$root/build/windows" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs") || status=1
exit $status
