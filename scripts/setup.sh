#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then configures
# and builds everything in Release into build/. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

# librsvg2-bin: rsvg-convert, the reference renderer resview's corpus tests compare with.
# libwebp-dev: resview's animated WebP pictures.
packages=(cmake g++ make pkg-config libpng-dev zlib1g-dev rapidjson-dev libqoi-dev libcereal-dev
          libcjson-dev libcairo2-dev libwebp-dev libgtest-dev librsvg2-bin time)
# ninja-build: builds the example consumer project; dpkg-dev: dpkg-shlibdeps, which computes the
# Debian package's dependencies.
packages+=(ninja-build dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
