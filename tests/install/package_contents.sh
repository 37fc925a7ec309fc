#!/usr/bin/env bash
# Makes the Debian package of a build (cpack -G DEB) in a temporary folder and checks its
# contents list (dpkg-deb -c) and that its dependencies were read off the programs.
# Usage: package_contents.sh BUILD_DIR. Exit status 77 (skipped) without dpkg-shlibdeps.
set -euo pipefail
build=$(cd "$1" && pwd)
if ! command -v dpkg-shlibdeps >/dev/null || ! command -v dpkg-deb >/dev/null; then
  echo "skipped: dpkg-shlibdeps (package dpkg-dev) is needed to compute the dependencies"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
cat >"$work/expected" <<'LIST'
./usr/bin/qimconv
./usr/bin/resmerge
./usr/bin/resview
./usr/bin/svdconv
./usr/lib/cmake/restools/RestoolsPngSettings.cmake
./usr/lib/cmake/restools/RestoolsResources.cmake
./usr/lib/cmake/restools/restoolsConfig.cmake
./usr/lib/cmake/restools/restoolsConfigVersion.cmake
./usr/share/man/man1/qimconv.1
./usr/share/man/man1/resmerge.1
./usr/share/man/man1/resview.1
./usr/share/man/man1/svdconv.1
LIST
if ! diff -u "$work/expected" "$work/files"; then
  echo "the package's files differ from the list above"
  exit 1
fi

# Computed from the programs: libpng for qimconv, Cairo for resview, cJSON for resmerge.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libpng16-16 libcairo2 libcjson1 libstdc++6; do
  if [[ ",$depends" != *", $library "* && ",$depends" != *",$library "* ]]; then
    echo "Depends lacks $library"
    exit 1
  fi
done
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")" ]
echo "package $(basename "$deb"): contents and dependencies as expected"
