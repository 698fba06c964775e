#!/usr/bin/env bash
# Runs the benchmarks with their references measured in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" linux
folder="$root/build/bench-folder-100000"
if [ ! -d "$folder" ] || [ "$(ls -f "$folder" | wc -l)" -ne 100002 ]; then
  rm -rf "$folder"; mkdir -p "$folder"
  (cd "$folder" && seq -f 'entry_%06g.txt' 1 99000 | xargs touch && seq -f 'folder_%06g' 1 1000 | xargs mkdir)
fi
"$root/build/linux/bench/path_strings_bench"
"$root/build/linux/bench/label_elision_bench"
"$root/build/linux/bench/uri_list_bench"
echo "== ls -f on the same folder (5 runs, ms each)"
for _ in 1 2 3 4 5; do
  start=$(date +%s%N); ls -f "$folder" >/dev/null; end=$(date +%s%N)
  echo "ls -f: $(( (end - start) / 1000000 )) ms"
done
ORVIK_BENCH_FOLDER="$folder" "$root/build/linux/bench/enumerate_folder_bench"
QT_QPA_PLATFORM=offscreen "$root/build/linux/bench/emf_row_paint_bench"
echo "== thumbnail making (libvips-tools gives vipsthumbnail; install it for this run only)"
"$root/build/linux/bench/thumbnail_render_bench"
for mode in ours qt; do
  "$root/build/linux/bench/thumbnail_render_bench" --peak "$mode" "${TMPDIR:-/tmp}/orvik-bench-thumbnails/photo.jpg"
done
QT_QPA_PLATFORM=offscreen "$root/build/linux/bench/drop_answer_timing"
