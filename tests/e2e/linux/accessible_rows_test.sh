#!/usr/bin/env bash
# Orvik's owner-drawn rows as a screen reader meets them: the program is
# started on a folder of its own under Xvfb, with the Qt accessibility bridge
# on, inside a session bus of its own, and the rows of the two owner-drawn
# lists are read back over AT-SPI. Every row must be a list item named with
# the label that the list shows for it.
#
# Usage: accessible_rows_test.sh <orvik program>
# Exit codes: 0 passed, 1 failed, 77 skipped (the accessibility bus cannot
# start here).
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/display_session.sh"

if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "SKIP: dbus-run-session or at-spi2-core is missing, so no accessibility bus can start" >&2
  exit 77
fi

make_scratch
folder="$scratch/f"
mkdir "$folder"
printf 'notes\n' >"$folder/a.txt"
printf 'more\n' >"$folder/写真.txt"
cp "$here/../../../samples/sunrise.png" "$folder/b.png"
ln -s "$program" "$folder/orvik"
start_display 1024x768

# The program and the reader share the session bus; the reader's exit code
# is the session's.
set +e
timeout 90 dbus-run-session -- bash -c '
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$2/orvik.log" 2>&1 &
  orvik=$!
  timeout 60 /usr/bin/python3 "$3" 3 45 >"$2/rows.tsv"
  status=$?
  kill "$orvik" 2>/dev/null
  wait "$orvik" 2>/dev/null
  exit "$status"
' session "$folder/orvik" "$scratch" "$here/list_rows_atspi.py" 2>"$scratch/session.log"
status=$?
set -e
if [ "$status" -eq 77 ]; then
  echo "SKIP: the AT-SPI bus did not start:" >&2
  cat "$scratch/session.log" >&2
  exit 77
fi
if [ "$status" -ne 0 ]; then
  echo "FAIL: the rows could not be read over AT-SPI (exit $status)" >&2
  cat "$scratch/session.log" "$scratch/orvik.log" >&2
  exit 1
fi

/usr/bin/python3 - "$scratch/rows.tsv" "$folder" <<'PY'
import os
import sys

rows_file, folder = sys.argv[1], sys.argv[2]
lists = {}
for line in open(rows_file, encoding="utf-8"):
    number, index, role, name = line.rstrip("\n").split("\t", 3)
    lists.setdefault(int(number), []).append((role, name))

entries = sorted(os.listdir(folder))
failures = []
# Lists 1001 and 1002 are the second and third of the dialog.
item_rows, drop_rows = lists.get(1, []), lists.get(2, [])
for title, rows in (("item list", item_rows), ("drop list", drop_rows)):
    roles = sorted({role for role, _ in rows})
    if roles != ["list item"]:
        failures.append(f"{title}: roles {roles}, expected only 'list item'")
    if len(rows) != len(entries):
        failures.append(f"{title}: {len(rows)} rows for {len(entries)} entries")
# The item list's pass renders every thumbnail, so its rows are labelled
# with the file names; the drop list then finds them rendered and keeps the
# filling pass's labels, the whole paths (all shorter than 30 bytes here),
# in the same order.
item_names = [name for _, name in item_rows]
if sorted(item_names) != entries:
    failures.append(f"item list names {sorted(item_names)}, expected {entries}")
expected_drop = [os.path.join(folder, name) for name in item_names]
drop_names = [name for _, name in drop_rows]
if drop_names != expected_drop:
    failures.append(f"drop list names {drop_names}, expected {expected_drop}")
if failures:
    print("FAIL:", *failures, sep="\n  ", file=sys.stderr)
    sys.exit(1)
print(f"the {len(item_rows) + len(drop_rows)} owner-drawn rows are list items named with their labels")
PY
