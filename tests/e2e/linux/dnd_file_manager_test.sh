#!/usr/bin/env bash
# Orvik and a real file manager (PCManFM, GTK) on one X display, both ways:
# files selected in the file manager and dragged onto list 1002 become
# exactly its rows; a row of Orvik dragged into a folder of the file manager
# is copied there, and the file it came from stays.
#   dnd_file_manager_test.sh ORVIK_PROGRAM
ORVIK=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# A session bus of the check's own, so that Orvik's rows can also be read
# the way a screen reader reads them.
if [ -z "${ORVIK_DND_SESSION:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- env ORVIK_DND_SESSION=1 bash "$0" "$@"
fi
source "$here/dnd_desktop.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_desktop
files=$work/files
into=$work/into
mine=$work/mine
mkdir -p "$files" "$into" "$mine" "$XDG_CONFIG_HOME/pcmanfm/default"
printf 'one\n' >"$files/f1.txt"
printf 'two words\n' >"$files/f 2.txt"
printf 'kanji\n' >"$files/表.txt"
printf 'mine, first\n' >"$mine/o1.txt"
printf 'mine, with a space\n' >"$mine/o 2.txt"
# A plain list of names, so that selected files show as rows.
printf '[ui]\nview_mode=list\nside_pane_mode=hidden\nalways_show_tabs=0\n' \
  >"$XDG_CONFIG_HOME/pcmanfm/default/pcmanfm.conf"

start_orvik "$mine" 640 0
orvik_window=$ORVIK_WINDOW
read -r o_left o_top o_right o_bottom < <(drop_list_area "$orvik_window")

pcmanfm "$files" >"$work/pcmanfm.log" 2>&1 &
started_pids+=($!)
manager_pid=$!
within 150 window_of "$manager_pid" '^files$' || fail "the file manager shows no window"
manager=$(window_of "$manager_pid" '^files$')
xdotool windowmove "$manager" 0 340
within 30 test "$(window_origin "$manager")" = "0 340" || fail "the file manager did not move"
read -r m_width m_height < <(window_size "$manager")
sleep 1

# Selects every file the file manager shows and sets press_y to a screen
# line of the first selected row: the rows that change colour.
select_all_files() {
  xdotool windowfocus "$manager"
  click_at 400 $((340 + m_height - 120))
  import -window root "$work/unselected.png"
  xdotool key ctrl+a
  sleep 0.5
  import -window root "$work/selected.png"
  local band band_top
  band=$(convert "$work/unselected.png" "$work/selected.png" -compose difference -composite \
    -crop 1x$((m_height - 60))+320+340 +repage -threshold 0 -format '%@' info: 2>/dev/null)
  band_top=$(echo "$band" | sed -E 's/^[0-9]+x[0-9]+\+[0-9]+\+([0-9]+)$/\1/')
  [[ "$band_top" =~ ^[0-9]+$ ]] || fail "no selected files seen in the file manager ($band)"
  press_y=$((340 + band_top + 8))
}

select_all_files
drag_mouse 320 "$press_y" $(((o_left + o_right) / 2)) $(((o_top + o_bottom) / 2))
wait_for_rows "$orvik_window" 3
shown=$(shown_paths "$orvik_window" | sort)
expected=$(printf '%s\n' "$files/f1.txt" "$files/f 2.txt" "$files/表.txt" | sort)
[ "$shown" = "$expected" ] || fail "Orvik shows rows '$shown', the drag held '$expected'"
for name in f1.txt "f 2.txt" 表.txt; do [ -f "$files/$name" ] || fail "$name left its folder"; done
cmp -s "$files/f 2.txt" <(printf 'two words\n') || fail "f 2.txt changed"
# Over AT-SPI the rows of list 1002 (the dialog's third list) are named
# with their labels, the files' names once the deferred pass has run.
set +e
timeout 60 /usr/bin/python3 "$here/list_rows_atspi.py" 3 30 >"$work/rows.tsv" 2>"$work/atspi.log"
status=$?
set -e
if [ "$status" -eq 0 ]; then
  named=$(awk -F'\t' '$1 == 2 && $3 == "list item" { print $4 }' "$work/rows.tsv" | sort)
  [ "$named" = "$(printf '%s\n' f1.txt "f 2.txt" 表.txt | sort)" ] ||
    fail "over AT-SPI list 1002 holds '$named'"
  echo "the rows read over AT-SPI are the dropped files"
else
  echo "note: the rows could not be read over AT-SPI here (exit $status), only from the screen" >&2
fi
echo "files dragged from the file manager became Orvik's rows"

# Orvik lists its own folder again once it is restarted; here its rows are
# the dropped files, so drag those out into another folder.
pcmanfm "$into" >>"$work/pcmanfm.log" 2>&1
within 100 window_of "$manager_pid" '^into$' || fail "the file manager did not open the target folder"
sleep 1
mapfile -t rows < <(row_centres "$orvik_window")
copied=0
for centre in "${rows[@]}"; do
  click_at $(((o_left + o_right) / 2)) "$centre"
  path=$(path_field_text "$orvik_window")
  case "$path" in "$files"/*) ;; *) fail "the row to drag out shows '$path'" ;; esac
  name=${path##*/}
  drag_mouse $(((o_left + o_right) / 2)) "$centre" 400 $((340 + m_height - 150))
  within 100 test -f "$into/$name" || fail "$name was not copied into the file manager's folder"
  cmp -s "$into/$name" "$path" || fail "the copy of $name differs from its source"
  [ -f "$path" ] || fail "$path is gone: the drag moved it"
  copied=$((copied + 1))
done
[ "$copied" -eq 3 ] || fail "copied $copied files, not 3"
copies=$(ls "$into" | sort)
[ "$copies" = "$(printf '%s\n' f1.txt "f 2.txt" 表.txt | sort)" ] || fail "the folder holds '$copies'"
echo "Orvik's rows dragged into the file manager were copied there"

# What else a file manager hands over: a folder, a link to nothing, a FIFO.
odd=$work/odd
mkdir -p "$odd/sub"
ln -s "$odd/nowhere" "$odd/dangling"
mkfifo "$odd/fifo"
pcmanfm "$odd" >>"$work/pcmanfm.log" 2>&1
within 100 window_of "$manager_pid" '^odd$' || fail "the file manager did not open the odd folder"
sleep 1
select_all_files
drag_mouse 320 "$press_y" $(((o_left + o_right) / 2)) $(((o_top + o_bottom) / 2))
wait_for_rows "$orvik_window" 3
shown=$(shown_paths "$orvik_window" | sed 's|/$||' | sort)
expected=$(printf '%s\n' "$odd/sub" "$odd/dangling" "$odd/fifo" | sort)
[ "$shown" = "$expected" ] || fail "Orvik shows rows '$shown' for the odd entries '$expected'"
echo "PASS: drags both ways between Orvik and the file manager"
