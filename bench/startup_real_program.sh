#!/usr/bin/env bash
# Start-up of the real program on folders of 1,000, 10,000 and 100,000
# entries, with an empty (cold) and a filled (warm) thumbnail cache, each
# figure beside its reference measured in the same run:
#   Linux: orvik's dialog shown (its window viewable on Xvfb, which happens
#          after the initialisation with both owner-drawn lists filled),
#          less the thumbnail work of that start, against `ls -l` of the
#          same folder (aim: at most 1.0x), and beside it the least a Qt
#          program does to show the same rows (qt_list_floor), the toolkit's
#          own floor;
#   Wine:  orvik.exe the same way against the minimal Win32 program that
#          shows the same rows in a list box (aim: at most 1.3x).
# The thumbnail work (lookups and renderings, at most four seconds by the
# passes' budgets) is measured inside the dialog by startup_passes_timing,
# started on the same folder and cache state; it also times both deferred
# passes over the rows as a start leaves them.
# Then a folder of 1,000 pictures whose thumbnails are all cached: both
# deferred passes of a second start (aim: under 100 ms).
# RUNS (default 3) runs per figure, the median is quoted. ONLY=wine measures
# the Wine half alone (the Linux build then gives just the window watcher),
# ENTRIES="1000 ..." the folder sizes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-3}
only=${ONLY:-}
sizes=${ENTRIES:-1000 10000 100000}
case "$only" in
  '' | wine) ;;
  *) echo "ONLY is empty or wine, not: $only" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
if [ "$only" = wine ]; then
  cmake -S "$root" -B "$root/build/linux" -G "Unix Makefiles" >/dev/null
  cmake --build "$root/build/linux" -j "$(nproc)" --target startup_window_watch >/dev/null
  cmake -S "$root" -B "$root/build/windows" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$root/build/windows" -j "$(nproc)" --target orvik startup_passes_timing win32_list_floor >/dev/null
else
  "$root/scripts/build.sh" linux >/dev/null
  "$root/scripts/build.sh" windows >/dev/null
fi
linux=$root/build/linux
windows=$root/build/windows

export ORVIK_WINEPREFIX="$windows/wineprefix"
export WINEPREFIX="$ORVIK_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec 3< <(Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>&1 >/dev/null 2>&1 & echo "pid $!")
read -r _ xvfb <&3
read -r display_number <&3
work=
# Each step on its own: errexit holds inside the trap too.
trap 'kill $xvfb 2>/dev/null || true; wineserver -k 2>/dev/null || true; [ -z "$work" ] || rm -rf "$work"' EXIT
export DISPLAY=":$display_number"
LANG=ja_JP.UTF-8 /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -p || true
# Wine starts its desktop and services with the first program and ends them
# a few seconds after the last one ends: a start after a pause of a few
# seconds took about 550 ms longer than one straight after another (1,000
# entries, measured). An idle command prompt, held for the whole run, keeps
# them up for every start measured here, Orvik's and the reference's alike,
# as Windows keeps its own running.
exec 5> >("$root/scripts/wine-run" cmd.exe >/dev/null 2>&1)
# Not below /dev/shm: Wine's SHGetFileInfoA answers no icon for any item
# below Z:\dev (measured), so every icon thumbnail failed and no cache there
# was ever warm.
work=$(mktemp -d "$root/build/orvik-startup-bench.XXXXXX")
# Wine takes its temporary folder from the prefix's registry, not from TMP.
wine_temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms_of() {
  local s e
  s=$(date +%s%N)
  "$@" >/dev/null 2>&1 </dev/null
  e=$(date +%s%N)
  awk -v d=$((e - s)) 'BEGIN { printf "%.1f", d / 1e6 }'
}
watch() { "$linux/bench/startup_window_watch" "$@" 2>/dev/null | awk '/^(shown|ended) / { print $2 }'; }
# Both environments point the program at the private cache (Linux) and
# clear or keep Wine's.
linux_env() { env HOME="$work/home" XDG_CACHE_HOME="$1" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "${@:2}"; }
cold_wine() { rm -rf "$wine_temp/Cache.tmp" "$wine_temp/Varnik.tmp"; }
work_ms() { sed -n 's/.*thumbnail work in the initialisation \([0-9.]*\) ms.*/\1/p'; }
passes_ms() { sed -n 's/^both deferred passes \([0-9.]*\) ms.*/\1/p'; }
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

for entries in $sizes; do
  folder="$work/folder-$entries"
  mkdir -p "$folder"
  (cd "$folder" && seq -f 'file_%06g.txt' 1 $((entries - 5)) | xargs touch)
  if [ "$only" != wine ]; then
    cp "$linux/orvik" "$folder/orvik"
    cp "$linux/bench/startup_passes_timing" "$folder/passes"
    cp "$linux/bench/qt_list_floor" "$folder/qt-floor"
  fi
  cp "$windows/orvik.exe" "$folder/orvik.exe"
  cp "$windows/bench/startup_passes_timing.exe" "$folder/passes.exe"
  cp "$windows/bench/win32_list_floor.exe" "$folder/floor.exe"
  "$root/scripts/wine-run" "$folder/floor.exe" >/dev/null 2>&1 </dev/null
  warm_cache="$work/warm-cache-$entries"
  mkdir -p "$warm_cache"
  for state in cold warm; do
    ls_ms=() qt_floor_ms=() linux_ms=() linux_work=() linux_passes=() wine_ms=() wine_work=() wine_passes=() floor_ms=()
    # A warm start finds what the start before it left; at 1,000 entries
    # every row's thumbnail, since one start alone leaves most rows to the
    # background work under Wine. (Filling larger folders whole would take
    # 786 KB a row for each of the cache's three copies.) Each measured start
    # and its timing copy begin from the same copy of that cache, since
    # either one's background work adds to the cache it is given.
    if [ "$state" = warm ]; then
      fill=
      [ "$entries" -gt 1000 ] || fill=--fill-cache
      [ "$only" = wine ] || linux_env "$warm_cache" "$folder/passes" $fill >/dev/null 2>&1
      cold_wine
      "$root/scripts/wine-run" "$folder/passes.exe" $fill >/dev/null 2>&1 </dev/null
      rm -rf "$work/wine-warm" && mkdir -p "$work/wine-warm"
      for kept in Cache.tmp Varnik.tmp; do
        [ ! -e "$wine_temp/$kept" ] || cp -a "$wine_temp/$kept" "$work/wine-warm/"
      done
    fi
    warm_wine() { cold_wine; cp -a "$work/wine-warm/." "$wine_temp/"; }
    for run in $(seq "$runs"); do
      cache="$work/start-cache-$entries-$run"
      rm -rf "$cache" "$cache-work"
      if [ "$state" = cold ]; then
        mkdir -p "$cache" "$cache-work"
      else
        cp -a "$warm_cache" "$cache"
        cp -a "$warm_cache" "$cache-work"
      fi
      if [ "$only" != wine ]; then
        ls_ms+=("$(ms_of ls -l "$folder")")
        qt_floor_ms+=("$(linux_env "$cache" "$linux/bench/startup_window_watch" "list floor" "$folder/qt-floor" 2>/dev/null | awk '/^shown / { print $2 }')")
        linux_ms+=("$(linux_env "$cache" "$linux/bench/startup_window_watch" "test ListBox click" "$folder/orvik" 2>/dev/null | awk '/^shown / { print $2 }')")
        out=$(linux_env "$cache-work" "$folder/passes" 2>/dev/null)
        linux_work+=("$(work_ms <<<"$out")") linux_passes+=("$(passes_ms <<<"$out")")
      fi
      if [ "$state" = cold ]; then cold_wine; else warm_wine; fi
      wine_ms+=("$(watch "test ListBox click" "$root/scripts/wine-run" "$folder/orvik.exe")")
      if [ "$state" = cold ]; then cold_wine; else warm_wine; fi
      out=$("$root/scripts/wine-run" "$folder/passes.exe" 2>/dev/null </dev/null | tr -d '\r')
      wine_work+=("$(work_ms <<<"$out")") wine_passes+=("$(passes_ms <<<"$out")")
      floor_ms+=("$(watch "list floor" "$root/scripts/wine-run" "$folder/floor.exe")")
    done
    w=$(printf '%s\n' "${wine_ms[@]}" | median)
    ww=$(printf '%s\n' "${wine_work[@]}" | median)
    wp=$(printf '%s\n' "${wine_passes[@]}" | median)
    f=$(printf '%s\n' "${floor_ms[@]}" | median)
    echo "== $entries entries, $state cache (median of $runs runs, ms)"
    if [ "$only" != wine ]; then
      l=$(printf '%s\n' "${ls_ms[@]}" | median)
      q=$(printf '%s\n' "${qt_floor_ms[@]}" | median)
      o=$(printf '%s\n' "${linux_ms[@]}" | median)
      ow=$(printf '%s\n' "${linux_work[@]}" | median)
      op=$(printf '%s\n' "${linux_passes[@]}" | median)
      echo "   ls -l                          $l"
      echo "   minimal Qt program             $q"
      echo "   Linux: dialog shown            $o   of it thumbnail work $ow   beyond it / ls -l: $(awk -v a="$o" -v b="$ow" -v c="$l" 'BEGIN { printf "%.2f", (a - b) / c }')   / minimal Qt: $(awk -v a="$o" -v b="$ow" -v c="$q" 'BEGIN { printf "%.2f", (a - b) / c }')"
      echo "          deferred passes again   $op"
    fi
    echo "   Wine:  minimal Win32 program   $f"
    echo "          dialog shown            $w   of it thumbnail work $ww   beyond it / minimal: $(awk -v a="$w" -v b="$ww" -v c="$f" 'BEGIN { printf "%.2f", (a - b) / c }')"
    echo "          deferred passes again   $wp"
  done
  rm -rf "$folder" "$work"/start-cache-"$entries"-* "$work/wine-warm" "$warm_cache"
done

[ "$only" = wine ] && exit 0
pictures="$work/pictures"
mkdir -p "$pictures"
for i in $(seq 1000); do cp "$root/samples/sunrise.png" "$pictures/picture_$i.png"; done
cp "$linux/bench/startup_passes_timing" "$pictures/passes"
cache="$work/pictures-cache"
mkdir -p "$cache"
linux_env "$cache" "$pictures/passes" --fill-cache 2>/dev/null | tail -1
second=()
for run in $(seq "$runs"); do second+=("$(linux_env "$cache" "$pictures/passes" 2>/dev/null | passes_ms)"); done
echo "== 1,000 cached pictures, second start: both deferred passes $(printf '%s\n' "${second[@]}" | median) ms (aim: under 100)"
