#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark in one command: builds the release build in build-bench/,
# builds the full word database from Debian's EDICT there if it is missing,
# times the import (plain and with --keep-progress), runs vokabo_bench, vokabo_search_bench,
# vokabo_text_bench, vokabo_recall_undo_bench, vokabo_review_bench, vokabo_backup_bench, vokabo_sync_bench,
# vokabo_kanji_bench (with Debian's KANJIDIC2) and,
# under Xvfb, vokabo_statistics_draw_bench, vokabo_startup_bench, vokabo_index_build_bench and
# vokabo_translations_bench.
# Everything it prints is also kept in build-bench/bench-results.txt.
#
#   bench/run.sh [Google Benchmark flags for vokabo_bench]
#
# VOKABO_BENCH_DB=FILE uses another word database instead of the import.
# VOKABO_BENCH_4X=0 leaves out the figures at four times the dictionary
# (build-bench/edict-4x, made by bench/make_edict_4x.sh, and its import).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
edict=/usr/share/edict/edict
kanjidic=/usr/share/edict/kanjidic2.xml.gz

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOKABO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vokabo_bench vokabo_startup_bench vokabo_recall_undo_bench vokabo_review_bench vokabo_search_bench vokabo_text_bench vokabo_sync_bench vokabo_backup_bench vokabo_update_bench vokabo_access_bench vokabo_statistics_draw_bench vokabo_index_build_bench vokabo_kanji_bench vokabo_translations_bench vokabo_deck_size_bench vokabo-import vokabo runfolder -j"$(nproc)"

importer=$build/tools/import/vokabo-import
db=${VOKABO_BENCH_DB:-$build/edict-full.sqlite}
results=$build/bench-results.txt
edict4x=$build/edict-4x
db4x=$build/edict-4x.sqlite
with_4x=${VOKABO_BENCH_4X:-1}
headless() { NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$@"; }
# Under a window manager, as on a desktop.
managed() { headless "$root/bench/startup/with_window_manager.sh" "$@"; }

# The rank's own seconds (the importer's summary line) in three imports of
# EDICT into the scratch folder with the importer's further OPTIONS, and
# their median, after LABEL.
rank_figure() {
  local label=$1
  shift
  local rank_times=()
  for _ in 1 2 3; do
    rank_times+=($("$importer" -f "$@" "$edict" "$scratch/dict.sqlite" 2>/dev/null |
                   sed -n 's/^Frequency rank of .* in \([0-9.]*\) s.*/\1/p'))
  done
  echo "$label: ${rank_times[*]} s, median $(printf '%s\n' "${rank_times[@]}" | sort -n | sed -n 2p) s"
}

# One import of SOURCE into a scratch file and one update of it onto itself
# with --keep-progress, each with its time and peak memory (/usr/bin/time,
# package time).
import_figures() {
  local label=$1 source=$2 scratch
  scratch=$(mktemp -d "$build/import-run-XXXXXX")
  /usr/bin/time -f "%e %M" -o "$scratch/import.time" "$importer" -q "$source" "$scratch/dict.sqlite" 2>/dev/null
  /usr/bin/time -f "%e %M" -o "$scratch/update.time" "$importer" -q -f -k "$scratch/dict.sqlite" "$source" \
    "$scratch/dict.sqlite" 2>/dev/null
  read -r isec ikb < "$scratch/import.time"
  read -r usec ukb < "$scratch/update.time"
  echo "$label: import $isec s, peak $((ikb / 1024)) MB; update with --keep-progress $usec s, peak $((ukb / 1024)) MB (goal at 1x: under 5 s and 250 MB)"
  rm -rf "$scratch"
}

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
    rank_figure "of which the frequency rank (word_rank)"
    # The same without WordNet's counts: what the first glosses and the
    # counts cost.
    rank_figure "the frequency rank without WordNet's counts (--wordnet=)" --wordnet=
    # And without SKK's small dictionary, read beside the other files.
    rank_figure "the frequency rank without SKK's small dictionary (--skk=)" --skk=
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

  if [ "$with_4x" != 0 ] && [ -f "$edict" ]; then
    [ -f "$edict4x" ] || "$root/bench/make_edict_4x.sh" "$edict" "$edict4x"
    [ -f "$db4x" ] || { echo "Building the 4x word database $db4x"; "$importer" -q "$edict4x" "$db4x" 2>/dev/null; }
    echo
    import_figures "1x ($edict)" "$edict"
    import_figures "4x ($edict4x)" "$edict4x"
    echo
    "$build/bench/vokabo_deck_size_bench" "1x=$db" "4x=$db4x"
  else
    "$build/bench/vokabo_deck_size_bench" "1x=$db"
  fi
  echo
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
  if [ -f "$kanjidic" ]; then
    "$build/bench/vokabo_kanji_bench" "$db" "$kanjidic"
    echo
  fi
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
  echo
  NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$build/bench/vokabo_translations_bench"
  echo
  # Start-up against the floor under a window manager, three runs, and the
  # figures of the review deck, the searches and the start-up at 4x.
  for n in 1 2 3; do
    echo; echo "start-up under a window manager (openbox), run $n of 3, 1x:"
    managed "$build/bench/vokabo_startup_bench" "$db" | grep -E '^(floor|start-up|goal|  toolkit)'
  done
  if [ "$with_4x" != 0 ] && [ -f "$db4x" ]; then
    for n in 1 2 3; do
      echo; echo "start-up under a window manager (openbox), run $n of 3, 4x:"
      managed "$build/bench/vokabo_startup_bench" "$db4x" | grep -E '^(floor|start-up|goal|  toolkit)'
    done
    echo; echo "4x: the review deck"
    "$build/bench/vokabo_review_bench" "$db4x" --benchmark_min_time="${VOKABO_BENCH_MIN_TIME:-0.05}" \
      --benchmark_filter='build/'
    echo; echo "4x: the searches"
    "$build/bench/vokabo_search_bench" "$db4x"
    echo; echo "4x: start-up and the steps through the window (deck picks among them), under a window manager"
    managed "$build/bench/vokabo_startup_bench" "$db4x"
  fi
  if [ -f "$edict" ]; then
    NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$root/bench/firststart/first_start.sh" \
      "$build/app/vokabo" "$build/run"
  fi
}

run "$@" 2>&1 | tee "$results"
