#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test headless under Xvfb:
# the plain-code tests, the GUI tests on the real frames, and the end-to-end
# tests of the built program. A second build with AddressSanitizer and UBSan
# runs the unit and GUI tests again.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

vokabo_setup

export NO_AT_BRIDGE=1
headless() { xvfb-run -a -s '-screen 0 1600x1200x24' "$@"; }

(cd build && headless ctest --output-on-failure --timeout 600)

vokabo_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVOKABO_SANITIZE=ON -DVOKABO_BUILD_BENCH=OFF
# GTK and fontconfig keep caches alive until exit; leaks are not what this
# run looks for.
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && headless ctest --output-on-failure --timeout 900 -LE e2e)
echo "All tests passed."
