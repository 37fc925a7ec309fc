#!/usr/bin/env bash
# Opens resview's galleries in headless Chromium and checks that every picture loaded: the page's
# own script marks each <img> (data-settled) and <body> (data-images), and --dump-dom shows the
# document after the page has loaded; and that the page sorts its cards by size. Galleries of the sample resources: the folder after
# conversion, the union file packed from it, and (as a control that broken pictures are seen)
# a copy of the folder's gallery with one picture removed.
# Usage: gallery_browser.sh BUILD_DIR EXAMPLES_RES_DIR. Exit status 77 (skipped) without Chromium.
set -euo pipefail
build=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "skipped: Chromium (Debian package chromium) is needed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/res"
"$build/qimconv/qimconv" "$work/res/images" >/dev/null
"$build/svdconv/svdconv" --quiet "$work/res/vectors"
"$build/svdconv/svdconv" --quiet "$work/res/drawable"
"$build/resmerge/resmerge" -c "$work/res" >/dev/null
"$build/resview/resview" "$work/res" --gallery "$work/folder"
# Inside a union file, documents follow no reference to other files: the animated vector whose
# parts live in other files is shown as not drawn there (exit status 1), its package is drawn.
"$build/resview/resview" "$work/res/com.example.demo.mox" --gallery "$work/union" 2>"$work/union.err" || true
grep -qv 'drawable/avd_pulse.xml' "$work/union.err" && { cat "$work/union.err"; exit 1; }
cp -r "$work/folder" "$work/broken"
first=$(find "$work/broken/pictures" -type f | sort | head -n 1)
rm "$first"

sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
# The DOM as the browser holds it once the page and its pictures have loaded (of the gallery $1,
# opened with the fragment $2).
dump() {
  timeout 120 "$browser" --headless "${sandbox[@]}" --disable-gpu --no-first-run \
    --user-data-dir="$work/profile" --virtual-time-budget=10000 --dump-dom "file://$1/index.html${2:-}" 2>/dev/null
}

# How often the text $1 occurs in standard input (grep -c counts lines).
occurrences() {
  local found
  found=$(grep -o -- "$1" || true)
  if [ -z "$found" ]; then echo 0; else wc -l <<<"$found"; fi
}

failed=0
check() {  # gallery, expected value of data-images, expected broken pictures
  local dom pictures loaded broken
  dom=$(dump "$work/$1")
  pictures=$(occurrences '<img ' <"$work/$1/index.html")
  loaded=$(occurrences 'data-settled="loaded"' <<<"$dom")
  broken=$(occurrences 'data-settled="broken"' <<<"$dom")
  if ! grep -q "<body data-images=\"$2\"" <<<"$dom" || [ "$broken" -ne "$3" ] ||
     [ "$((loaded + broken))" -ne "$pictures" ] || [ "$pictures" -lt 10 ]; then
    echo "FAIL $1: $pictures pictures, $loaded loaded, $broken broken; body: $(grep -o '<body[^>]*>' <<<"$dom")"
    failed=1
  else
    echo "ok $1: $pictures pictures, $loaded loaded, $broken broken"
  fi
}
# Sorted by size (index.html#size): the cards' sizes in the order the browser holds them.
sizes=$(dump "$work/folder" "#size" | grep -o '<figure[^>]*data-size="[0-9]*"' | grep -o '[0-9]*"$' | tr -d '"')
if [ "$(wc -l <<<"$sizes")" -lt 10 ] || [ "$sizes" != "$(sort -n <<<"$sizes")" ]; then
  echo "FAIL sorting by size:" $sizes
  failed=1
else
  echo "ok sorted by size:" $sizes
fi
check folder loaded 0
check union loaded 0
check broken "1 broken" 1
exit $failed
