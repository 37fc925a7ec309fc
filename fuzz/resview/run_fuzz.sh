#!/usr/bin/env bash
# Builds resview's fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for the given seconds, seeded with .qim files that the converter makes from the
# corpus PNGs of under 8 KiB, three settings per image (see qim_seeds.cpp).
# Usage: run_fuzz.sh [seconds (default 600)] [build-dir (default build-fuzz/resview)]
source "$(dirname "${BASH_SOURCE[0]}")/../fuzz_run.sh"

mkdir -p "$work/seeds/qim"
if [[ -n $corpus ]]; then
    find "$corpus/png" -type f -name '*.png' -size -8k -print0 | sort -z | xargs -0 "$build/qim_seeds" "$work/seeds/qim"
fi

runTargets qim_decoder_fuzz:qim
