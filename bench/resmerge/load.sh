#!/usr/bin/env bash
# resmerge under load: a generated tree of 100,000 small files (about 1 KiB each, nested folders)
# and one of 10,000, each with a second version (5% changed, 1% removed, 1% added). For both sizes:
# -c, -dump, -x, -patch against the second version and -apply of that patch (checked to rebuild
# the second version's union byte for byte). Prints medians of wall-clock seconds for both sizes,
# their ratio (target: at most 12 for ten times the entries) and resmerge's peak memory, with its
# growth per entry (what the entry tables take; the rest must not grow with the entries).
# Usage: load.sh <build-dir>    RESMERGE_LOAD_RUNS sets the runs per case (default 3),
# RESMERGE_LOAD_FILES the larger tree's files (default 100000; the smaller has a tenth).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: load.sh <build-dir>}" && pwd)
runs=${RESMERGE_LOAD_RUNS:-3}
files=${RESMERGE_LOAD_FILES:-100000}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "RESMERGE_LOAD_RUNS must be a positive integer" >&2; exit 2; }
[[ $files =~ ^[1-9][0-9]*0$ ]] || { echo "RESMERGE_LOAD_FILES must be a multiple of 10" >&2; exit 2; }
resmerge=$build/resmerge/resmerge
benchgen=$build/bench/resmerge/resmerge_benchgen
for tool in "$resmerge" "$benchgen"; do
    [[ -x $tool ]] || { echo "missing $tool: build the project in $build first" >&2; exit 1; }
done

meanBytes=1024
# Two versions, their unions, an extraction and a rebuilt union of each size: about 6 trees.
need=$((files * 11 / 10 * meanBytes * 6 + files * 11 / 10 * 4096 * 4))
avail=$(df --output=avail -B1 /tmp | tail -n 1 | tr -d ' ')
(( avail >= need )) || { echo "not enough free space in /tmp ($avail bytes, $need needed)" >&2; exit 1; }

work=$(mktemp -d /tmp/resmerge-load.XXXXXX)
trap 'rm -rf "$work"' EXIT
package=org.example.bench
source "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"

small=$((files / 10))
for count in "$small" "$files"; do
    "$benchgen" make "$work/$count/v1" "$count" $((count * meanBytes)) 1 >/dev/null
    cp -r "$work/$count/v1" "$work/$count/v2"
    echo "$count files: $("$benchgen" mutate "$work/$count/v2" 2)"
    "$resmerge" -c "$work/$count/v2" >/dev/null
done

# Runs one step `runs` times on a tree of `count` files, preparing (untimed) before each run;
# sets seconds (median wall clock) and memory (largest peak, KiB).
step() {
    local count=$1 prepare=$2 command=$3 times=() i
    local set=$work/$count
    memory=0
    for ((i = 0; i < runs; ++i)); do
        (cd "$set" && eval "$prepare")
        sync
        measure bash -c "cd '$set' && $command" || exit 1
        times+=("$elapsed")
        (( peak > memory )) && memory=$peak
    done
    seconds=$(median "${times[@]}")
}

union=v1/$package.mox
steps=(pack dump extract patch apply)
declare -A prepares=(
    [pack]="rm -f '$union'"
    [dump]=":"
    [extract]="rm -rf out"
    [patch]="rm -f p.mox"
    [apply]="rm -f applied.mox"
)
declare -A commands=(
    [pack]="'$resmerge' -c v1"
    [dump]="'$resmerge' -dump '$union'"
    [extract]="'$resmerge' -x '$union' slot2 out"
    [patch]="'$resmerge' -patch '$union' 'v2/$package.mox' p.mox"
    [apply]="'$resmerge' -apply '$union' p.mox applied.mox"
)
echo "runs per case: $runs (median wall-clock seconds; peak resident memory in KiB)"
printf '%-9s %10s %10s %7s %7s %12s %12s %10s\n' step "$small" "$files" ratio target "peak $small" "peak $files" "B/entry"
for name in "${steps[@]}"; do
    step "$small" "${prepares[$name]}" "${commands[$name]}"
    smallSeconds=$seconds smallMemory=$memory
    step "$files" "${prepares[$name]}" "${commands[$name]}"
    perEntry=$(awk -v a="$smallMemory" -v b="$memory" -v n=$((files - small)) 'BEGIN { printf "%.0f", (b - a) * 1024 / n }')
    printf '%-9s %10s %10s %7s %7s %12s %12s %10s\n' "$name" "$smallSeconds" "$seconds" \
        "$(ratio "$seconds" "$smallSeconds")" 12 "$smallMemory" "$memory" "$perEntry"
done

for count in "$small" "$files"; do
    cmp "$work/$count/applied.mox" "$work/$count/v2/$package.mox" ||
        { echo "$count files: applied union differs from the newer union" >&2; exit 1; }
    diff -r --exclude='*.mox' "$work/$count/v1" "$work/$count/out/$package" >/dev/null ||
        { echo "$count files: extracted tree differs" >&2; exit 1; }
done
echo "union of $files files: $(stat -c %s "$work/$files/$union") bytes; patch: $(stat -c %s "$work/$files/p.mox") bytes"
