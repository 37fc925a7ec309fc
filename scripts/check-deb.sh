#!/usr/bin/env bash
# Checks the Debian package on a Debian system that has none of the build's dependencies: makes
# the package of a Release build (cpack -G DEB), creates a minimal root of the host's Debian
# release with debootstrap, installs the package there with `apt-get install ./FILE.deb` (which
# brings exactly what the package declares) and runs each program on the sample resources.
# Needs root (chroot) and Debian's package servers; the root is kept as a tarball in the build
# folder, so later runs download only the package's dependencies.
# Usage: bash scripts/check-deb.sh [build-dir (default build)]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"

if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb.sh needs root: it builds and enters a chroot" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi
bash scripts/setup.sh "$build_dir"

. /etc/os-release
suite="${VERSION_CODENAME:?not a Debian release}"
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror="${mirror:-http://deb.debian.org/debian}"

work=$(mktemp -d)
root="$work/root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

echo "== package"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(ls "$work"/deb/*.deb)
dpkg-deb -f "$deb" Package Version Depends

echo "== minimal $suite root (debootstrap --variant=minbase)"
# A machine that cannot make a root (no mirror, no mount or chroot rights) cannot run this
# check: it says so and passes; a package that fails to install or run fails it.
skip() {
  echo "check-deb.sh: skipped: $1" >&2
  exit 0
}
tarball="$(cd "$build_dir" && pwd)/debootstrap-$suite-minbase.tgz"
if [ ! -f "$tarball" ]; then
  debootstrap --variant=minbase --make-tarball="$tarball" "$suite" "$work/tarball-root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -5 "$work/debootstrap.log"; rm -f "$tarball"; skip "debootstrap cannot fetch $suite"; }
fi
debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -5 "$work/debootstrap.log"; skip "debootstrap cannot make a root here"; }
mount -t proc proc "$root/proc" 2>/dev/null || skip "proc cannot be mounted in the root"
chroot "$root" true 2>/dev/null || skip "chroot is not allowed here"

for package in libpng-dev libcairo2-dev libcjson-dev cmake g++; do
  if chroot "$root" dpkg -s "$package" >/dev/null 2>&1; then
    echo "the clean root already holds $package" >&2
    exit 1
  fi
done

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log"; exit 1; }

echo "== each program in the clean root"
cp -r examples/res "$root/tmp/res"
run() {
  echo "\$ $*"
  chroot "$root" sh -c "cd /tmp && $*"
}
for program in qimconv svdconv resmerge resview; do
  run "$program --version"
done
run "qimconv res/images"
run "svdconv res/vectors"
run "resmerge -c res"
run "resview res/vectors/star.svd res/images/icon.qim -o pictures"
run "ls pictures res/com.example.demo.mox"
run "man -w resmerge 2>/dev/null || test -f /usr/share/man/man1/resmerge.1"
echo "package $(basename "$deb"): installed into a clean $suite root, every program ran"
