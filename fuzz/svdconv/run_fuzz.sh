#!/usr/bin/env bash
# Builds the svdconv fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds, seeded from the shared corpus: whole SVG and vector-drawable
# documents for the XML target, the "d"/"android:pathData" and "transform" values for the value
# targets, and the documents compiled into .svd/.asvd packages for the package target.
# Prints each target's final executions per second and coverage; crash inputs are copied to
# <build-dir>/artifacts-<target>/ and make the script fail.
# Usage: run_fuzz.sh [seconds per target (default 600)] [build-dir (default build-fuzz)]
# The corpus is looked for in $RESTOOLS_SHARED_DIR (default: ../shared beside the repository).
set -euo pipefail
export LC_ALL=C

seconds=${1:-600}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "seconds must be a positive integer" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project=$(cd "$here/../.." && pwd)
build=${2:-$project/build-fuzz}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 >/dev/null

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
corpus=
if [[ -d $shared/corpus ]]; then corpus=$(cd "$shared/corpus" && pwd); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds/xml" "$work/seeds/attribute" "$work/seeds/path" "$work/seeds/transform" "$work/seeds/package" \
    "$work/artifacts"

# One seed file per distinct attribute value.
seedValues() {
    local pattern=$1 folder=$2 i=0 value
    while IFS= read -r value; do
        printf '%s' "$value" >"$folder/$i"
        i=$(( i + 1 ))
    done < <(grep -rhoE "$pattern=\"[^\"]*\"" "$corpus/svg" "$corpus/vd" "$corpus/avd" |
             sed -E 's/^[^"]*"//; s/"$//' | sort -u)
}

if [[ -n $corpus ]]; then
    find "$corpus/svg" "$corpus/vd" "$corpus/avd" -type f \( -name '*.svg' -o -name '*.xml' \) -size -20k \
        -exec cp -t "$work/seeds/xml" --backup=numbered {} +
    # The attribute target picks the attribute name from its first byte.
    seedValues '(^|[[:space:]])[A-Za-z:-]+' "$work/seeds/attribute"
    seedValues '(^|[[:space:]])(d|android:pathData)' "$work/seeds/path"
    seedValues '(^|[[:space:]])(transform|gradientTransform)' "$work/seeds/transform"
    # The converter's directory mode compiles one folder level: give every document a flat name.
    mkdir -p "$work/documents"
    i=0
    while IFS= read -r -d '' document; do
        cp "$document" "$work/documents/$i.${document##*.}"
        i=$(( i + 1 ))
    done < <(find "$corpus/svg" "$corpus/vd" "$corpus/avd" -type f \( -name '*.svg' -o -name '*.xml' \) -size -20k -print0)
    "$build/package_seeds" "$work/documents" >/dev/null 2>&1 || true
    find "$work/documents" -type f \( -name '*.svd' -o -name '*.asvd' \) -exec mv -t "$work/seeds/package" {} +
else
    echo "no corpus in $shared: starting from empty seeds"
fi

status=0
for pair in xml_fuzz:xml attribute_values_fuzz:attribute path_data_fuzz:path transform_list_fuzz:transform package_rebuild_fuzz:package; do
    target=${pair%%:*} seeds=$work/seeds/${pair#*:}
    echo "== $target: $(ls "$seeds" | wc -l) seeds, $seconds s"
    mkdir -p "$work/found/$target"
    if ! "$build/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
            "$work/found/$target" "$seeds" >"$work/$target.log" 2>&1; then
        status=1
        tail -n 40 "$work/$target.log"
        cp -r "$work/artifacts" "$build/artifacts-$target" && echo "crash inputs kept in $build/artifacts-$target/"
    fi
    grep -E '^#[0-9]+.*(DONE|cov:)' "$work/$target.log" | tail -n 1
    grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/$target.log"
done
exit $status
