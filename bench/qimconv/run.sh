#!/usr/bin/env bash
# qimconv against qim_baseline (libpng decode, QOI encode, one write), run alternately on the
# real icons and on generated images. Prints per case the median wall-clock seconds of both,
# their ratio, the ratio of median CPU seconds, and qimconv's peak memory against its budget
# (3 x decoded image + QOI output, above qimconv's own footprint).
# Usage: run.sh <build-dir>     QIM_BENCH_RUNS sets the runs per program and case (default 7).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
runs=${QIM_BENCH_RUNS:-7}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "QIM_BENCH_RUNS must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

qimconv=$build/qimconv/qimconv
baseline=$build/bench/qimconv/qim_baseline
benchgen=$build/bench/qimconv/qim_benchgen
for tool in "$qimconv" "$baseline" "$benchgen"; do
    [[ -x $tool ]] || { echo "missing $tool: build the project in $build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"

# Runs one command under /usr/bin/time; sets elapsed (wall seconds), cpu (user + system
# seconds) and peak (max resident set, KiB).
measure() {
    local start end
    start=$EPOCHREALTIME
    if ! /usr/bin/time -f '%M %U %S' -o "$work/time" "$@" >/dev/null 2>"$work/stderr"; then
        echo "failed: $*" >&2
        cat "$work/stderr" >&2
        return 1
    fi
    end=$EPOCHREALTIME
    elapsed=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
    read -r peak user sys < <(tail -n 1 "$work/time")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Largest (width x height x 4) + file size over the given QOI files, read from their headers:
# the memory budget's decoded image and QOI output. Prints "decoded qoi" in bytes.
qoiBudget() {
    local file w h best=-1 decoded=0 qoi=0
    for file in "$@"; do
        read -r w h < <(od -An -v -tu1 -j4 -N8 "$file" |
            awk '{ for (i = 1; i <= NF; ++i) b[n++] = $i }
                 END { print ((b[0] * 256 + b[1]) * 256 + b[2]) * 256 + b[3],
                             ((b[4] * 256 + b[5]) * 256 + b[6]) * 256 + b[7] }')
        local size=$(stat -c %s "$file")
        if (( w * h * 4 + size > best )); then
            best=$(( w * h * 4 + size )); decoded=$(( w * h * 4 )); qoi=$size
        fi
    done
    echo "$decoded $qoi"
}

mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# qimconv's own footprint (code, libraries, heap arenas) before any image: the memory budget
# covers image data, so the verdict compares peak - floor with it (icons are smaller than the floor).
floor=0
if measure "$qimconv" --help 2>/dev/null; then floor=$peak; fi
echo "qimconv memory floor (qimconv --help): $(awk -v k="$floor" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
printf '%-38s %8s %8s %6s %6s %6s %9s %9s %s\n' case qimconv baseline ratio cpu target \
    'peak MiB' 'limit MiB' '(decoded + QOI MiB)'

# runCase label target qoi-glob: times the commands in qimCmd and baseCmd, one warm-up each
# first, then runs alternately; the baseline's QOI outputs (qoi-glob) give the memory budget.
runCase() {
    local label=$1 target=$2 glob=$3 i
    local -a qTimes=() bTimes=() qCpu=() bCpu=()
    local qPeak=0
    for (( i = 0; i <= runs; ++i )); do
        measure "${qimCmd[@]}" || return 1
        if (( i > 0 )); then qTimes+=("$elapsed"); qCpu+=("$cpu"); fi
        (( peak > qPeak )) && qPeak=$peak
        measure "${baseCmd[@]}" || return 1
        if (( i > 0 )); then bTimes+=("$elapsed"); bCpu+=("$cpu"); fi
    done
    local q b qc bc decoded qoi
    q=$(median "${qTimes[@]}"); b=$(median "${bTimes[@]}")
    qc=$(median "${qCpu[@]}"); bc=$(median "${bCpu[@]}")
    read -r decoded qoi < <(qoiBudget $glob)
    local limit=$(( 3 * decoded + qoi )) peakBytes=$(( qPeak * 1024 )) floorBytes=$(( floor * 1024 ))
    awk -v label="$label" -v q="$q" -v b="$b" -v qc="$qc" -v bc="$bc" -v t="$target" \
        -v peak="$peakBytes" -v floor="$floorBytes" -v limit="$limit" -v d="$decoded" -v o="$qoi" 'BEGIN {
        r = q / b; rc = bc > 0 ? qc / bc : 0
        verdict = ""
        if (t != "-" && r > t) verdict = verdict " TIME-TARGET-MISSED"
        if (peak - floor > limit) verdict = verdict " MEMORY-TARGET-MISSED"
        printf "%-38s %8.3f %8.3f %6.2f %6.2f %6s %9.1f %9.1f (%.1f + %.1f)%s\n", label, q, b, r, rc, t,
            peak / 1048576, limit / 1048576, d / 1048576, o / 1048576, verdict }'
}

status=0  # a failing case is reported and the others still run

# Inputs: the corpus icons copied flat (names made unique from their sub-paths), generated images.
shared=
for candidate in "$project/../shared" /work/shared; do
    if [[ -d $candidate/corpus ]]; then shared=$(cd "$candidate" && pwd); break; fi
done
icons=${shared:+$shared/corpus/png/icons}
if [[ -n $icons && -d $icons ]]; then
    mkdir "$work/icons"
    count=0
    while IFS= read -r -d '' file; do
        relative=${file#"$icons"/}
        cp "$file" "$work/icons/${relative//\//_}"
        count=$(( count + 1 ))
    done < <(find "$icons" -type f -name '*.png' -print0)
    qimCmd=("$qimconv" "$work/icons")
    baseCmd=("$baseline" "$work/icons")
    runCase "icons batch ($count files, automatic)" - "$work/icons/*.qoi" || status=1
else
    echo "icons batch: skipped, no corpus/png/icons in ../shared or /work/shared"
fi

mkdir "$work/gen"
"$benchgen" "$work/gen"
photo=$work/gen/photo.png
few=$work/gen/few.png
baseCmd=("$baseline" "$photo" "$work/out/photo.qoi")
qimCmd=("$qimconv" "$photo" "$work/out/photo.qim" 0 1)
runCase "photo 4096x4096, format 1" 1.15 "$work/out/photo.qoi" || status=1
qimCmd=("$qimconv" "$photo" "$work/out/photo.qim" 0 2)
runCase "photo 4096x4096, format 2" 1.15 "$work/out/photo.qoi" || status=1
qimCmd=("$qimconv" "$photo" "$work/out/photo.qim" 1 2)
runCase "photo 4096x4096, format 2 compressed" 1.15 "$work/out/photo.qoi" || status=1
baseCmd=("$baseline" "$few" "$work/out/few.qoi")
qimCmd=("$qimconv" "$few" "$work/out/few.qim")
runCase "16 colours 2048x2048, automatic" 1.5 "$work/out/few.qoi" || status=1
echo "median of $runs runs each, alternating, after one warm-up run; ratio = qimconv / baseline" \
    "wall clock, cpu = the same for user + system seconds"
exit $status
