#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; quiet when all are there.
set -euo pipefail

# fonts-dejavu-core and -extra (the italics): the build copies their faces beside the program, which draws
# its interface in them alone.
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libgif-dev libminizip-dev
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libsdl2-dev libx11-dev libcurl4-openssl-dev libssl-dev
  xvfb xauth imagemagick xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
