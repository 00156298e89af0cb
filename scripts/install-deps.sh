#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, skipping those already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgles-dev libegl-dev libfontconfig-dev libsqlite3-dev libcurl4-openssl-dev libpugixml-dev libicu-dev
  nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0 jq xdotool
  desktop-file-utils appstream help2man dpkg-dev
  chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
