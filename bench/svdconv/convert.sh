#!/usr/bin/env bash
# svdconv in directory mode over a copy of one corpus folder - svg (SVG documents to .svd) or vd
# (vector drawables to .asvd) - one run per folder of the tree, since directory mode reads one
# level, against cp -r of the same folder, alternating, each run on a fresh copy. Prints the
# medians of wall-clock and CPU seconds (user + system), the CPU ratio (target: at most 2),
# files per second and svdconv's peak memory; and, as a floor, the CPU time of svdconv's file
# work alone (the same listing, reads and package writes, without parsing or encoding).
# Usage: convert.sh <build-dir> [svg|vd]     SVDCONV_BENCH_RUNS sets the runs (default 9).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: convert.sh <build-dir> [svg|vd]}" && pwd)
kind=${2:-svg}
case $kind in
    svg) input='*.svg' output='*.svd' ;;
    vd) input='*.xml' output='*.asvd' ;;
    *) echo "usage: convert.sh <build-dir> [svg|vd]" >&2; exit 2 ;;
esac
runs=${SVDCONV_BENCH_RUNS:-9}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "SVDCONV_BENCH_RUNS must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

svdconv=$build/svdconv/svdconv
floor=$build/bench/svdconv/svd_io_floor
for program in "$svdconv" "$floor"; do
    [[ -x $program ]] || { echo "missing $program: build the project in $build first" >&2; exit 1; }
done

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
if [[ ! -d $shared/corpus/$kind ]]; then
    echo "skipped: no corpus/$kind in $shared"
    exit 0
fi
corpus=$(cd "$shared/corpus/$kind" && pwd)

work=$(mktemp -d /tmp/svdconv-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$project/bench/timing.sh"

files=$(find "$corpus" -type f -name "$input" | wc -l)
bytes=$(find "$corpus" -type f -name "$input" -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')

# Directory mode reads one level, so svdconv runs once per folder of the tree; only those runs
# are timed.
mapfile -d '' folders < <(cd "$corpus" && find . -type d -print0)
# svd_io_floor does the same file work as svdconv, run for run, and nothing else.
walls=() cpus=() baseWalls=() baseCpus=() floorCpus=()
for ((i = 0; i < runs; ++i)); do
    rm -rf "$work/run" "$work/copy" "$work/floor"
    cp -r "$corpus" "$work/run"
    cp -r "$corpus" "$work/floor"
    wall=0 cpu=0
    for folder in "${folders[@]}"; do
        timed "$svdconv" "$work/run/$folder"
    done
    walls+=("$wall") cpus+=("$cpu")
    wall=0 cpu=0
    timed cp -r "$corpus" "$work/copy"
    baseWalls+=("$wall") baseCpus+=("$cpu")
    wall=0 cpu=0
    for folder in "${folders[@]}"; do
        timed "$floor" "$work/floor/$folder"
    done
    floorCpus+=("$cpu")
done
memory=0
for folder in "${folders[@]}"; do
    peak=$(peakOf "$svdconv" "$work/run/$folder")
    (( peak > memory )) && memory=$peak
done
packages=$(find "$work/run" -name "$output" | wc -l)
(( packages == files )) || { echo "only $packages packages for $files files" >&2; exit 1; }

wall=$(median "${walls[@]}")
cpu=$(median "${cpus[@]}")
baseWall=$(median "${baseWalls[@]}")
baseCpu=$(median "${baseCpus[@]}")
floorCpu=$(median "${floorCpus[@]}")
printf 'svdconv directory mode over corpus/%s: %d files, %.1f MiB, %d runs\n' "$kind" "$files" "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$runs"
printf '  svdconv   wall %ss  cpu %ss\n' "$wall" "$cpu"
printf '  cp -r     wall %ss  cpu %ss\n' "$baseWall" "$baseCpu"
printf '  ratio     cpu %s (target at most 2), wall %s\n' "$(ratio "$cpu" "$baseCpu")" "$(ratio "$wall" "$baseWall")"
printf '  file work alone (svd_io_floor, same runs): cpu %ss, %s x cp -r; svdconv is %s x it\n' \
    "$floorCpu" "$(ratio "$floorCpu" "$baseCpu")" "$(ratio "$cpu" "$floorCpu")"
printf '  files per second: %s (wall)\n' "$(awk -v f="$files" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? f / w : 0) }')"
printf '  peak memory of svdconv: %.1f MiB\n' "$(awk -v m="$memory" 'BEGIN { print m / 1024 }')"
