#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first start as the learner sees it, timed from outside on an X display
# (run under xvfb-run; bench/run.sh does), three runs each, median in ms:
#
#   first window   the start until the first-start window is on the display
#                  (goal: under 1000 ms; the learner never sees nothing)
#   study window   the start until the study window, with EDICT built
#   hand-over      a second start in the same folder until it has ended,
#                  the first program's window raised (goal: under 1000 ms)
#   --version      the command line answered, no display used
#
#   bench/firststart/first_start.sh PROGRAM RUN_FOLDER
set -euo pipefail
program=$(realpath "$1")
staged=$(realpath "$2")
work=$(mktemp -d /tmp/vokabo-first-start-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_title PID REGEX: polls every 10 ms until the program shows a window
# with such a title.
wait_title() {
    local pid=$1 title=$2 i
    for ((i = 0; i < 12000; i++)); do
        xdotool search --all --onlyvisible --pid "$pid" --name "$title" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; return 1; }
        sleep 0.01
    done
    echo "no window $title" >&2
    return 1
}

median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }

first=() study=() handover=() version=()
for run in 1 2 3; do
    dir=$work/run-$run
    mkdir -p "$dir"
    cp -r "$staged/." "$dir/"
    rm -f "$dir"/dict.sqlite*
    start=$(now_ms)
    (cd "$dir" && exec "$program" --data-folder) >/dev/null 2>&1 &
    pid=$!
    wait_title "$pid" '^Vokabo: your word list$'
    first+=($(($(now_ms) - start)))
    wait_title "$pid" '^(Vokabo - |Tip of the Day$)'
    study+=($(($(now_ms) - start)))

    start=$(now_ms)
    (cd "$dir" && "$program" --data-folder) >/dev/null 2>&1
    handover+=($(($(now_ms) - start)))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    start=$(now_ms)
    env -u DISPLAY "$program" --version >/dev/null
    version+=($(($(now_ms) - start)))
done

echo "first start, the start until the first-start window: ${first[*]} ms, median $(median "${first[@]}") ms" \
     "(goal under 1000 ms: $([ "$(median "${first[@]}")" -lt 1000 ] && echo met || echo NOT met))"
echo "first start, the start until the study window (EDICT built): ${study[*]} ms, median $(median "${study[@]}") ms"
echo "second start in the same folder, until it handed over and ended: ${handover[*]} ms," \
     "median $(median "${handover[@]}") ms" \
     "(goal under 1000 ms: $([ "$(median "${handover[@]}")" -lt 1000 ] && echo met || echo NOT met))"
echo "vokabo --version without a display: ${version[*]} ms, median $(median "${version[@]}") ms"
