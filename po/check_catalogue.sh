#!/bin/sh
# Fails, naming each one, when a catalogue lacks a text of the template:
# untranslated, only guessed (fuzzy), or not in the catalogue at all.
# A text too long to translate yet may be named, by its first line, in
# LANG.pending beside the catalogue: it is listed as left in English and
# does not fail the check.
# Usage: check_catalogue.sh TEMPLATE.pot LANG.po
set -eu
pot=$1
po=$2
pending=${po%.po}.pending
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

msgmerge --quiet --no-fuzzy-matching --output-file="$work/merged.po" "$po" "$pot"
# The first line of each text that lacks a translation (the header, whose
# msgid is empty, is not one).
# msgattrib writes no file when it keeps no message.
first_lines() {
    [ -f "$1" ] || return 0
    msgexec --input="$1" sh -c '[ -n "$MSGEXEC_MSGID" ] && printf "%s\n" "$MSGEXEC_MSGID" | head -n 1; true'
}
msgattrib --untranslated --no-obsolete --output-file="$work/untranslated.po" "$work/merged.po"
msgattrib --only-fuzzy --no-obsolete --output-file="$work/fuzzy.po" "$work/merged.po"
{ first_lines "$work/untranslated.po"; first_lines "$work/fuzzy.po"; } | sort -u >"$work/missing"

touch "$work/pending"
[ -f "$pending" ] && grep -v '^#' "$pending" | sed '/^$/d' >"$work/pending"
grep -vxF -f "$work/pending" "$work/missing" >"$work/failing" || true
grep -xF -f "$work/pending" "$work/missing" >"$work/left" || true

if [ -s "$work/left" ]; then
    echo "Left in English for now ($(basename "$pending")):"
    sed 's/^/  /' "$work/left"
fi
if [ -s "$work/failing" ]; then
    echo "$(basename "$po") lacks $(wc -l <"$work/failing") text(s) of $(basename "$pot"); add their translations:"
    sed 's/^/  msgid "/; s/$/"/' "$work/failing"
    echo "(cmake --build BUILD --target update-po adds them to $(basename "$po") with an empty msgstr.)"
    exit 1
fi
echo "$(basename "$po"): every text of $(basename "$pot") is translated."
