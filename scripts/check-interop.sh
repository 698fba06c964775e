#!/usr/bin/env bash
# A manual check, too heavy for every test run: thumbnails of real items (a
# JPEG, a PNG, a BMP, a text file's icon, a folder's icon) rendered by the
# Linux build are converted to PNG by LibreOffice (Debian's
# libreoffice-draw) and Inkscape, and the Linux suite checks each converted
# picture against the source picture and our own player. With a Windows
# build beside it (build/windows), the Windows build renders the icons of a
# program, a text file and a folder into the same folder, and Wine's GDI
# plays every file there; all of them are checked the same way. Needs
# build/linux (platform_qt_tests).
#   ORVIK_INTEROP_KEEP=<folder>  keeps the files there instead of a
#                                temporary folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
suite="$root/build/linux/tests/platform_qt_tests"
[ -x "$suite" ] || { echo "build the Linux suite first: scripts/build.sh linux" >&2; exit 1; }
for program in soffice inkscape; do
  command -v "$program" >/dev/null ||
    { echo "$program is missing: apt-get install --no-install-recommends libreoffice-draw inkscape" >&2; exit 1; }
done
if [ -n "${ORVIK_INTEROP_KEEP:-}" ]; then
  work=$ORVIK_INTEROP_KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
export QT_QPA_PLATFORM=offscreen
ORVIK_WRITE_INTEROP_THUMBNAILS="$work" "$suite" --gtest_filter=InteropThumbnails.WritesThumbnailsOfRealItems
windows_suite="$root/build/windows/tests/platform_win32_tests.exe"
wine_ready=
if [ -f "$windows_suite" ] && command -v xvfb-run >/dev/null; then
  wine_ready=1
  export ORVIK_WINEPREFIX="${ORVIK_WINEPREFIX:-$root/build/windows/wineprefix}"
  ORVIK_WRITE_INTEROP_THUMBNAILS="Z:$work" xvfb-run -a "$root/scripts/wine-run" "$windows_suite" \
    --gtest_filter=GdiRendersThumbnailsForOthers.WritesThumbnailsOfRealItems
fi
HOME="$work" soffice --headless --convert-to png --outdir "$work/libreoffice" "$work"/*.emf >/dev/null 2>&1
mkdir -p "$work/inkscape"
for emf in "$work"/*.emf; do
  HOME="$work" inkscape --export-type=png --export-filename="$work/inkscape/$(basename "$emf" .emf).png" "$emf" \
    >/dev/null 2>&1 || echo "inkscape failed on $(basename "$emf")"
done
if [ -n "$wine_ready" ]; then
  ORVIK_PLAY_THUMBNAILS="Z:$work" xvfb-run -a "$root/scripts/wine-run" "$windows_suite" \
    --gtest_filter=GdiPlaysOtherThumbnails.WritesWhatGdiShows
else
  echo "no Windows build: Wine's GDI is left out"
fi
for picture in "$work"/*/*.png "$work"/*/*.bmp; do
  [ -e "$picture" ] && echo "${picture#"$work"/}: $(identify -format '%wx%h' "$picture")"
done
ORVIK_CHECK_INTEROP="$work" "$suite" --gtest_filter=InteropThumbnails.OtherProgramsShowTheItemsPictures
