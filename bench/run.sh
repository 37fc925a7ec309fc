#!/usr/bin/env bash
# Builds the project in Release into build-bench/ and runs the benchmarks: every bench/<name>/run.sh,
# or only those named on the command line (bench/run.sh qimconv fastlz). Each gets the build
# directory as its argument. The output is printed and kept in bench/results/<UTC time>.txt.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-bench

scripts=()
for name in "$@"; do
    [[ -f $root/bench/$name/run.sh ]] || { echo "no benchmark named $name (no bench/$name/run.sh)" >&2; exit 2; }
    scripts+=("$root/bench/$name/run.sh")
done
if (( $# == 0 )); then
    for script in "$root"/bench/*/run.sh; do
        if [[ -f $script ]]; then scripts+=("$script"); fi
    done
fi

mkdir -p "$build"
log=$build/bench-build.log
echo "building in $build (Release)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRESTOOLS_TESTS=OFF &&
       cmake --build "$build" -j2; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build failed" >&2
    exit 1
fi

mkdir -p "$root/bench/results"
results=$root/bench/results/$(date -u +%Y%m%dT%H%M%SZ).txt
set +e  # the status of the benchmarks is taken from the pipeline below
{
    status=0
    for script in "${scripts[@]}"; do
        name=$(basename "$(dirname "$script")")
        echo "== $name"
        bash "$script" "$build" 2>&1 || { echo "== $name: failed"; status=1; }
        echo
    done
    exit $status
} | tee "$results"
status=${PIPESTATUS[0]}
set -e
echo "results kept in $results"
exit "$status"
