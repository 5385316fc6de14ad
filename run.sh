#!/usr/bin/env bash
# Installs what is missing, builds, prepares the run folder build/run and
# starts the program there.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

vokabo_setup

cd build/run
exec ../app/vokabo
