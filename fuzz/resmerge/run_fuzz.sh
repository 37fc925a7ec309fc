#!/usr/bin/env bash
# Builds the resmerge fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds: manifest_fuzz seeded with the manifest.json files of the
# project and of the corpus's resource tree; mox_reader_fuzz with union files packed from the
# sample and corpus trees, a patch between two versions and the damaged files of the must-fail
# fixtures; apply_fuzz with patches made against the folder its fixed union is packed from.
# Usage: run_fuzz.sh [seconds per target (default 600)] [build-dir (default build-fuzz/resmerge)]
source "$(dirname "${BASH_SOURCE[0]}")/../fuzz_run.sh"

mkdir -p "$work/seeds/manifest" "$work/seeds/mox" "$work/seeds/patch"
find "$project/examples" "$project/tests/fixtures" ${corpus:+"$corpus/restree"} -name manifest.json \
    -exec cp -t "$work/seeds/manifest" --backup=numbered {} +

plain=$build/resmerge_plain
# pack FOLDER: packs a copy of FOLDER and prints the union's path.
pack() {
    local copy
    copy=$(mktemp -d "$work/pack.XXXX")
    cp -r "$1/." "$copy"
    "$plain" -c "$copy" >/dev/null
    find "$copy" -maxdepth 1 -name '*.mox' | head -n 1
}
cp "$(pack "$project/examples/res")" "$work/seeds/mox/examples.mox"
if [[ -n $corpus ]]; then
    for tree in "$corpus"/restree/*/; do
        [[ -f $tree/manifest.json ]] && cp "$(pack "$tree")" "$work/seeds/mox/$(basename "$tree").mox"
    done
fi
cp "$project"/tests/fixtures/must-fail/resmerge/* "$work/seeds/mox/"

# The folder apply_fuzz packs its fixed union from, and two changed versions of it.
base=$work/base
mkdir -p "$base/images"
printf '{"package": "org.example.fuzz"}' >"$base/manifest.json"
printf 'first file' >"$base/a.txt"
printf '%300s' '' | tr ' ' b >"$base/images/b.bin"
old=$(pack "$base")
for version in 1 2; do
    changed=$work/changed$version
    cp -r "$base" "$changed"
    printf 'changed %s' "$version" >"$changed/a.txt"
    [[ $version == 2 ]] && rm "$changed/images/b.bin" && printf 'new' >"$changed/c.txt"
    "$plain" -patch "$old" "$(pack "$changed")" "$work/seeds/patch/patch$version.mox" >/dev/null
done
cp "$work"/seeds/patch/*.mox "$work/seeds/mox/"

runTargets manifest_fuzz:manifest mox_reader_fuzz:mox apply_fuzz:patch
