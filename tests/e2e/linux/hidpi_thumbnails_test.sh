#!/usr/bin/env bash
# Orvik on a screen of twice the density (QT_SCALE_FACTOR=2) under Xvfb: the
# dialog must be twice as large, and a thumbnail must be drawn from its
# metafile at the screen's pixels. The folder holds a metafile of stripes
# finer than one window pixel at the rows' size; the X server's own copy of
# the window must show them as one-pixel stripes in both owner-drawn lists,
# where a magnified window-sized picture would be an even grey.
#
# Usage: hidpi_thumbnails_test.sh <orvik program>
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display_session.sh"

make_scratch
folder="$scratch/f"
mkdir "$folder"
/usr/bin/python3 "$here/stripes_emf.py" "$folder/stripes.emf"
ln -s "$program" "$folder/orvik"
start_display 1600x1200

# Shows the dialog at a scale and saves the X server's copy of it as
# shot<scale>.ppm, its size as size<scale>.
shoot() {
  local scale=$1
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$folder/orvik" >"$scratch/orvik$scale.log" 2>&1 &
  local orvik=$!
  started_pids+=("$orvik")
  local window
  if ! window=$(dialog_window); then
    echo "FAIL: the dialog did not appear at scale $scale" >&2
    cat "$scratch/orvik$scale.log" >&2
    exit 1
  fi
  # The rows are painted after the dialog is mapped: the copy is taken once
  # two in a row agree.
  local shot="$scratch/shot$scale.ppm" _
  sleep 0.5
  import -window "$window" -depth 8 "ppm:$shot"
  for _ in $(seq 1 40); do
    sleep 0.25
    import -window "$window" -depth 8 "ppm:$shot.next"
    if cmp -s "$shot" "$shot.next"; then
      break
    fi
    mv "$shot.next" "$shot"
  done
  xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}' >"$scratch/size$scale"
  kill "$orvik"
  wait "$orvik" 2>/dev/null || true
}

shoot 1
shoot 2
read -r width1 height1 <"$scratch/size1"
read -r width2 height2 <"$scratch/size2"
failures=()
# The dialog's size is rounded once per scale, hence a pixel either way.
if (( width2 < 2 * width1 - 2 || width2 > 2 * width1 + 2 || height2 < 2 * height1 - 2 || height2 > 2 * height1 + 2 )); then
  failures+=("the dialog is ${width2}x${height2} at scale 2 and ${width1}x${height1} at scale 1")
fi

# A place counts when its stripes cover at least 12 screen rows: the
# picture is 36 window pixels high at four times the row's size.
sharp_places() { /usr/bin/python3 "$here/fine_detail.py" "$1" | awk '$3 >= 12' | wc -l; }
at_scale1=$(sharp_places "$scratch/shot1.ppm")
at_scale2=$(sharp_places "$scratch/shot2.ppm")
if [ "$at_scale2" -ne 2 ]; then
  failures+=("one-pixel stripes at scale 2 in $at_scale2 places, expected 2 (the item and the drop list):
$(/usr/bin/python3 "$here/fine_detail.py" "$scratch/shot2.ppm")")
fi
# At scale 1 the stripes are finer than a pixel: none may show.
if [ "$at_scale1" -ne 0 ]; then
  failures+=("one-pixel stripes at scale 1 in $at_scale1 places, where the picture is finer than the screen")
fi

if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAIL: %s\n' "${failures[@]}" >&2
  keep="${TMPDIR:-/tmp}/orvik-hidpi-shots"
  mkdir -p "$keep" && cp "$scratch"/shot*.ppm "$keep/" && echo "screenshots kept in $keep" >&2
  exit 1
fi
echo "dialog ${width1}x${height1} -> ${width2}x${height2}; the thumbnails show their one-pixel stripes at scale 2"
