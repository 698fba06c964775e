#!/usr/bin/env bash
# A manual check, too heavy for every test run: LibreOffice (Debian's
# libreoffice-draw) converts the EMF files our recorder wrote to PNG, and
# each picture comes out at its own size. Needs `soffice` and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v soffice >/dev/null || { echo "soffice is missing: apt-get install libreoffice-draw" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/tests/fixtures/emf/orvik_*.emf "$work"/
HOME="$work" soffice --headless --convert-to png --outdir "$work/out" "$work"/*.emf >/dev/null 2>&1
status=0
for emf in "$work"/*.emf; do
  name=$(basename "$emf" .emf)
  png="$work/out/$name.png"
  if [ ! -s "$png" ]; then echo "$name: no PNG"; status=1; continue; fi
  # The picture sits on a white page; what is not white is the picture.
  size=$(convert "$png" -trim -format '%wx%h' info:)
  echo "$name: $size"
done
exit $status
