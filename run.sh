#!/usr/bin/env bash
# Installs what is missing, builds, prepares the run folder build/run and
# starts the program there.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

vokabo_install_missing
vokabo_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
vokabo_prepare_database build

cd build/run
exec ../app/vokabo
