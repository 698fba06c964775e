# Sourced by the end-to-end tests: a private X display, Orvik started on it
# from a folder of the test's own, and the clean-up of both. Every wait is
# bounded, so a program that never shows its dialog fails the test instead
# of hanging it.

dialog_title="test ListBox click"
started_pids=()

stop_started() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  started_pids=()
}

# A scratch folder with a private home in it, so that nothing the program
# or the accessibility bus saves reaches the user's own. Its path is kept
# short: labels of up to 30 bytes are shown whole.
make_scratch() {
  scratch=$(mktemp -d /tmp/oeXXXXXX)
  mkdir -p "$scratch/h" "$scratch/r"
  chmod 700 "$scratch/r"
  export HOME="$scratch/h" XDG_RUNTIME_DIR="$scratch/r"
  unset XDG_CACHE_HOME XDG_CONFIG_HOME
  trap 'stop_started; rm -rf "$scratch"' EXIT
}

# Starts Xvfb on a free display number of its own choosing.
start_display() {
  local size=$1 number_file="$scratch/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" 2>"$scratch/xvfb.log" &
  started_pids+=($!)
  local _
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$number_file" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$number_file")"
}

# The id of the dialog's window, once it is shown; empty after 15 s.
dialog_window() {
  local _ window
  for _ in $(seq 1 150); do
    window=$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$dialog_title\"" 'index($0, title) {print $1; exit}')
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
