#!/bin/sh
# Seeds for bmp_file_fuzz: GDI's renderings of the EMF fixtures, which are
# 24-bit BMP files.
# Usage: bmp_file_fuzz_seeds.sh <seed folder> <source root>
set -eu
mkdir -p "$1"
cp "$2"/tests/fixtures/emf/*.bmp "$1"/
