#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, once: every later
# run finds the packages present and returns at once.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  googletest libbenchmark-dev
  clang libclang-rt-dev
  mingw-w64 g++-mingw-w64-x86-64-posix
  wine wine64
  xvfb xauth x11-utils imagemagick
  xdotool xclip pcmanfm
  fonts-ipafont-gothic locales
  libuemf-dev
  adwaita-icon-theme libqt6svg6 qt6-image-formats-plugins libgdk-pixbuf2.0-bin zlib1g-dev
  at-spi2-core dbus-daemon python3 python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Orvik needs these Debian packages, which are not installed:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them as root (sudo apt-get install ${missing[*]}) and run this command again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine answers GetACP() = 932 only when the Japanese locale exists.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The locale ja_JP.UTF-8 is missing: as root, add it to /etc/locale.gen and run locale-gen." >&2
    exit 1
  fi
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
