#!/usr/bin/env bash
# How close resview's pictures come to rsvg-convert's: every SVG of corpus/svg/demanding (each
# sub-folder) and corpus/svg/odd drawn at 128 pixels on the larger side by both, compared by the
# mean absolute difference per premultiplied channel (levels 0..255). Prints per folder the files,
# the pairs compared, those set apart (rsvg-convert cannot read the file, resview failed, the
# sizes differ by more than a pixel) and the share of compared documents within 1, 3 and 8 levels; and how many files
# make svdconv print a warning (what a package loses), when the build's svdconv prints them.
# Usage: run.sh <build-dir>     FIDELITY_COMPARE names the png_difference program (default
# <build-dir>/bench/fidelity/png_difference: set it to measure a build that has none);
# FIDELITY_KEEP a directory that keeps the pictures and differences.txt (one line per file).
set -euo pipefail
export LC_ALL=C

build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
resview=$build/resview/resview
svdconv=$build/svdconv/svdconv
compare=${FIDELITY_COMPARE:-$build/bench/fidelity/png_difference}
for program in "$resview" "$svdconv" "$compare"; do
    [[ -x $program ]] || { echo "missing $program: build the project in $build first" >&2; exit 1; }
done
if ! command -v rsvg-convert >/dev/null; then
    echo "skipped: rsvg-convert is not installed"
    exit 0
fi

shared=${RESTOOLS_SHARED_DIR:-$project/../shared}
if [[ ! -d $shared/corpus/svg/demanding || ! -d $shared/corpus/svg/odd ]]; then
    echo "skipped: no corpus/svg/demanding or corpus/svg/odd in $shared"
    exit 0
fi
corpus=$(cd "$shared/corpus/svg" && pwd)

if [[ -n ${FIDELITY_KEEP:-} ]]; then
    mkdir -p "$FIDELITY_KEEP"
    work=$(cd "$FIDELITY_KEEP" && pwd)
    rm -rf "$work/resview" "$work/rsvg" "$work/svd"
else
    work=$(mktemp -d /tmp/fidelity-bench.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
: >"$work/differences.txt"
: >"$work/folders.txt"
: >"$work/comparisons.txt"

# Folders that hold SVG files themselves, relative to corpus/svg.
mapfile -t folders < <(find "$corpus/demanding" "$corpus/odd" -type f -name '*.svg' -printf '%h\n' |
    sort -u | sed "s|^$corpus/||")

printf 'resview --size 128 against rsvg-convert -w 128 -h 128 --keep-aspect-ratio; mean absolute\n'
printf 'difference per premultiplied channel (0..255); within N: share of compared documents\n'
warned=0
for folder in "${folders[@]}"; do
    mkdir -p "$work/resview/$folder" "$work/rsvg/$folder" "$work/svd/$folder"
    # resview goes on past a file it cannot draw (exit status 1): that file has no picture.
    "$resview" --size 128 "$corpus/$folder" -o "$work/resview/$folder" >/dev/null 2>"$work/resview.err" || true
    pairs=()
    files=0 rsvgFailed=0 resviewFailed=0
    for file in "$corpus/$folder"/*.svg; do
        name=$(basename "$file" .svg)
        files=$((files + 1))
        ours=$work/resview/$folder/$name.png theirs=$work/rsvg/$folder/$name.png
        if ! rsvg-convert -w 128 -h 128 --keep-aspect-ratio -o "$theirs" "$file" 2>/dev/null; then
            rsvgFailed=$((rsvgFailed + 1))
            echo "$folder/$name.svg rsvg-convert-failed" >>"$work/differences.txt"
        elif [[ ! -f $ours ]]; then
            resviewFailed=$((resviewFailed + 1))
            echo "$folder/$name.svg resview-failed" >>"$work/differences.txt"
        else
            pairs+=("$folder/$name.svg")
            printf '%s\t%s\n' "$ours" "$theirs"
        fi
    done >"$work/pairs.txt"
    "$compare" <"$work/pairs.txt" >"$work/results.txt"
    # rsvg-convert rounds the smaller side up where resview rounds it to the nearest: a picture
    # one pixel off on a side is drawn again by rsvg-convert at resview's size (a stretch of less
    # than a pixel) and compared, counted as "resized"; larger mismatches stay apart.
    resized=0
    mapfile -t results <"$work/results.txt"
    for i in "${!results[@]}"; do
        read -r kind ourSize theirSize <<<"${results[i]}"
        [[ $kind == size ]] || continue
        IFS=x read -r ourWidth ourHeight <<<"$ourSize"
        IFS=x read -r theirWidth theirHeight <<<"$theirSize"
        ((ourWidth - theirWidth <= 1 && theirWidth - ourWidth <= 1)) || continue
        ((ourHeight - theirHeight <= 1 && theirHeight - ourHeight <= 1)) || continue
        name=${pairs[i]##*/}
        theirs=$work/rsvg/$folder/${name%.svg}.png
        rsvg-convert -w "$ourWidth" -h "$ourHeight" -o "$theirs" "$corpus/${pairs[i]}"
        results[i]=$(printf '%s\t%s\n' "$work/resview/$folder/${name%.svg}.png" "$theirs" | "$compare")" resized"
        resized=$((resized + 1))
    done
    if ((${#pairs[@]} > 0)); then
        printf '%s\n' "${results[@]}" >"$work/results.txt"
        paste -d ' ' <(printf '%s\n' "${pairs[@]}") "$work/results.txt" >>"$work/differences.txt"
    fi

    # Files with at least one warning line of svdconv; the packages themselves are not looked at.
    "$svdconv" "$corpus/$folder" "$work/svd/$folder" >/dev/null 2>"$work/svdconv.err" || true
    warnings=$(sed -n 's/^svdconv: \(.*\): warning: .*/\1/p' "$work/svdconv.err" | sort -u | wc -l)
    warned=$((warned + warnings))

    printf '%s %d %d %d %d %d\n' "$folder" "$files" "$resized" "$rsvgFailed" "$resviewFailed" "$warnings" \
        >>"$work/folders.txt"
    sed "s|^|$folder |" "$work/results.txt" >>"$work/comparisons.txt"
done
# One row per folder, then one per top folder holding sub-folders (demanding), then all of them.
awk '
    function groups(folder, top) {
        top = folder
        sub(/\/.*/, "", top)
        list[1] = folder
        list[2] = top != folder ? top : ""
        list[3] = "all"
    }
    function add(key, field, n) {
        if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
        count[key, field] += n
    }
    NR == FNR {
        groups($1)
        for (g = 1; g <= 3; ++g) {
            if (list[g] == "") continue
            add(list[g], "files", $2); add(list[g], "resized", $3); add(list[g], "rsvg", $4)
            add(list[g], "resview", $5); add(list[g], "warnings", $6)
        }
        leaf[$1] = 1
        next
    }
    {
        groups($1)
        for (g = 1; g <= 3; ++g) {
            if (list[g] == "") continue
            if ($2 == "diff") { add(list[g], "compared", 1); add(list[g], "w1", $3 <= 1); add(list[g], "w3", $3 <= 3)
                                add(list[g], "w8", $3 <= 8) }
            if ($2 == "size") add(list[g], "sizes", 1)
            if ($2 == "unreadable") add(list[g], $3 == 1 ? "resview" : "rsvg", 1)
        }
    }
    function share(key, field, compared) {
        compared = count[key, "compared"]
        return compared ? sprintf("%d %3.0f%%", count[key, field], 100 * count[key, field] / compared) : "-"
    }
    function row(key) {
        printf "%-24s %6d %9d %8d %6d %9d %6d %9s %9s %9s %9s\n", key, count[key, "files"], count[key, "compared"],
            count[key, "resized"], count[key, "rsvg"], count[key, "resview"], count[key, "sizes"],
            share(key, "w1"), share(key, "w3"), share(key, "w8"), count[key, "warnings"]
    }
    END {
        printf "%-24s %6s %9s %8s %6s %9s %6s %9s %9s %9s %9s\n", "folder", "files", "compared", "resized",
            "rsvg-x", "resview-x", "size-x", "within 1", "within 3", "within 8", "warnings"
        for (i = 1; i <= keys; ++i) if (order[i] in leaf) row(order[i])
        for (i = 1; i <= keys; ++i) if (!(order[i] in leaf) && order[i] != "all") row(order[i])
        row("all")
    }' "$work/folders.txt" "$work/comparisons.txt"
printf 'rsvg-x: rsvg-convert cannot read the file (or wrote no PNG); resview-x: resview drew nothing;\n'
printf 'resized: compared after rsvg-convert drew at resview'"'"'s size, one pixel off on a side;\n'
printf 'size-x: the two pictures differ more in size. warnings: files for which svdconv prints a warning.\n'
if ((warned == 0)); then
    printf 'no warnings in this build\n'
fi
