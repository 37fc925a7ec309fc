#!/usr/bin/env bash
# resview --size 48 over two icon folders of the corpus, one process per folder, PNGs written:
# svg/bootstrap-icons (SVG documents) and vd (vector drawables, every sub-folder). Against, in
# the same rounds, alternating: resvg through its npm package in one node process over the same
# SVG files (width 48, PNGs written; resvg reads no vector drawables, so the vd folder has
# resview alone), and, once, for context, rsvg-convert -w 48 started once per file. Prints the
# medians of wall-clock and CPU seconds, icons per second, the ratio resview/resvg (target: at
# least 5) and the peak memory of each. Then film strips of the corpus animated vectors
# (film_strip.sh, also run on its own).
# Usage: run.sh <build-dir>     RESVIEW_BENCH_ROUNDS sets the rounds (default 5);
# RESVIEW_BENCH_NPM_DIR where @resvg/resvg-js is installed (default <build-dir>/resvg-js).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
rounds=${RESVIEW_BENCH_ROUNDS:-5}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "RESVIEW_BENCH_ROUNDS must be a positive integer" >&2; exit 2; }
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

resview=$build/resview/resview
if [[ ! -x $resview ]]; then
    echo "skipped: no resview program in $build"
    exit 0
fi

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
if [[ ! -d $shared/corpus/svg/bootstrap-icons || ! -d $shared/corpus/vd ]]; then
    echo "skipped: no corpus/svg/bootstrap-icons or corpus/vd in $shared"
    exit 0
fi
svgFolder=$(cd "$shared/corpus/svg/bootstrap-icons" && pwd)
vdFolder=$(cd "$shared/corpus/vd" && pwd)
svgFiles=$(find "$svgFolder" -maxdepth 1 -type f -name '*.svg' | wc -l)
vdFiles=$(find "$vdFolder" -type f -name '*.xml' | wc -l)

work=$(mktemp -d /tmp/resview-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
source "$project/bench/timing.sh"

# resvg's npm package, installed once into a folder outside the sources; without it (no node,
# no npm, no network) the baseline is skipped and said so.
npmDir=${RESVIEW_BENCH_NPM_DIR:-$build/resvg-js}
resvgNote=
if ! command -v node >/dev/null; then
    resvgNote="no node"
elif [[ ! -f $npmDir/node_modules/@resvg/resvg-js/package.json ]]; then
    if ! command -v npm >/dev/null; then
        resvgNote="no npm"
    elif ! npm install --prefix "$npmDir" --no-save --no-package-lock --no-audit --no-fund \
        @resvg/resvg-js@2.6.2 >"$work/npm.log" 2>&1; then
        resvgNote="npm could not install @resvg/resvg-js: $(tail -n 1 "$work/npm.log")"
    fi
fi
resvgScript=$project/bench/resview/resvg_render.mjs

# Checks that a run wrote one PNG per input.
expectPictures() {
    local written
    written=$(find "$1" -type f -name '*.png' | wc -l)
    (( written == $2 )) || { echo "$1: $written pictures for $2 inputs" >&2; exit 1; }
}

svgWalls=() svgCpus=() svgPeak=0
vdWalls=() vdCpus=() vdPeak=0
resvgWalls=() resvgCpus=() resvgInside=() resvgPeak=0
for ((i = 0; i < rounds; ++i)); do
    rm -rf "$work/out"
    mkdir -p "$work/out/resvg"
    measure "$resview" --size 48 "$svgFolder" -o "$work/out/svg" || exit 1
    expectPictures "$work/out/svg" "$svgFiles"
    svgWalls+=("$elapsed") svgCpus+=("$cpu")
    (( peak > svgPeak )) && svgPeak=$peak
    if [[ -z $resvgNote ]]; then
        measure node "$resvgScript" "$npmDir" "$svgFolder" "$work/out/resvg" || exit 1
        expectPictures "$work/out/resvg" "$svgFiles"
        resvgWalls+=("$elapsed") resvgCpus+=("$cpu")
        resvgInside+=("$(awk '{ print $2 }' "$work/stdout")")
        (( peak > resvgPeak )) && resvgPeak=$peak
    fi
    measure "$resview" --size 48 "$vdFolder" -o "$work/out/vd" || exit 1
    expectPictures "$work/out/vd" "$vdFiles"
    vdWalls+=("$elapsed") vdCpus+=("$cpu")
    (( peak > vdPeak )) && vdPeak=$peak
done

perSecond() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

svgWall=$(median "${svgWalls[@]}")
svgCpu=$(median "${svgCpus[@]}")
printf 'resview --size 48, one process per folder, PNGs written; medians of %d rounds\n' "$rounds"
printf '  svg/bootstrap-icons (%d files)\n' "$svgFiles"
printf '    resview        wall %ss  cpu %ss  %s icons/s (wall)  %s icons/s (cpu)  peak %s MiB\n' \
    "$svgWall" "$svgCpu" "$(perSecond "$svgFiles" "$svgWall")" "$(perSecond "$svgFiles" "$svgCpu")" "$(mib "$svgPeak")"
if [[ -z $resvgNote ]]; then
    resvgWall=$(median "${resvgWalls[@]}")
    resvgCpu=$(median "${resvgCpus[@]}")
    resvgRender=$(median "${resvgInside[@]}")
    printf '    resvg-js %s  wall %ss  cpu %ss  %s icons/s (wall)  %s icons/s (cpu)  peak %s MiB\n' \
        "$(node -p "require('$npmDir/node_modules/@resvg/resvg-js/package.json').version")" \
        "$resvgWall" "$resvgCpu" "$(perSecond "$svgFiles" "$resvgWall")" "$(perSecond "$svgFiles" "$resvgCpu")" \
        "$(mib "$resvgPeak")"
    printf '      (inside node, without its start: %ss, %s icons/s)\n' "$resvgRender" "$(perSecond "$svgFiles" "$resvgRender")"
    wallRatio=$(ratio "$resvgWall" "$svgWall")
    printf '    ratio resview/resvg in icons per second: %s wall, %s cpu (target at least 5)%s\n' \
        "$wallRatio" "$(ratio "$resvgCpu" "$svgCpu")" \
        "$(awk -v r="$wallRatio" 'BEGIN { if (r < 5) printf " TIME-TARGET-MISSED" }')"
else
    printf '    resvg-js       skipped: %s\n' "$resvgNote"
fi

# rsvg-convert, for context: a process per file, timed once over the whole folder.
if command -v rsvg-convert >/dev/null; then
    mkdir -p "$work/out/rsvg"
    childCpu
    cpuStart=$childSeconds
    start=$EPOCHREALTIME
    for file in "$svgFolder"/*.svg; do
        name=${file##*/}
        rsvg-convert -w 48 -o "$work/out/rsvg/${name%.svg}.png" "$file"
    done
    end=$EPOCHREALTIME
    childCpu
    rsvgWall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
    rsvgCpu=$(awk -v s="$cpuStart" -v e="$childSeconds" 'BEGIN { printf "%.3f", e - s }')
    # Peak memory of a process over every 50th file.
    rsvgPeak=0
    mapfile -t files < <(printf '%s\n' "$svgFolder"/*.svg | awk 'NR % 50 == 1')
    for file in "${files[@]}"; do
        peak=$(peakOf rsvg-convert -w 48 -o "$work/out/rsvg/peak.png" "$file")
        (( peak > rsvgPeak )) && rsvgPeak=$peak
    done
    printf '    rsvg-convert   wall %ss  cpu %ss  %s icons/s (wall)  peak %s MiB  (one round, a process per file)\n' \
        "$rsvgWall" "$rsvgCpu" "$(perSecond "$svgFiles" "$rsvgWall")" "$(mib "$rsvgPeak")"
else
    printf '    rsvg-convert   skipped: not installed\n'
fi

vdWall=$(median "${vdWalls[@]}")
vdCpu=$(median "${vdCpus[@]}")
printf '  vd (%d files; resview alone: resvg reads no vector drawables)\n' "$vdFiles"
printf '    resview        wall %ss  cpu %ss  %s icons/s (wall)  %s icons/s (cpu)  peak %s MiB\n' \
    "$vdWall" "$vdCpu" "$(perSecond "$vdFiles" "$vdWall")" "$(perSecond "$vdFiles" "$vdCpu")" "$(mib "$vdPeak")"

echo
bash "$project/bench/resview/film_strip.sh" "$build"
