# Shared by run.sh and test.sh: installs what is missing, configures and
# builds. Sourced, not run.

VOKABO_PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libwxsqlite3-3.2-dev libsqlite3-dev sqlite3
  libxml2-dev zlib1g-dev libicu-dev
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk edict faketime
  mecab-ipadic kanjidic-xml wordnet-base
  xvfb xauth xdotool x11-utils imagemagick
  openbox desktop-file-utils
  scdoc dpkg-dev lintian appstream man-db libxml2-utils
  python3
  libmecab-dev mecab-ipadic-utf8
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

# Gives the run folder a word database, once: an existing one holds the
# learner's ratings and is never replaced.
vokabo_prepare_database() {
  local build=$1 run=$1/run
  [ -f "$run/dict.sqlite" ] && return 0
  local importer=$build/tools/import/vokabo-import
  if [ -x "$importer" ] && [ -f /usr/share/edict/edict ]; then
    # The importer finds MeCab's IPA dictionary and KANJIDIC2 in their
    # packages' places for the frequency rank (docs/importer.md).
    echo "Building the word database from the EDICT dictionary (once)..."
    if "$importer" /usr/share/edict/edict "$run/dict.sqlite"; then
      return 0
    fi
    echo "The import failed; using the small sample database instead." >&2
  fi
  cp "$build/sample-dict.sqlite" "$run/dict.sqlite"
}

# Everything both commands need before they do their own part: the packages,
# the development build and a run folder with a word database.
vokabo_setup() {
  vokabo_install_missing
  vokabo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  vokabo_prepare_database build
}
