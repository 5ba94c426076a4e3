#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Pelora.Quarda.
# Idempotent: packages already present are left alone. Run as root or with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev libxcb1-dev libwayland-dev libwayland-bin
  libsqlite3-dev libssl-dev libsodium-dev libargon2-dev
  libgtest-dev libgmock-dev googletest
  libcanberra-dev
  clang libclang-rt-dev clang-format
  fonts-wine fonts-liberation fontconfig
  wmctrl imagemagick
  adwaita-icon-theme shared-mime-info desktop-file-utils xdg-utils libfile-mimeinfo-perl
  xvfb xauth trayer x11-utils
  xdotool openbox wmctrl xclip libglib2.0-bin libxml2-utils
  weston xwayland sway wl-clipboard qt6-wayland
  at-spi2-core python3-pyatspi dbus
  openssl gnupg time
  acl e2fsprogs fuse3 libfuse3-dev
  file lintian appstream man-db groff-base bash-completion
  argon2 age p7zip-full zsh fish
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
