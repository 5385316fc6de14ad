# SPDX-License-Identifier: GPL-3.0-or-later
# A study session as a learner has it, by keys alone: stepping, rating,
# deleting, quitting with Ctrl+Q, and the place coming back at the next
# start; closing by the window manager instead saves no place.
#
# The sample words' noun-only deck (category choice item 0) holds, in word
# order, the ids 1 2 3 4 6 7 8 9 10 11 24 25 33 34 43 44 47 48.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

table_counts() {
    sql "$1" "SELECT (SELECT count(*) FROM main) || ' ' || (SELECT count(*) FROM kanji) || ' ' ||
                     (SELECT count(*) FROM hirakata) || ' ' || (SELECT count(*) FROM english) || ' ' ||
                     (SELECT count(*) FROM category)"
}

study_and_restart() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 0 0
    local counts_before word3_rows
    read -ra counts_before <<<"$(table_counts "$db")"
    read -ra word3_rows <<<"$(word_rows "$db" 3)"
    [ "${word3_rows[*]}" != "0 0 0 0 0" ] || fail "the fixture lacks word 3"

    say "first run: Right x3, Left, 2, Delete, Ctrl+Q"
    start_program first "$dir"
    wait_window first
    screenshot first-run
    # The card at the saved place is shown, not viewed.
    expect_eq "$(study_state "$db")" "" "views and ratings at start"
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 1
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 3" 1
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 1
    press first Left
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 3" 2
    press first 2
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 3" 2
    # Rating counts no view and touches no other word.
    expect_eq "$(study_state "$db")" "2:1:0 3:2:2 4:1:0" "views and ratings after rating"
    screenshot first-run-rated
    press first Delete
    wait_sql "$db" "SELECT count(*) FROM main WHERE id = 3" 0
    # The word that followed the deleted one is shown at once, and viewed.
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 2
    expect_eq "$(word_rows "$db" 3)" "0 0 0 0 0" "rows of word 3 in main kanji hirakata english category"
    expect_eq "$(sql "$db" "SELECT count(*) FROM deleted_word WHERE main_id = 3")" "1" "record of the deletion"
    local expected_counts=() i
    for i in 0 1 2 3 4; do expected_counts+=($((counts_before[i] - word3_rows[i]))); done
    expect_eq "$(table_counts "$db")" "${expected_counts[*]}" "rows left in the five word tables"
    expect_eq "$(quit_state "$db")" "1=0 2=0 3=0 4=0 5=0" "quit state before quitting"
    press first ctrl+q
    expect_exit first ok
    expect_messages first 0
    # Rows 1 and 2 as always; 3: the deck of the category pick, 4 and 5: the
    # word on display.
    expect_eq "$(quit_state "$db")" "1=0 2=2 3=-1 4=4 5=1" "quit state after Ctrl+Q"
    expect_eq "$(study_state "$db")" "2:1:0 4:2:0" "views and ratings after the first run"

    say "second run: the same word comes back; Right, 4, then the close button"
    start_program second "$dir"
    wait_window second
    screenshot second-run
    expect_eq "$(study_state "$db")" "2:1:0 4:2:0" "views and ratings at the second start"
    # Word 4 at position 2 of the shrunken deck (1 2 4 6 7 ...); one step on is 6.
    press second Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 6" 1
    press second 4
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 6" 4
    close_by_window_manager second
    expect_exit second ok
    expect_messages second 0
    expect_eq "$(quit_state "$db")" "1=0 2=2 3=-1 4=4 5=1" "quit state after the close button"
    expect_eq "$(study_state "$db")" "2:1:0 4:2:0 6:1:4" "views and ratings after the second run"

    say "third run: back at the place of the last Ctrl+Q, not of the close"
    start_program third "$dir"
    wait_window third
    screenshot third-run
    press third Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 6" 2
    press third ctrl+q
    expect_exit third ok
    expect_messages third 0
    expect_eq "$(quit_state "$db")" "1=0 2=3 3=-1 4=6 5=1" "quit state after the third run"
    expect_eq "$(study_state "$db")" "2:1:0 4:2:0 6:2:4" "views and ratings after the third run"
}

# restored CATEGORY SAVED KEY VIEWED SAVED_AFTER: with that quit state, the
# key views word VIEWED, and Ctrl+Q saves the same category and SAVED_AFTER.
restored() {
    local category=$1 saved=$2 key=$3 viewed=$4 saved_after=$5
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" "$category" "$saved"
    start_program vokabo "$dir"
    wait_window vokabo
    screenshot
    press vokabo "$key"
    wait_sql "$db" "SELECT group_concat(id) FROM main WHERE nbview != 0" "$viewed"
    press vokabo ctrl+q
    expect_exit vokabo ok
    expect_messages vokabo 0
    expect_eq "$(quit_state "$db")" "1=$category 2=$saved_after 3=-1 4=$viewed 5=1" "quit state"
    expect_eq "$(study_state "$db")" "$viewed:1:0" "views and ratings"
}

e2e_case study_and_restart study_and_restart
# Intransitive verbs (item 46): 16 28 38 39 40 41 42.
e2e_case restore_verbs_midway restored 46 2 Right 39 3
# A saved position equal to the deck size starts the deck from its first word.
e2e_case restore_past_end restored 46 7 Right 28 1
e2e_case restore_wraps_back restored 0 0 Left 48 17
# Transitive verbs (item 53, the last): 14 15 17 18 35 36 37.
e2e_case restore_wraps_forward restored 53 6 Right 14 0
e2e_finish
