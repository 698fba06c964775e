#!/usr/bin/env bash
# Runs the Windows suite (build/windows) under Wine, inside the virtual
# display that the caller started. The Wine prefix is created here, once per
# run and before any test, so that no test pays for it; it is booted on the
# same display the tests use, since the desktop process that Wine starts at
# boot serves every later window. One wineserver is kept alive across the
# suite.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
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
# A suite that hangs fails after ten minutes instead of holding the run.
cd "$root/build/windows" && ctest --output-on-failure --timeout 600 -j "$jobs"
