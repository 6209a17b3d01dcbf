#!/bin/sh
# Installs what the game, the settings tool and the tests need (Debian 12):
# only the packages that are not installed yet, so that a machine that has
# them all goes on at once.
set -e
# clang and libclang-rt-dev (Clang's sanitizer and libFuzzer runtimes, a
# package of their own) build the sanitizer leg of the tests.
PACKAGES="build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libopenal-dev libasound2-dev libx11-dev libvorbis-dev libogg-dev
  libpng-dev zlib1g-dev libfontconfig-dev fonts-ipafont-gothic
  libgl1-mesa-dri libegl-mesa0 libgtk-3-dev xvfb
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev"
# shellcheck disable=SC2086 # one word a package
INSTALLED=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $PACKAGES 2>/dev/null | awk '$2 == "ii" { print $1 }')
MISSING=""
for p in $PACKAGES; do
  if ! echo "$INSTALLED" | grep -qx "$p"; then MISSING="$MISSING $p"; fi
done
if [ -z "$MISSING" ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing:$MISSING"
$SUDO apt-get update -qq
# shellcheck disable=SC2086 # one word a package
$SUDO apt-get install -y -qq --no-install-recommends $MISSING >/dev/null
