# SPDX-License-Identifier: GPL-3.0-or-later
# The study window as a screen reader reads it: over the accessibility bus
# (AT-SPI, in a D-Bus session of the test's own), the card window's name and
# description are the card's text (the question alone while recall mode
# hides the answer), and the rating on display is the one rating button
# that reports itself checked, as it changes with the keys 1 to 4.
#
# What the card should say is read from the fixture's own rows with
# sqlite3, not from the program. The reader is atspi_read.py beside this
# script (python3-gi with gir1.2-atspi-2.0); the bus is started by
# dbus-run-session, and at-spi2-core's registry by the bus itself. The
# test is skipped (77) only when that bus cannot start.
if [ -z "${VOKABO_ACCESSIBILITY_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null && dbus-run-session -- true 2>/dev/null \
        || { echo "SKIP: no D-Bus session can be started (dbus-run-session)" >&2; exit 77; }
    export VOKABO_ACCESSIBILITY_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/lib.sh"
e2e_begin "$@"
# lib.sh keeps the other tests off the bus; this one is about the bus.
unset NO_AT_BRIDGE

READER=(/usr/bin/python3 "$E2E_SOURCE_DIR/tests/e2e/atspi_read.py")

# word_field DB ID TABLE: the first row of that table for the word.
word_field() {
    sql "$1" "SELECT $3 FROM $3 WHERE main_id = $2 ORDER BY rowid LIMIT 1"
}

expect_card() {
    local what=$1
    shift
    "${READER[@]}" "${PID[first]}" card "$@" || fail "the card window does not read as $what"
}

expect_rating() {
    "${READER[@]}" "${PID[first]}" rating "$1" || fail "the rating buttons do not report rating $1 as checked"
}

# The noun deck from place 2: word 3, rated 2 in the fixture.
card_and_rating() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 0 2
    sql "$db" "UPDATE main SET frequency_id = 2 WHERE id = 3"
    start_program first "$dir"
    wait_window first

    say "the card of word 3 and its rating 2"
    expect_card "word 3" "$(word_field "$db" 3 kanji)" "$(word_field "$db" 3 hirakata)" "$(word_field "$db" 3 english)"
    expect_rating 2

    say "key 4 rates it 4: the checked button follows"
    press first 4
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 3" 4
    expect_rating 4

    say "Right: word 4, never rated, no button checked"
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 1
    expect_card "word 4" "$(word_field "$db" 4 kanji)" "$(word_field "$db" 4 hirakata)" "$(word_field "$db" 4 english)"
    expect_rating 0
}

# With "Hide answer" on, the card reads as its question until the answer is
# revealed, and no rating shows as checked meanwhile (it would hint).
recall_question() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 0 2
    sql "$db" "UPDATE main SET frequency_id = 3 WHERE id = 3;
               INSERT INTO setting VALUES ('recall.hide_answer', '1')"
    start_program first "$dir"
    wait_window first
    say "Right: word 4 asked as its question"
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 1
    local kanji gloss
    kanji=$(word_field "$db" 4 kanji)
    gloss=$(word_field "$db" 4 english)
    expect_card "the question of word 4" "$kanji"
    "${READER[@]}" "${PID[first]}" card "$kanji" "$gloss" 2>/dev/null \
        && fail "the question of word 4 gives its meaning away: $gloss"
    expect_rating 0
    say "Left: word 3 asked; its rating 3 waits for the answer"
    press first Left
    expect_card "the question of word 3" "$(word_field "$db" 3 kanji)"
    expect_rating 0
    say "Space reveals word 3: its whole card and its rating"
    press first space
    expect_card "word 3 revealed" "$(word_field "$db" 3 kanji)" "$(word_field "$db" 3 english)"
    expect_rating 3
}

e2e_case card_and_rating card_and_rating
e2e_case recall_question recall_question
e2e_finish
