#!/bin/sh
# Writes the seed corpus of every fuzz target: the valid inputs each target makes as the unit
# tests make theirs (its fuzz::seeds), one folder per target.
#   make_seeds.sh BUILD_DIR CORPUS_DIR
# BUILD_DIR is the fuzzing build (its NAME_fuzz_seeds programs); CORPUS_DIR gets NAME/seed-N.
set -eu
build=$1
corpus=$2
found=0
for seeds in "$build"/tests/fuzz/*_fuzz_seeds; do
  [ -x "$seeds" ] || continue
  name=$(basename "$seeds" _fuzz_seeds)
  "$seeds" --make-seeds "$corpus/$name"
  found=1
done
[ "$found" = 1 ] || { echo "make_seeds.sh: no fuzz targets in $build" >&2; exit 1; }
