#!/bin/sh
# Installs what the game, the settings tool and the tests need (Debian 12).
set -e
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config \
  libsdl2-dev libsdl2-ttf-dev libopenal-dev libvorbis-dev libogg-dev \
  libpng-dev zlib1g-dev libfontconfig-dev fonts-ipafont-gothic \
  libgl1-mesa-dri libegl-mesa0 libgtk-3-dev xvfb \
  libgtest-dev libgmock-dev libbenchmark-dev >/dev/null
