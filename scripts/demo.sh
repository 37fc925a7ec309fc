#!/usr/bin/env bash
# The main job: sets up and builds the project, then converts a copy of the bundled
# sample resources (examples/res) in out/res, draws what was compiled into out/pictures,
# reports where the results are, and ends with a gallery page of the resource tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build

rm -rf out
mkdir -p out
cp -r examples/res out/res

echo "== qimconv: PNG images to .qim"
./build/qimconv/qimconv out/res/images
./build/qimconv/qimconv out/res/images/photo.png out/res/images/photo-tiled.qim 1 0 1

echo
echo "== svdconv: SVG documents to .svd, vector drawables to .asvd"
./build/svdconv/svdconv out/res/vectors

echo
echo "== resmerge: pack the resource tree into one union file, then list it"
./build/resmerge/resmerge -c out/res
./build/resmerge/resmerge -dump out/res/com.example.demo.mox

echo
echo "== resview: the compiled vectors and images drawn back into PNG pictures"
mapfile -t compiled < <(find out/res \( -name '*.svd' -o -name '*.asvd' -o -name '*.qim' \) | sort)
./build/resview/resview "${compiled[@]}" -o out/pictures

echo
echo "Results:"
find out \( -name '*.qim' -o -name '*.svd' -o -name '*.asvd' -o -name '*.mox' \) | sort | while read -r f; do
  printf '  %s (%s bytes)\n' "$f" "$(stat -c %s "$f")"
done
echo "  pictures drawn from them: out/pictures/"

echo
echo "== resview: a gallery of the resource tree, each source beside what it compiles into"
./build/resview/resview out/res --gallery out/gallery
echo "Gallery (open it in a browser): $(pwd)/out/gallery/index.html"
