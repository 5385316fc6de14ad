# SPDX-License-Identifier: GPL-3.0-or-later
# Two programs started from the same folder study the same database at the
# same time, each rating its own words: every rating and view of both is
# kept, a word deleted by one is skipped by the other when it comes to it
# (and stays deleted), and the quit state is the one of the program that
# quit last. Started as the command vokabo starts it (--data-folder), a
# second program in the same folder brings the first one's window to the
# front instead and ends.
#
# Both start on the noun-only deck: 1 2 3 4 6 7 8 9 ...
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

two_programs() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    start_program first "$dir"
    wait_window first
    start_program second "$dir"
    wait_window second
    screenshot both

    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 1
    press second Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 2
    press first 1
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 2" 1
    press second Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 3" 1
    press second 3
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 3" 3
    press first Right Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 1
    press first 4
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 4" 4
    expect_eq "$(study_state "$db")" "2:2:1 3:2:3 4:1:4" "views and ratings of both"

    # The second deletes word 3, which the first has just passed; the word
    # that followed it is shown in its place.
    press second Delete
    wait_sql "$db" "SELECT count(*) FROM main WHERE id = 3" 0
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 2
    # The first steps back to where word 3 stood: the deck query would no
    # longer return it, so the word behind it is shown, and rated.
    press first Left
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 4" 3
    press first 2 Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 6" 1
    expect_eq "$(word_rows "$db" 3)" "0 0 0 0 0" "rows of word 3 in main kanji hirakata english category"

    press first ctrl+q
    expect_exit first ok
    expect_eq "$(quit_state "$db")" "1=0 2=3 3=-1 4=6 5=1" "quit state after the first quit"
    press second Right Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 7" 1
    press second ctrl+q
    expect_exit second ok
    expect_messages first 0
    expect_messages second 0
    expect_eq "$(quit_state "$db")" "1=0 2=4 3=-1 4=7 5=1" "quit state after the second quit"
    expect_eq "$(study_state "$db")" "2:2:1 4:3:2 6:2:0 7:1:0" "views and ratings after both"
}

# A second start in the same data folder: no second window, the first one
# raised from its minimised state, and the second program ends with 0.
second_start_raises_the_first() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    start_command first "$dir" "$VOKABO" --data-folder
    wait_window first
    local first=$WINDOW
    xdotool windowminimize --sync "$first"
    start_command second "$dir" "$VOKABO" --data-folder
    expect_exit second ok
    expect_messages second 0
    local i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        [ "$(xdotool getactivewindow 2>/dev/null)" == "$first" ] && break
        sleep 0.2
    done
    expect_eq "$(xdotool getactivewindow 2>/dev/null)" "$first" "the active window after the second start"
    expect_eq "$(xdotool search --all --onlyvisible --name "$E2E_MAIN_TITLE" 2>/dev/null | wc -l)" 1 \
        "main windows on the display"
    press first ctrl+q
    expect_exit first ok
    # Both files of the hand-over go with the program.
    [ ! -e "$dir/.vokabo.lock" ] || fail "the lock file is left after the quit"
    [ ! -e "$dir/.vokabo.socket" ] || fail "the socket file is left after the quit"
}

e2e_case two_programs two_programs
e2e_case second_start_raises_the_first second_start_raises_the_first
e2e_finish
