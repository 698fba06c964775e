#!/bin/sh
# Seeds for wmf_fuzz: the WMF files that GDI recorded, kept beside the EMF
# fixtures. Usage: wmf_fuzz_seeds.sh <seed folder> <source root>
set -eu
mkdir -p "$1"
cp "$2"/tests/fixtures/emf/*.wmf "$1"/
