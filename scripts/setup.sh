# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs what is missing, configures and
# builds. Sourced, not run.

VOKABO_PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libwxsqlite3-3.2-dev libsqlite3-dev sqlite3
  libxml2-dev zlib1g-dev libicu-dev
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk fonts-dejavu-core edict faketime syncthing
  mecab-ipadic kanjidic-xml fonts-kanjistrokeorders wordnet-base skkdic-extra
  xvfb xauth xdotool x11-utils imagemagick time
  openbox desktop-file-utils
  scdoc dpkg-dev debhelper libfontconfig-dev lintian appstream man-db libxml2-utils
  python3 python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon
  libmecab-dev mecab-ipadic-utf8
  gettext wx-common wx3.2-i18n
)

vokabo_install_missing() {
  local missing=()
  for pkg in "${VOKABO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# vokabo_build BUILD_DIR [cmake options...]
vokabo_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# Everything both commands need before they do their own part: the packages
# and the development build. The run folder's word database is made by the
# program's first start, as for every user (app/FirstStart.h).
vokabo_setup() {
  vokabo_install_missing
  vokabo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
