# Shared by the drag-and-drop checks: a private X display, running copies
# of Orvik and a file manager on it, and the mouse and screen as a user has
# them. Sourced; every wait is bounded and everything started here is ended
# by its own process id when the check ends.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/display_session.sh"

# Logs and the screen are kept (in ORVIK_E2E_SHOTS, else /tmp) when a
# check fails.
fail() {
  echo "FAIL: $*" >&2
  local keep=${ORVIK_E2E_SHOTS:-/tmp}/dnd_failure_$$
  mkdir -p "$keep"
  cp "$work"/*.log "$keep"/ 2>/dev/null || true
  if [ -n "${DISPLAY:-}" ]; then import -window root "$keep/screen.png" 2>/dev/null || true; fi
  echo "screen and logs kept in $keep" >&2
  exit 1
}

# Runs a command until it succeeds, for at most $1 tenths of a second.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A scratch folder with a private home and an X display of its own; the
# programs started on it end with the check, even when it is stopped.
start_desktop() {
  make_scratch
  trap 'exit 143' TERM INT
  work=$scratch
  export XDG_CONFIG_HOME=$HOME/.config
  mkdir -p "$XDG_CONFIG_HOME"
  start_display 1280x1024 || fail "Xvfb did not start"
  unset QT_QPA_PLATFORM
  within 50 xdpyinfo || fail "the display does not answer"
}

# The top-level window of process $1 named $2 (a pattern).
window_of() {
  local pid=$1 name=$2 window
  for window in $(xdotool search --name "$name" 2>/dev/null); do
    if [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$pid" ]; then
      echo "$window"
      return 0
    fi
  done
  return 1
}

# Starts Orvik from a link in folder $1 (so it lists that folder), places
# its dialog at $2,$3 and sets ORVIK_WINDOW.
start_orvik() {
  local folder=$1 x=$2 y=$3
  ln -s "$ORVIK" "$folder/orvik"
  "$folder/orvik" >"$work/orvik_$x.log" 2>&1 &
  started_pids+=($!)
  local pid=$!
  within 150 window_of "$pid" "test ListBox click" || fail "Orvik in $folder shows no dialog"
  ORVIK_WINDOW=$(window_of "$pid" "test ListBox click")
  xdotool windowmove "$ORVIK_WINDOW" "$x" "$y"
  within 30 test "$(window_origin "$ORVIK_WINDOW")" = "$x $y" || fail "the dialog did not move"
}

window_origin() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}END{print x, y}'; }
window_size() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print w, h}'; }

# The inside of list 1002 of the dialog in window $1 as "left top right
# bottom" on the screen: the template puts it at 240,17 of a dialog 359
# units wide, and it reaches the dialog's right and bottom edges.
drop_list_area() {
  local x y w h
  read -r x y < <(window_origin "$1")
  read -r w h < <(window_size "$1")
  echo $((x + w * 240 / 359 + 4)) $((y + h * 17 / 201 + 3)) $((x + w - 6)) $((y + h - 6))
}

# The screen lines on which list 1002 of window $1 shows a row, as the
# centre of each band of lines that hold anything but the background:
# a screenshot read as one column of average brightness.
row_centres() {
  local left top right bottom
  read -r left top right bottom < <(drop_list_area "$1")
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop $((right - left))x$((bottom - top))+$left+$top +repage -colorspace gray \
    -threshold 90% -scale 1x$((bottom - top))! -depth 8 txt:- |
    awk -v top="$top" -F'[,:() ]+' '
      NR > 1 { line = $2; grey = $4; inked = grey < 255 }
      NR > 1 && inked && start < 0 { start = line }
      NR > 1 && !inked && start >= 0 { print top + int((start + line - 1) / 2); start = -1 }
      BEGIN { start = -1 }'
}

# Clicks screen point $1,$2 once, away from any earlier click in time, so
# that it is not taken for part of a double click.
click_at() {
  sleep 0.6
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
}

# The text of the path field of the dialog in window $1, read as a user
# would: selected with a triple click, which puts it into the X selection.
# Callers compare what they read with texts that differ from one read to
# the next, so a selection that was not taken over shows as a mismatch.
path_field_text() {
  local x y w h
  read -r x y < <(window_origin "$1")
  read -r w h < <(window_size "$1")
  sleep 0.6
  xdotool mousemove $((x + w * 200 / 359)) $((y + h * 7 / 201)) click --repeat 3 --delay 60 1
  sleep 0.3
  timeout 5 xclip -o -selection primary 2>/dev/null || true
}

# The paths of the rows that list 1002 of window $1 shows, one a line: the
# rows are found on the screen and each is clicked in turn.
shown_paths() {
  local left top right bottom centre
  read -r left top right bottom < <(drop_list_area "$1")
  for centre in $(row_centres "$1"); do
    click_at $(((left + right) / 2)) "$centre"
    path_field_text "$1"
    echo
  done
}

# Presses at $1,$2 and moves to $3,$4 in steps, as a hand would, then lets go.
drag_mouse() {
  local x0=$1 y0=$2 x1=$3 y1=$4 step
  sleep 0.6
  xdotool mousemove "$x0" "$y0" mousedown 1
  sleep 0.2
  for step in 1 2 3 4 6 8 10 12 14 16 18 19 20; do
    xdotool mousemove $((x0 + (x1 - x0) * step / 20)) $((y0 + (y1 - y0) * step / 20))
    sleep 0.08
  done
  sleep 0.4
  xdotool mouseup 1
  sleep 0.5
}

# Waits until list 1002 of window $1 shows $2 rows.
wait_for_rows() {
  local window=$1 count=$2
  within 100 test "$(row_centres "$window" | wc -l)" -eq "$count" ||
    fail "list 1002 shows $(row_centres "$window" | wc -l) rows, not $count"
}
