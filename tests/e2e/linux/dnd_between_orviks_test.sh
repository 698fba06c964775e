#!/usr/bin/env bash
# Two running copies of Orvik on one X display: a row of one dragged with
# the mouse onto list 1002 of the other becomes that list's only row, and
# the file it names stays where it was.
#   dnd_between_orviks_test.sh ORVIK_PROGRAM
ORVIK=$(realpath "$1")
source "$(dirname "$0")/dnd_desktop.sh"

start_desktop
source_folder=$work/from
target_folder=$work/to
mkdir -p "$source_folder" "$target_folder"
printf 'first\n' >"$source_folder/a1.txt"
printf 'with a space\n' >"$source_folder/a 2.txt"
printf 'kanji\n' >"$source_folder/表 名.txt"
printf 'own\n' >"$target_folder/b1.txt"

start_orvik "$source_folder" 0 0
source_window=$ORVIK_WINDOW
start_orvik "$target_folder" 640 0
target_window=$ORVIK_WINDOW

wait_for_rows "$source_window" 4
wait_for_rows "$target_window" 2
read -r s_left s_top s_right s_bottom < <(drop_list_area "$source_window")
read -r t_left t_top t_right t_bottom < <(drop_list_area "$target_window")
mapfile -t source_rows < <(row_centres "$source_window")

# Every row of the source in turn; each drop replaces the target's rows.
for centre in "${source_rows[@]}"; do
  click_at $(((s_left + s_right) / 2)) "$centre"
  dragged=$(path_field_text "$source_window")
  case "$dragged" in "$source_folder"/*) ;; *) fail "the source row shows '$dragged'" ;; esac
  drag_mouse $(((s_left + s_right) / 2)) "$centre" $(((t_left + t_right) / 2)) $(((t_top + t_bottom) / 2))
  wait_for_rows "$target_window" 1
  shown=$(shown_paths "$target_window")
  [ "$shown" = "$dragged" ] || fail "dragged '$dragged', the target shows '$shown'"
  [ -e "$dragged" ] || fail "$dragged is gone after the drag"
  echo "dragged $dragged"
done
cmp -s "$source_folder/a1.txt" <(printf 'first\n') || fail "a1.txt changed"
echo "PASS: rows dragged between two copies of Orvik"
