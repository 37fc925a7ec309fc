#!/usr/bin/env bash
# Builds the qimconv fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds: png_config_fuzz seeded with the project's png-config.json
# files, png_road_fuzz with the corpus PNGs of under 8 KiB, each behind the settings byte the
# target reads first (cycling through every format, compression and tiling).
# Usage: run_fuzz.sh [seconds per target (default 600)] [build-dir (default build-fuzz/qimconv)]
source "$(dirname "${BASH_SOURCE[0]}")/../fuzz_run.sh"

mkdir -p "$work/seeds/config" "$work/seeds/png"
find "$project/examples" "$project/tests/fixtures" -name png-config.json \
    -exec cp -t "$work/seeds/config" --backup=numbered {} +
if [[ -n $corpus ]]; then
    i=0
    while IFS= read -r -d '' image; do
        { printf "\\$(printf %03o $(( i % 32 )))"; cat "$image"; } >"$work/seeds/png/$i"
        i=$(( i + 1 ))
    done < <(find "$corpus/png" -type f -name '*.png' -size -8k -print0 | sort -z)
fi

runTargets png_config_fuzz:config png_road_fuzz:png
