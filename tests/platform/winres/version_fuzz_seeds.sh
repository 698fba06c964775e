#!/bin/sh
# Gathers the seeds of version_fuzz into $1: real program files of both
# kinds, stripped to their headers' reach (debug sections dropped), and the
# bare version block of Orvik's resources. A seed that is missing here (a
# build not made yet) is left out.
set -u
out=$1
root=$2
mkdir -p "$out"
exe=$root/build/windows/orvik.exe
[ -f "$exe" ] && x86_64-w64-mingw32-strip -o "$out/orvik.exe" "$exe"
elf=$root/build/linux/orvik
[ -f "$elf" ] && strip -o "$out/orvik.elf" "$elf"
wine_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
for dll in lz32.dll version.dll; do
  [ -f "$wine_dlls/$dll" ] && cp "$wine_dlls/$dll" "$out/"
done
res=$(ls "$root"/build/*/res/orvik.res 2>/dev/null | head -n 1)
[ -n "$res" ] && cp "$res" "$out/orvik.res"
exit 0
