#!/usr/bin/env bash
# Builds the example consumer project (a copy of examples/) with Ninja through
# restools_add_resources and checks, in Ninja's own record of what it ran (.ninja_log), that
#   1. the first build converts or copies every resource file and packs the union file;
#   2. a second build runs nothing;
#   3. touching one SVG runs exactly its conversion and the union step;
#   4. touching an animator file an animated vector references runs that vector's conversion
#      (and the animator's copy) and the union step;
#   5. changing one image's entry in png-config.json converts that image alone again;
#   6. removing a resource file drops its output from the union file.
#   7. FILTER takes only the files its globs match, and manifest.json;
#   8. the installed package (cmake --install into a temporary prefix, found through
#      CMAKE_PREFIX_PATH) builds the project the same way.
# Usage: consumer_build.sh RESTOOLS_BUILD_DIR EXAMPLES_DIR. Exit status 77 (skipped) without ninja.
set -euo pipefail
restools=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
if ! command -v ninja >/dev/null; then
  echo "skipped: ninja (package ninja-build) is needed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/src"
build="$work/build"
cmake -S "$work/src" -B "$build" -G Ninja -Drestools_DIR="$restools" >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }

# Each output Ninja has logged, with the time it logged for it, relative to the build folder.
# Ninja may compact its log when it reloads build.ninja, so a build is told by what changed here,
# not by the lines it appended.
logged_outputs() {
  [ -f "$build/.ninja_log" ] || return 0
  grep -v '^#' "$build/.ninja_log" | awk -F'\t' '{ last[$4] = $3 } END { for (o in last) print o "\t" last[o] }' |
    sed "s|^$build/||" | sort -u
}

# Builds, then prints the outputs that build ran, one per line, sorted. CMake's own check of the
# listed folders (cmake.verify_globs) and the per-image settings stamps are left out: they are
# bookkeeping, not conversions.
build_and_list() {
  logged_outputs >"$work/before"
  ninja -C "$build" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
  logged_outputs | comm -13 "$work/before" - | cut -f1 |
    grep -v -e 'cmake.verify_globs$' -e '\.settings$' -e '^build.ninja$' | sort -u || true
}

# Compares what a build ran with what it should have run.
expect_ran() {
  local step=$1 expected=$2 actual=$3
  if [ "$actual" != "$expected" ]; then
    echo "$step: ran"
    echo "${actual:-(nothing)}"
    echo "expected"
    echo "${expected:-(nothing)}"
    exit 1
  fi
  echo "$step: as expected"
}

union=res/com.example.demo.mox
first=$(build_and_list)
expected_first=$(printf '%s\n' \
  res/animator/pulse.xml res/drawable/avd_pulse.asvd res/drawable/ic_dot.asvd \
  res/images/button.9.png res/images/icon.qim res/images/photo.qim res/images/png-config.json \
  res/images/ramp16.qim res/images/shadow.qim res/manifest.json res/strings/en.properties \
  res/vectors/avd_heart_beat.asvd res/vectors/badge.svd res/vectors/ic_heart.asvd res/vectors/star.svd \
  "$union" | sort)
expect_ran "first build" "$expected_first" "$first"
"$restools/resmerge/resmerge" -dump "$build/$union" >"$work/dump.log"
grep -q 'vectors/star.svd' "$work/dump.log" || { cat "$work/dump.log"; echo "star.svd is not in the union file"; exit 1; }

expect_ran "second build" "" "$(build_and_list)"
grep -q 'no work to do' "$work/build.log" || { cat "$work/build.log"; exit 1; }

touch "$work/src/res/vectors/star.svg"
expect_ran "star.svg touched" "$(printf '%s\n' "$union" res/vectors/star.svd | sort)" "$(build_and_list)"

touch "$work/src/res/animator/pulse.xml"
expect_ran "referenced animator touched" \
  "$(printf '%s\n' "$union" res/animator/pulse.xml res/drawable/avd_pulse.asvd | sort)" "$(build_and_list)"

sed -i 's/"icon.png": 1/"icon.png": 0/' "$work/src/res/images/png-config.json"
expect_ran "icon.png's settings changed" \
  "$(printf '%s\n' "$union" res/images/icon.qim res/images/png-config.json | sort)" "$(build_and_list)"

rm "$work/src/res/strings/en.properties"
expect_ran "en.properties removed" "$union" "$(build_and_list)"
"$restools/resmerge/resmerge" -dump "$build/$union" >"$work/dump.log"
if grep -q 'en.properties' "$work/dump.log"; then
  echo "the union file still holds the removed strings/en.properties"
  exit 1
fi

# A project of its own taking only the vectors.
mkdir "$work/filtered"
cat >"$work/filtered/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(filtered LANGUAGES NONE)
find_package(restools REQUIRED)
restools_add_resources(TARGET vectors RESOURCES "$work/src/res" OUTPUT res FILTER "vectors/*.svg" "vectors/ic_*")
CMAKE
build="$work/filtered/build"
cmake -S "$work/filtered" -B "$build" -G Ninja -Drestools_DIR="$restools" >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
expect_ran "FILTER vectors/*.svg vectors/ic_*" \
  "$(printf '%s\n' "$union" res/manifest.json res/vectors/badge.svd res/vectors/ic_heart.asvd res/vectors/star.svd | sort)" \
  "$(build_and_list)"

# The package as installed: its config file names the installed programs.
cmake --install "$restools" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
build="$work/installed-build"
cmake -S "$work/src" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
grep -q "$work/prefix/bin/svdconv" "$build/build.ninja" || { echo "the installed svdconv is not used"; exit 1; }
expect_ran "installed package, first build" "$(echo "$expected_first" | grep -v en.properties)" "$(build_and_list)"
