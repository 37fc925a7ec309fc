#!/usr/bin/env bash
# FastLZ codec speed: compression and decompression MB/s at levels 1 and 2 on generated
# 4096 x 4096 images and on the shared test vectors, plus block sizes against the reference.
# Usage: run.sh <build-dir>     The vectors are looked for in $RESTOOLS_SHARED_DIR/fastlz/vectors
# (default: ../shared beside the repository); FASTLZ_VECTOR_DIR names their folder directly.
set -euo pipefail

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
speed=$build/bench/fastlz/fastlz_speed
[[ -x $speed ]] || { echo "missing $speed: build the project in $build first" >&2; exit 1; }

vectors=${FASTLZ_VECTOR_DIR:-${RESTOOLS_SHARED_DIR:-$project/../shared}/fastlz/vectors}
[[ -f $vectors/MANIFEST.json ]] || vectors=
[[ -n $vectors ]] || echo "FastLZ test vectors not found: timing the generated images only" >&2

"$speed" ${vectors:+"$vectors"}
