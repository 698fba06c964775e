#!/usr/bin/env bash
# Configures and builds one of the three builds into build/<name>:
#   linux    native, GCC and Qt 6
#   windows  cross build with mingw-w64, run under Wine
#   fuzz     the core and its fuzz targets, clang with sanitizers
#   tsan     native, the suites whose code starts threads, ThreadSanitizer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
jobs=$(nproc)
targets=()
case "$name" in
  linux) options=() ;;
  windows) options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake") ;;
  fuzz) options=(-DORVIK_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  tsan) options=(-DORVIK_TSAN=ON); targets=(--target thumbs_tests app_tests platform_common_tests) ;;
  *) echo "unknown build: $name (linux, windows, fuzz or tsan)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$name" -G "Unix Makefiles" "${options[@]}" >/dev/null
cmake --build "$root/build/$name" -j "$jobs" "${targets[@]}" -- --no-print-directory
