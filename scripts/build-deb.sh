#!/bin/bash
# Builds the Debian package of Vokabo: a release build of the program and
# the importer with Debian's compiler and linker flags (hardening included),
# packed by CPack into BUILD_DIR/vokabo_VERSION_ARCH.deb.
#
#     scripts/build-deb.sh [BUILD_DIR [CMAKE_OPTION...]]   # default: build-deb
#
# CMake options such as -DVOKABO_HOMEPAGE=https://... set the deployment's
# settings (packaging/CMakeLists.txt).
#
# Needs the packages of scripts/setup.sh (dpkg-dev for dpkg-buildflags and
# dpkg-shlibdeps, scdoc for the manual pages). Prints the package's path as
# the last line.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$source_dir/build-deb}")
shift $(($# > 0 ? 1 : 0))

# Debian's flags: optimisation, _FORTIFY_SOURCE, stack protector, full RELRO
# and immediate binding, as a package built by dpkg-buildpackage gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$source_dir" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DVOKABO_BUILD_TESTS=OFF -DVOKABO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/vokabo_*.deb
(cd "$dir" && cpack -G DEB >cpack.log) || { cat "$dir/cpack.log" >&2; exit 1; }
ls "$dir"/vokabo_*.deb
