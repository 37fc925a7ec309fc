#!/usr/bin/env bash
# svdconv reading layer (tokenizer, attribute values, path data, transforms) over every SVG of the
# corpus against reading the same files and one memchr pass for '<', measured in the same
# process, alternating rounds. Prints the medians of CPU seconds, their ratio (target: at most 4) and the peak
# memory of the whole run. Then reading the packages compiled from the same files back into
# element trees against parsing their SVG text into trees (svd_load_bench, target: at least 5 x
# faster), and svdconv's directory mode (convert.sh).
# Usage: run.sh <build-dir>     SVD_BENCH_ROUNDS sets the rounds (default 15).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
rounds=${SVD_BENCH_ROUNDS:-15}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "SVD_BENCH_ROUNDS must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

bench=$build/bench/svdconv/svd_parse_bench
load=$build/bench/svdconv/svd_load_bench
for program in "$bench" "$load"; do
    [[ -x $program ]] || { echo "missing $program: build the project in $build first" >&2; exit 1; }
done

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
if [[ ! -d $shared/corpus/svg ]]; then
    echo "skipped: no corpus/svg in $shared"
    exit 0
fi
corpus=$(cd "$shared/corpus/svg" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/time -f '%M' -o "$work/time" "$bench" "$corpus" "$rounds"
awk '{ printf "peak memory of the run: %.1f MiB\n", $1 / 1024 }' "$work/time"
echo
echo "packages read back into element trees against SVG text parsed into trees, all in memory:"
/usr/bin/time -f '%M' -o "$work/time" "$load" "$corpus" "$rounds"
awk '{ printf "peak memory of the run: %.1f MiB\n", $1 / 1024 }' "$work/time"
echo
bash "$project/bench/svdconv/convert.sh" "$build" svg
bash "$project/bench/svdconv/convert.sh" "$build" vd
