#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program in the run folder
# build/run; its first start there builds the word database.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

vokabo_setup

cd build/run
exec ../app/vokabo --data-folder
