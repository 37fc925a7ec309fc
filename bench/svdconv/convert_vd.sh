#!/usr/bin/env bash
# svdconv in directory mode over a copy of the corpus's vector-drawable folder, against cp -r of
# the same folder in the same run. Directory mode reads one level, so svdconv runs once per
# folder of the copy. Each round converts a fresh copy; rounds alternate the two commands.
# Prints the median CPU seconds (user + system) and wall seconds of both, their CPU ratio
# (target: at most 2), files per second and svdconv's peak memory.
# Usage: convert_vd.sh <build-dir>     SVDCONV_BENCH_RUNS sets the rounds (default 9).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: convert_vd.sh <build-dir>}" && pwd)
rounds=${SVDCONV_BENCH_RUNS:-9}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "SVDCONV_BENCH_RUNS must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
svdconv=$build/svdconv/svdconv
[[ -x $svdconv ]] || { echo "missing $svdconv: build the project in $build first" >&2; exit 1; }

source_dir=
for shared in "$project/../shared" /work/shared; do
    [[ -d $shared/corpus/vd ]] && { source_dir=$(cd "$shared/corpus/vd" && pwd); break; }
done
[[ -n $source_dir ]] || { echo "skipped: no corpus/vd in ../shared or /work/shared"; exit 0; }

tmp=$(mktemp -d /tmp/svdconv-vd-bench.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
inputs=$(find "$source_dir" -type f -name '*.xml' | wc -l)

# One timed command; appends "cpu wall peak" to the file named first.
timed() {
    local log=$1
    shift
    /usr/bin/time -f '%U %S %e %M' -o "$tmp/last" "$@" >/dev/null 2>"$tmp/errors" || {
        echo "failed: $*" >&2
        cat "$tmp/errors" >&2
        exit 1
    }
    awk '{ printf "%.3f %s %s\n", $1 + $2, $3, $4 }' "$tmp/last" >>"$log"
}

convert_tree() {
    find "$1" -type d | while read -r folder; do "$2" "$folder" || exit 1; done
}
export -f convert_tree

for ((round = 1; round <= rounds; ++round)); do
    rm -rf "$tmp/tree" "$tmp/copy"
    cp -r "$source_dir" "$tmp/tree"
    timed "$tmp/svdconv.log" bash -c 'convert_tree "$1" "$2"' - "$tmp/tree" "$svdconv"
    timed "$tmp/cp.log" cp -r "$source_dir" "$tmp/copy"
done
written=$(find "$tmp/tree" -name '*.asvd' | wc -l)
(( written == inputs )) || { echo "$written packages for $inputs drawables" >&2; exit 1; }

# Median of column $2 of file $1.
column_median() {
    awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ v[NR] = $1 }
        END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cpu=$(column_median "$tmp/svdconv.log" 1)
wall=$(column_median "$tmp/svdconv.log" 2)
cp_cpu=$(column_median "$tmp/cp.log" 1)
cp_wall=$(column_median "$tmp/cp.log" 2)
peak=$(awk '$3 > m { m = $3 } END { printf "%.1f", m / 1024 }' "$tmp/svdconv.log")
echo "svdconv directory mode over the vector drawables: $inputs files, $rounds rounds"
echo "  svdconv   cpu ${cpu}s  wall ${wall}s"
echo "  cp -r     cpu ${cp_cpu}s  wall ${cp_wall}s"
awk -v a="$cpu" -v b="$cp_cpu" -v w="$wall" -v bw="$cp_wall" -v n="$inputs" 'BEGIN {
    printf "  ratio     cpu %.2f (target at most 2), wall %.2f\n", (b > 0 ? a / b : 0), (bw > 0 ? w / bw : 0)
    printf "  files per second: %.0f (wall)\n", (w > 0 ? n / w : 0) }'
echo "  peak memory of svdconv: ${peak} MiB"
