#!/usr/bin/env bash
# Builds the resmerge fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds: manifest_fuzz seeded with the manifest.json files of the
# project and of the corpus's resource tree.
# Usage: run_fuzz.sh [seconds per target (default 600)] [build-dir (default build-fuzz/resmerge)]
source "$(dirname "${BASH_SOURCE[0]}")/../fuzz_run.sh"

mkdir -p "$work/seeds/manifest"
find "$project/examples" "$project/tests/fixtures" ${corpus:+"$corpus/restree"} -name manifest.json \
    -exec cp -t "$work/seeds/manifest" --backup=numbered {} +

# The union and patch readers' targets are added to this list with their seed folders.
runTargets manifest_fuzz:manifest
