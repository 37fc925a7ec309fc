#!/usr/bin/env bash
# resmerge on a generated tree (20,000 files, about 300 MB, nested folders) and on a second
# version of it (5% of the files changed, 1% removed, 1% added), against baselines run in the
# same session: -c against tar -cf, -x against tar -xf, -patch and -apply against cmp reading
# two union-sized files to their end. Also the growth of -patch and -apply from 2,000 to 20,000
# entries, and resmerge's peak memory. Prints medians of wall-clock seconds and ratios. Ends
# with load.sh (100,000 small files through every mode).
# Usage: run.sh <build-dir>    RESMERGE_BENCH_RUNS sets the runs per case (default 5).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
runs=${RESMERGE_BENCH_RUNS:-5}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "RESMERGE_BENCH_RUNS must be a positive integer" >&2; exit 2; }
resmerge=$build/resmerge/resmerge
benchgen=$build/bench/resmerge/resmerge_benchgen
for tool in "$resmerge" "$benchgen"; do
    [[ -x $tool ]] || { echo "missing $tool: build the project in $build first" >&2; exit 1; }
done

files=20000
bytes=$((300 * 1000 * 1000))
# Trees, unions, archives, extractions and copies: about ten times the tree, plus the small set.
need=$((bytes * 11))
avail=$(df --output=avail -B1 /tmp | tail -n 1 | tr -d ' ')
if (( avail < need )); then
    scale=$((avail * 100 / need))
    (( scale >= 5 )) || { echo "not enough free space in /tmp ($avail bytes)" >&2; exit 1; }
    files=$((files * scale / 100))
    bytes=$((bytes * scale / 100))
    echo "note: only $avail bytes free in /tmp: tree scaled down to $files files, $bytes bytes"
fi
small=$((files / 10))

work=$(mktemp -d /tmp/resmerge-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
package=org.example.bench
source "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"

# Times one command (see measure); dirty pages of earlier steps are written back first, so that
# no run pays for another's writes.
timeRun() {
    sync
    measure "$@" || exit 1
}

# Case: name, then the preparation (not timed) and the command of resmerge, then those of the
# baseline (an empty command: none). Alternates the two programs; sets program and baseline
# (medians) and memory (largest peak of resmerge, KiB).
runCase() {
    local name=$1 prepare=$2 command=$3 basePrepare=$4 base=$5
    local times=() baseTimes=() i
    memory=0
    for ((i = 0; i < runs; ++i)); do
        eval "$prepare"
        timeRun bash -c "$command"
        times+=("$elapsed")
        (( peak > memory )) && memory=$peak
        if [[ -n $base ]]; then
            eval "$basePrepare"
            timeRun bash -c "$base"
            baseTimes+=("$elapsed")
        fi
    done
    program=$(median "${times[@]}")
    baseline=$([[ -n $base ]] && median "${baseTimes[@]}" || echo 0)
}

# Generates version 1 and 2 of a tree with the given number of files and bytes under $work/$1,
# and packs both.
makeSet() {
    local set=$1 count=$2 size=$3
    "$benchgen" make "$work/$set/v1" "$count" "$size" 1 >/dev/null
    cp -r "$work/$set/v1" "$work/$set/v2"
    echo "$set: $("$benchgen" mutate "$work/$set/v2" 2)"
    "$resmerge" -c "$work/$set/v1" >/dev/null
    "$resmerge" -c "$work/$set/v2" >/dev/null
}

echo "generating $files files (about $bytes bytes) and $small files for the scaling case"
makeSet big "$files" "$bytes"
makeSet small "$small" $((bytes / 10))
echo "tree: $(du -sb --exclude='*.mox' "$work/big/v1" | cut -f1) bytes;" \
     "union: $(stat -c %s "$work/big/v1/$package.mox") bytes;" \
     "largest file: $(find "$work/big/v1" -type f -name '*.bin' -printf '%s\n' | sort -n | tail -n 1) bytes"
echo "runs per case: $runs (median wall-clock seconds)"
printf '%-34s %10s %10s %7s %7s %12s\n' case resmerge baseline ratio target "peak KiB"

report() { printf '%-34s %10s %10s %7s %7s %12s\n' "$1" "$program" "$baseline" "$(ratio "$program" "$baseline")" "$2" "$memory"; }

big=$work/big
# Outputs are removed before every timed run: replacing an existing file of this size costs
# ext4 a flush of the new data (on rename and on truncation alike), which would dwarf the work.
runCase pack "rm -f '$big/v1/$package.mox'" "'$resmerge' -c '$big/v1'" "rm -f '$big/v1.tar'" "tar -cf '$big/v1.tar' --exclude='*.mox' -C '$big/v1' ."
report "-c vs tar -cf" 1.0

runCase extract "rm -rf '$big/out'" "'$resmerge' -x '$big/v1/$package.mox' slot2 '$big/out'" \
    "rm -rf '$big/untar'; mkdir '$big/untar'" "tar -xf '$big/v1.tar' -C '$big/untar'"
report "-x vs tar -xf" 1.0
"$resmerge" -x "$big/v1/$package.mox" slot2 "$big/out" >/dev/null
diff -r --exclude='*.mox' "$big/v1" "$big/out/$package" >/dev/null || { echo "extracted tree differs" >&2; exit 1; }
rm -rf "$big/out" "$big/untar" "$big/v1.tar"

# cmp stops at the first difference, which the two unions have in their heads: the baseline
# compares the newer union with a copy of itself, reading two union-sized files to the end.
cp "$big/v2/$package.mox" "$big/v2-copy.mox"
fullCmp="cmp '$big/v2/$package.mox' '$big/v2-copy.mox'"
runCase patch "rm -f '$big/p.mox'" "'$resmerge' -patch '$big/v1/$package.mox' '$big/v2/$package.mox' '$big/p.mox'" ":" "$fullCmp"
report "-patch vs cmp" 2.0
patchBig=$program
runCase apply "rm -f '$big/applied.mox'" "'$resmerge' -apply '$big/v1/$package.mox' '$big/p.mox' '$big/applied.mox'" ":" "$fullCmp"
report "-apply vs cmp" 2.0
applyBig=$program
cmp "$big/applied.mox" "$big/v2/$package.mox" || { echo "applied union differs from the newer union" >&2; exit 1; }
# For reading the ratio above: -apply writes a union-sized file, which cmp does not; cp does.
runCase apply-cp "rm -f '$big/applied.mox'" "'$resmerge' -apply '$big/v1/$package.mox' '$big/p.mox' '$big/applied.mox'" \
    "rm -f '$big/copied.mox'" "cp '$big/v2/$package.mox' '$big/copied.mox'"
report "-apply vs cp of the newer union" -
echo "patch file: $(stat -c %s "$big/p.mox") bytes"

small=$work/small
runCase patch-small "rm -f '$small/p.mox'" "'$resmerge' -patch '$small/v1/$package.mox' '$small/v2/$package.mox' '$small/p.mox'" ":" ""
patchSmall=$program
runCase apply-small "rm -f '$small/applied.mox'" "'$resmerge' -apply '$small/v1/$package.mox' '$small/p.mox' '$small/applied.mox'" ":" ""
applySmall=$program
echo "scaling from $((files / 10)) to $files entries (target at most 12):"
echo "  -patch $patchSmall s -> $patchBig s: x$(ratio "$patchBig" "$patchSmall")"
echo "  -apply $applySmall s -> $applyBig s: x$(ratio "$applyBig" "$applySmall")"

rm -rf "$big" "$small"  # room for the load trees
echo "under load (load.sh):"
bash "$(dirname "${BASH_SOURCE[0]}")/load.sh" "$build"
