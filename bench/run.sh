#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark in one command: builds the release build in build-bench/,
# builds the full word database from Debian's EDICT there if it is missing,
# times the import (plain and with --keep-progress), runs vokabo_bench, vokabo_search_bench,
# vokabo_text_bench, vokabo_recall_undo_bench, vokabo_review_bench, vokabo_backup_bench, vokabo_sync_bench and,
# under Xvfb, vokabo_statistics_draw_bench, vokabo_startup_bench and vokabo_index_build_bench.
# Everything it prints is also kept in build-bench/bench-results.txt.
#
#   bench/run.sh [Google Benchmark flags for vokabo_bench]
#
# VOKABO_BENCH_DB=FILE uses another word database instead of the import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
edict=/usr/share/edict/edict

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOKABO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vokabo_bench vokabo_startup_bench vokabo_recall_undo_bench vokabo_review_bench vokabo_search_bench vokabo_text_bench vokabo_sync_bench vokabo_backup_bench vokabo_update_bench vokabo_access_bench vokabo_statistics_draw_bench vokabo_index_build_bench vokabo-import vokabo runfolder -j"$(nproc)"

importer=$build/tools/import/vokabo-import
db=${VOKABO_BENCH_DB:-$build/edict-full.sqlite}
results=$build/bench-results.txt

run() {
  if [ ! -f "$db" ]; then
    [ -f "$edict" ] || { echo "bench/run.sh: $edict is missing (apt-get install edict)" >&2; exit 1; }
    echo "Building the full word database $db from $edict"
    "$importer" -q "$edict" "$db"
  fi

  # The import itself, three times into a scratch file; the median counts.
  if [ -f "$edict" ]; then
    scratch=$(mktemp -d "$build/import-run-XXXXXX")
    times=()
    for _ in 1 2 3; do
      start=$(date +%s%N)
      "$importer" -q -f "$edict" "$scratch/dict.sqlite"
      times+=($(( ($(date +%s%N) - start) / 1000000 )))
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
    echo "import of $edict with the search index: ${times[*]} ms, median $median ms (goal under 6000 ms: $([ "$median" -lt 6000 ] && echo met || echo NOT met))"
    # The frequency rank's own part of it, as the summary line gives it
    # (docs/importer.md: reading the words, the signal files, writing word_rank).
    rank_times=()
    for _ in 1 2 3; do
      rank_times+=($("$importer" -f "$edict" "$scratch/dict.sqlite" 2>/dev/null |
                     sed -n 's/^Frequency rank of .* in \([0-9.]*\) s.*/\1/p'))
    done
    echo "of which the frequency rank (word_rank): ${rank_times[*]} s, median $(printf '%s\n' "${rank_times[@]}" | sort -n | sed -n 2p) s"
    # The same without WordNet's counts, the rank's newest signal: what the
    # first glosses and the counts cost.
    rank_times=()
    for _ in 1 2 3; do
      rank_times+=($("$importer" -f --wordnet= "$edict" "$scratch/dict.sqlite" 2>/dev/null |
                     sed -n 's/^Frequency rank of .* in \([0-9.]*\) s.*/\1/p'))
    done
    echo "the frequency rank without WordNet's counts (--wordnet=): ${rank_times[*]} s, median $(printf '%s\n' "${rank_times[@]}" | sort -n | sed -n 2p) s"
    # An update that keeps the learner's progress: the same file again onto
    # itself with --keep-progress, every word matched.
    times=()
    for _ in 1 2 3; do
      start=$(date +%s%N)
      "$importer" -q -f -k "$scratch/dict.sqlite" "$edict" "$scratch/dict.sqlite"
      times+=($(( ($(date +%s%N) - start) / 1000000 )))
    done
    rm -rf "$scratch"
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 2p)
    echo "import of $edict with --keep-progress (unchanged re-import): ${times[*]} ms, median $median ms"
  fi

  "$build/bench/vokabo_bench" "$db" "$@"
  echo
  "$build/bench/vokabo_search_bench" "$db"
  echo
  "$build/bench/vokabo_text_bench" "$db"
  echo
  "$build/bench/vokabo_recall_undo_bench" "$db" --benchmark_min_time="${VOKABO_BENCH_MIN_TIME:-0.05}"
  echo
  "$build/bench/vokabo_review_bench" "$db" --benchmark_min_time="${VOKABO_BENCH_MIN_TIME:-0.05}"
  echo
  "$build/bench/vokabo_sync_bench" "$db"
  "$build/bench/vokabo_backup_bench" "$db" "$edict"
  echo
  "$build/bench/vokabo_update_bench" "$db" "$edict"
  echo
  NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$build/bench/vokabo_statistics_draw_bench"
  echo
  # With the accessibility bridge on, as under a screen reader.
  xvfb-run -a -s '-screen 0 1600x1200x24' dbus-run-session -- env -u NO_AT_BRIDGE \
    "$build/bench/vokabo_access_bench" "$db"
  echo
  NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$build/bench/vokabo_startup_bench" "$db"
  echo
  NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$build/bench/vokabo_index_build_bench" "$db"
  if [ -f "$edict" ]; then
    NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$root/bench/firststart/first_start.sh" \
      "$build/app/vokabo" "$build/run"
  fi
}

run "$@" 2>&1 | tee "$results"
