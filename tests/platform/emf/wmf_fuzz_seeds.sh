#!/bin/sh
# Seeds for wmf_fuzz: the WMF files kept beside the EMF fixtures (GDI's
# recordings, and a broken one whose counts run past its record).
# Usage: wmf_fuzz_seeds.sh <seed folder> <source root>
set -eu
mkdir -p "$1"
cp "$2"/tests/fixtures/emf/*.wmf "$1"/
