#!/usr/bin/env bash
# Builds Orvik for Linux and runs it: it shows the folder that holds its
# program file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" linux
exec "$root/build/linux/orvik" "$@"
