#!/usr/bin/env bash
# qimconv against qim_baseline (libpng decode, QOI encode, one write), run alternately on the
# real icons and on generated images. Prints per case the medians of wall-clock and of CPU
# (user + system) seconds of both programs, their ratios, and qimconv's peak memory against its
# budget: 3 x decoded image + QOI output, above qimconv's footprint when converting one pixel.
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
mkdir "$work/out" "$work/gen"
source "$project/bench/timing.sh"

# Largest (width x height x 4) + file size over the given QOI files, read from their headers:
# the memory budget's decoded image and QOI output. Prints "decoded qoi" in bytes.
qoiBudget() {
    local file w h size best=-1 decoded=0 qoi=0
    for file in "$@"; do
        read -r w h < <(od -An -v -tu1 -j4 -N8 "$file" |
            awk '{ for (i = 1; i <= NF; ++i) b[n++] = $i }
                 END { print ((b[0] * 256 + b[1]) * 256 + b[2]) * 256 + b[3],
                             ((b[4] * 256 + b[5]) * 256 + b[6]) * 256 + b[7] }')
        size=$(stat -c %s "$file")
        if (( w * h * 4 + size > best )); then
            best=$(( w * h * 4 + size )); decoded=$(( w * h * 4 )); qoi=$size
        fi
    done
    echo "$decoded $qoi"
}

# runCase label target: times qimCmd and baseCmd, one warm-up each first, then alternately.
# Their outputs (globs qimOut, baseOut) are removed before every run: both programs then create
# new files, and the cost of replacing an existing file stays out of the comparison. The
# baseline's QOI outputs give the memory budget. The time target is judged on CPU seconds,
# which waiting for a busy machine does not inflate.
runCase() {
    local label=$1 target=$2 i
    local -a qTimes=() bTimes=() qCpu=() bCpu=()
    local qPeak=0 bPeak=0
    for (( i = 0; i <= runs; ++i )); do
        rm -f $qimOut
        measure "${qimCmd[@]}" || return 1
        if (( i > 0 )); then qTimes+=("$elapsed"); qCpu+=("$cpu"); fi
        if (( peak > qPeak )); then qPeak=$peak; fi
        rm -f $baseOut
        measure "${baseCmd[@]}" || return 1
        if (( i > 0 )); then bTimes+=("$elapsed"); bCpu+=("$cpu"); fi
        if (( peak > bPeak )); then bPeak=$peak; fi
    done
    local decoded qoi
    read -r decoded qoi < <(qoiBudget $baseOut)
    awk -v label="$label" -v t="$target" -v q="$(median "${qTimes[@]}")" -v b="$(median "${bTimes[@]}")" \
        -v qc="$(median "${qCpu[@]}")" -v bc="$(median "${bCpu[@]}")" \
        -v peak="$(( qPeak * 1024 ))" -v bpeak="$(( bPeak * 1024 ))" -v floor="$(( floor * 1024 ))" \
        -v d="$decoded" -v o="$qoi" 'BEGIN {
        mib = 1048576; limit = 3 * d + o; rc = bc > 0 ? qc / bc : 0
        verdict = ""
        if (t != "-" && rc > t) verdict = verdict " TIME-TARGET-MISSED"
        # Below 1 MiB of pixels the allocator and library buffers outweigh the image.
        if (d >= mib && peak - floor > limit) verdict = verdict " MEMORY-TARGET-MISSED"
        printf "%-38s %7.3f %7.3f %5.2f %7.3f %7.3f %5.2f %6s %7.1f %7.1f %7.1f = 3 x %.1f + %.1f%s\n",
            label, q, b, q / b, qc, bc, rc, t, peak / mib, bpeak / mib, limit / mib, d / mib, o / mib, verdict }'
}

status=0  # a failing case is reported and the others still run

"$benchgen" "$work/gen"
# qimconv's footprint (code, libraries, decoder state) converting a single pixel; the budget
# covers image data, so the verdict compares peak - floor with it.
measure "$qimconv" "$work/gen/tiny.png" "$work/out/tiny.qim"
floor=$peak
echo "median of $runs runs each, alternating, after one warm-up run; ratios are qimconv / baseline;"
echo "the time target applies to the CPU ratio; qimconv memory floor (one-pixel image):" \
    "$(awk -v k="$floor" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
printf '%-38s %7s %7s %5s %7s %7s %5s %6s %7s %7s %7s\n' '' 'wall s' '' '' 'cpu s' '' '' '' \
    'peak' 'peak' 'limit'
printf '%-38s %7s %7s %5s %7s %7s %5s %6s %7s %7s %7s %s\n' case qimconv base ratio qimconv base \
    ratio target 'MiB' 'base' 'MiB' '= 3 x decoded + QOI'

# The corpus icons, copied flat into one folder (names made unique from their sub-paths).
shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
icons=$shared/corpus/png/icons
if [[ -d $icons ]]; then
    icons=$(cd "$icons" && pwd)
    mkdir "$work/icons"
    count=0
    while IFS= read -r -d '' file; do
        relative=${file#"$icons"/}
        cp "$file" "$work/icons/${relative//\//_}"
        count=$(( count + 1 ))
    done < <(find "$icons" -type f -name '*.png' -print0)
    qimCmd=("$qimconv" "$work/icons") qimOut="$work/icons/*.qim"
    baseCmd=("$baseline" "$work/icons") baseOut="$work/icons/*.qoi"
    runCase "icons batch ($count files, automatic)" - || status=1
else
    echo "icons batch: skipped, no corpus/png/icons in $shared"
fi

photo=$work/gen/photo.png
few=$work/gen/few.png
qimOut=$work/out/photo.qim
baseCmd=("$baseline" "$photo" "$work/out/photo.qoi") baseOut=$work/out/photo.qoi
qimCmd=("$qimconv" "$photo" "$qimOut" 0 1)
runCase "photo 4096x4096, format 1" 1.15 || status=1
qimCmd=("$qimconv" "$photo" "$qimOut" 0 2)
runCase "photo 4096x4096, format 2" 1.15 || status=1
qimCmd=("$qimconv" "$photo" "$qimOut" 1 2)
runCase "photo 4096x4096, format 2 compressed" 1.15 || status=1
qimOut=$work/out/few.qim
baseCmd=("$baseline" "$few" "$work/out/few.qoi") baseOut=$work/out/few.qoi
qimCmd=("$qimconv" "$few" "$qimOut")
runCase "16 colours 4096x4096, automatic" 1.5 || status=1
exit $status
