#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox,
# package openbox) managing it, as on a desktop: a window then is mapped
# through the manager, which reparents and decorates it, and the start-up
# figures include that. Used inside xvfb-run by bench/run.sh.
#
#   bench/startup/with_window_manager.sh COMMAND [ARGS...]
set -euo pipefail
command -v openbox >/dev/null || { echo "with_window_manager.sh: openbox is missing (apt-get install openbox)" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null || true' EXIT
# The manager is ready once it has set its check window on the root window.
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.05
done
"$@"
