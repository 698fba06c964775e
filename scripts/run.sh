#!/usr/bin/env bash
# Builds the Linux program (only the program, not the tests) and starts it
# from a demo folder: the samples and a link to the program, since Orvik
# lists the folder its program file is in. With a display (DISPLAY set) the
# real window opens. Without one, the program runs under Xvfb, a screenshot
# of the dialog is saved as a PNG, its path is printed and the program is
# closed. Either way the program's standard output and error go to a log
# file, whose name is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/linux" -G "Unix Makefiles" >/dev/null
cmake --build "$root/build/linux" -j "$(nproc)" --target orvik -- --no-print-directory

demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp -R "$root/samples/." "$demo/"
rm -f "$demo/README.md"
ln -s "$root/build/linux/orvik" "$demo/orvik"

log="$root/build/orvik-run.log"
echo "Orvik's output goes to $log"
if [ -n "${DISPLAY:-}" ]; then
  exec "$demo/orvik" "$@" >"$log" 2>&1
fi

shot="$root/build/orvik-screenshot.png"
display_number=$(( 90 + RANDOM % 100 ))
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display_number"
"$demo/orvik" "$@" >"$log" 2>&1 &
program=$!
trap 'kill "$program" "$xvfb" 2>/dev/null; wait 2>/dev/null || true' EXIT

# Wait for the dialog's window, then for its first paint.
for _ in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"test ListBox click"' && break
  sleep 0.1
done
sleep 1
window=$(xwininfo -root -tree | awk '/"test ListBox click"/ {print $1; exit}')
if [ -z "$window" ]; then
  echo "Orvik's dialog did not appear" >&2
  exit 1
fi
import -window "$window" "$shot"
echo "Orvik ran without a display; its dialog is in $shot"
