#!/usr/bin/env bash
# Installs the Debian packages the comparison and screen benchmarks in bench/ use (the peer tools, GEGL's
# introspection for timing its operations inside one process, the virtual display); quiet when all are
# there. The benchmarks themselves install nothing: run this once before them.
set -euo pipefail
packages=(gmic gegl gir1.2-gegl-0.4 python3-gi libvips-tools imagemagick xvfb xauth xdotool valgrind curl
  libx11-dev libxtst-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
