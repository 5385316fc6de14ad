#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Vokabo from debian/ with dpkg-buildpackage
# (debhelper, dh with the CMake build system): the source tree as git
# holds it, uncommitted changes included, is copied into BUILD_DIR/source,
# because dpkg-buildpackage writes its results beside the source folder,
# and the packages land in BUILD_DIR.
#
#     scripts/build-deb.sh [BUILD_DIR]   # default: build-deb
#
# Needs the packages of scripts/setup.sh (debhelper, dpkg-dev, and the
# build dependencies of debian/control). Prints the binary package's path
# as the last line.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$source_dir/build-deb}")
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)

rm -rf "$dir/source" "$dir"/vokabo_* "$dir"/vokabo-dbgsym_*
mkdir -p "$dir/source"
# The files git knows (tracked, and new ones not ignored), not the build
# folders.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard \
    | xargs -0 -I{} sh -c '[ -e "{}" ] || [ -L "{}" ] && cp -P --parents "{}" "$0"' "$dir/source")
(cd "$dir/source" && dpkg-buildpackage -us -uc -j3 >"$dir/build.log" 2>&1) \
    || { tail -n 40 "$dir/build.log" >&2; exit 1; }
ls "$dir/vokabo_${version}_$(dpkg --print-architecture).deb"
