#!/usr/bin/env bash
# Builds the svdconv fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given seconds, seeded from the shared corpus: whole SVG and vector-drawable
# documents for the XML target, the "d"/"android:pathData" and "transform" values for the value
# targets, the documents' <style> sheets and "style" attributes (as rules) for the style-sheet
# target, and the documents compiled into .svd/.asvd packages for the package target.
# Usage: run_fuzz.sh [seconds per target (default 600)] [build-dir (default build-fuzz/svdconv)]
source "$(dirname "${BASH_SOURCE[0]}")/../fuzz_run.sh"

mkdir -p "$work/seeds/xml" "$work/seeds/attribute" "$work/seeds/path" "$work/seeds/transform" "$work/seeds/style" \
    "$work/seeds/package"

# One seed file per distinct attribute value, written through the printf format given.
seedValues() {
    local pattern=$1 folder=$2 format=${3:-%s} i=0 value
    while IFS= read -r value; do
        printf "$format" "$value" >"$folder/$i"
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
    seedValues '(^|[[:space:]])style' "$work/seeds/style" 'g > .a, #b {%s}'
    i=0
    while IFS= read -r -d '' sheet; do
        printf '%s' "$sheet" >"$work/seeds/style/sheet-$i"
        i=$(( i + 1 ))
    done < <(find "$corpus/svg" -type f -name '*.svg' -exec perl -0777 -ne \
                 'while (/<style[^>]*>(.*?)<\/style>/gs) { (my $s = $1) =~ s/<!\[CDATA\[|\]\]>//g; print "$s\0" }' {} +)
    # The converter's directory mode compiles one folder level: give every document a flat name.
    mkdir -p "$work/documents"
    i=0
    while IFS= read -r -d '' document; do
        cp "$document" "$work/documents/$i.${document##*.}"
        i=$(( i + 1 ))
    done < <(find "$corpus/svg" "$corpus/vd" "$corpus/avd" -type f \( -name '*.svg' -o -name '*.xml' \) -size -20k -print0)
    "$build/package_seeds" "$work/documents" >/dev/null 2>&1 || true
    find "$work/documents" -type f \( -name '*.svd' -o -name '*.asvd' \) -exec mv -t "$work/seeds/package" {} +
fi

runTargets xml_fuzz:xml attribute_values_fuzz:attribute path_data_fuzz:path transform_list_fuzz:transform \
    style_sheet_fuzz:style package_rebuild_fuzz:package
