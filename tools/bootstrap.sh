#!/usr/bin/env bash
# Installs every Debian package the game needs to build, test and run.
# Safe to run again: it only installs what is missing, and only then refreshes the package lists.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git
  # tests, benchmarks, checks
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy clang-14 libclang-rt-14-dev
  # engine
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpugixml-dev
  libcurl4-openssl-dev libssl-dev
  # fonts the game and the art bake use
  fonts-dejavu-core fonts-comfortaa fonts-wqy-microhei
  # art and sound bake (JPEG for the opaque pictures)
  librsvg2-dev libcairo2-dev libvorbis-dev libjpeg-dev zlib1g-dev
  # install, package and desktop checks: the manual page, the desktop entry and metainfo
  # validators, the Debian package's library scan
  help2man desktop-file-utils appstream dpkg-dev file
  # windowed checks under a virtual display
  xvfb x11-utils xdotool xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "bootstrap: missing packages and not root; install them as root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
