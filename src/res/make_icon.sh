#!/usr/bin/env bash
# Draws Orvik's application icon (three list rows with thumbnails on a
# rounded tile) at the usual sizes and packs them into orvik.ico. Run by
# hand when the design changes; the result is committed.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#2f6fb5' -draw 'roundrectangle 8,8 248,248 36,36' \
  -fill '#ffffff' -draw 'roundrectangle 36,40 220,92 10,10' \
  -fill '#ffffff' -draw 'roundrectangle 36,102 220,154 10,10' \
  -fill '#ffffff' -draw 'roundrectangle 36,164 220,216 10,10' \
  -fill '#f2a33a' -draw 'rectangle 46,48 82,84' \
  -fill '#5bb36a' -draw 'rectangle 46,110 82,146' \
  -fill '#d9534f' -draw 'rectangle 46,172 82,208' \
  -fill '#8aa4c2' -draw 'rectangle 96,60 200,72' -draw 'rectangle 96,122 180,134' -draw 'rectangle 96,184 190,196' \
  "$work/icon-256.png"
for size in 16 24 32 48 64; do
  convert "$work/icon-256.png" -filter Box -resize ${size}x${size} "$work/icon-$size.png"
done
convert "$work"/icon-16.png "$work"/icon-24.png "$work"/icon-32.png "$work"/icon-48.png "$work"/icon-64.png \
  "$work"/icon-256.png -depth 8 orvik.ico
