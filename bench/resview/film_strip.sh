#!/usr/bin/env bash
# Film strips of the corpus animated vectors (corpus/avd, the .xml files whose root is an
# animated-vector, compiled in place so that their references resolve) at 96 px on one core:
# film_strip_bench prints the frames per second of each document's strip (median over the
# documents, target at least 500) and its peak memory, then the same over a copy whose colours
# all paint; then, for context, resview itself drawing a strip of every drawable of the tree,
# PNGs written, pinned to one core.
# Usage: film_strip.sh <build-dir>     RESVIEW_STRIP_ROUNDS sets the rounds (default 15),
# RESVIEW_STRIP_FRAMES the frames of a strip (default 30).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: film_strip.sh <build-dir>}" && pwd)
rounds=${RESVIEW_STRIP_ROUNDS:-15}
frames=${RESVIEW_STRIP_FRAMES:-30}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "RESVIEW_STRIP_ROUNDS must be a positive integer" >&2; exit 2; }
[[ $frames =~ ^[1-9][0-9]*$ ]] || { echo "RESVIEW_STRIP_FRAMES must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

bench=$build/bench/resview/film_strip_bench
resview=$build/resview/resview
for program in "$bench" "$resview"; do
    [[ -x $program ]] || { echo "missing $program: build the project in $build first" >&2; exit 1; }
done
shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
if [[ ! -d $shared/corpus/avd ]]; then
    echo "skipped: no corpus/avd in $shared"
    exit 0
fi
corpus=$(cd "$shared/corpus/avd" && pwd)

work=$(mktemp -d /tmp/resview-strip-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$project/bench/timing.sh"

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# One core: the bench draws on one thread; taskset keeps resview's own threads on one core too.
pin=()
if command -v taskset >/dev/null; then
    pin=(taskset -c 0)
fi

measure "${pin[@]}" "$bench" "$corpus" "$rounds" "$frames" 96 || exit 1
cat "$work/stdout"
printf '  peak memory of the run: %s MiB\n' "$(mib "$peak")"

# Most corpus paths take their colour from the theme (?attr/...) or the framework (@android:color/
# ...), which nothing resolves here, so they paint nothing and their frames cost little. A copy
# of the tree whose fill and stroke colours of that kind are made grey gives the drawing its
# share (path data kept in string resources, absent from the corpus, still draws nothing).
cp -r "$corpus" "$work/painted"
find "$work/painted" -name '*.xml' -exec sed -i -E 's/(android:(fillColor|strokeColor))="[?@][^"]*"/\1="#FF606060"/g' {} +
measure "${pin[@]}" "$bench" "$work/painted" "$rounds" "$frames" 96 || exit 1
echo "the same with theme and framework colours made grey:"
sed -n '3,4p' "$work/stdout"

walls=() strips=0
for ((i = 0; i < 3; ++i)); do
    rm -rf "$work/out"
    measure "${pin[@]}" "$resview" --frames "$frames" --size 96 "$corpus" -o "$work/out" || exit 1
    walls+=("$elapsed")
done
strips=$(find "$work/out" -name '*.png' | wc -l)
printf 'resview --frames %d --size 96 over the whole tree (%d pictures, PNGs written, one core): ' "$frames" "$strips"
printf 'median wall %ss of 3 runs, peak %s MiB\n' "$(median "${walls[@]}")" "$(mib "$peak")"
