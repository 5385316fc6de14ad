#!/usr/bin/env bash
# A dictionary four times the size of EDICT, for the benchmarks' 4x figures:
# every line of the file, after its header line, four times in a row, the
# copies with their first gloss changed (" copy2" to " copy4" put at its end),
# so that each copy is a word of its own with the same forms, codes and marks.
# The bytes are EUC-JP as in the original; "/" is never part of a multi-byte
# character there, so the line is cut at it byte by byte.
#
#   bench/make_edict_4x.sh [EDICT] OUT
set -euo pipefail
if [ $# -eq 1 ]; then source=/usr/share/edict/edict; out=$1; else source=$1; out=$2; fi
LC_ALL=C awk '
  NR == 1 { print; next }
  {
    print
    # A line without a gloss (the importer skips it) is repeated as it is.
    start = index($0, " /")
    rest = substr($0, start + 2)
    end = index(rest, "/")
    if (start == 0 || end == 0) { print; print; print; next }
    head = substr($0, 1, start + 1)
    for (copy = 2; copy <= 4; ++copy)
      print head substr(rest, 1, end - 1) " copy" copy substr(rest, end)
  }' "$source" > "$out.part"
mv "$out.part" "$out"
