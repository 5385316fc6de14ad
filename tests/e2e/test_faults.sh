# SPDX-License-Identifier: GPL-3.0-or-later
# Faults a desktop program meets: a missing, foreign or incomplete word
# database, a read-only one, one locked by another program, broken layout
# files, and the database file deleted under the running program. Each
# case reads what the learner is told and checks the database afterwards.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# --- faults that stop the start -------------------------------------------

no_database() { rm "$1/dict.sqlite"; }
text_file_database() { printf 'word list\n学校 school\n' >"$1/dict.sqlite"; }
database_without_pref() { sql "$1/dict.sqlite" "DROP TABLE pref"; }
help_layout_missing() { rm "$1/helpFrame.xrc"; }
main_layout_not_xml() { printf 'mainApp: Vokabo - Japanese vocabulary\n' >"$1/mainApp.xrc"; }

# start_refused PREPARE TEXT: after PREPARE spoils the run folder, the
# program says TEXT, ends with a failure status, and leaves every file of
# the folder as it was: nothing created, nothing written.
start_refused() {
    local prepare=$1 text=$2 dir=$CASE_DIR/run
    make_study_folder "$dir"
    "$prepare" "$dir"
    local before=$CASE_DIR/before
    cp -a "$dir" "$before"
    start_program vokabo "$dir"
    # What the case needs is the message: its text goes to standard error
    # right before the box is shown, however long the start took.
    wait_message vokabo 1
    wait_window vokabo "$E2E_MESSAGE_TITLE" "$E2E_START_WAIT"
    [ -z "$(find_window vokabo "$E2E_MAIN_TITLE")" ] || fail "a main window is shown with the message"
    answer_message vokabo "$text"
    expect_exit vokabo error
    expect_messages vokabo 1
    diff -r "$before" "$dir" >"$CASE_DIR/diff" || fail "the run folder changed: $(cat "$CASE_DIR/diff")"
}

# --- a database the learner may read but not write ----------------------

read_only_database() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    read_only_runner "$dir" "$db"
    local before
    before=$(db_dump "$db")
    start_command vokabo "$dir" "${AS[@]}" "$PROGRAM"
    answer_message vokabo 'is read-only. You can study, but ratings'
    wait_window vokabo
    screenshot
    # Studying goes on: a step shows the next card without a message.
    press vokabo Right Right
    press vokabo 2
    answer_message vokabo 'is read-only, so this change cannot be saved.'
    press vokabo Delete
    answer_message vokabo 'is read-only, so this change cannot be saved.'
    press vokabo ctrl+q
    answer_message vokabo 'is read-only, so this change cannot be saved.'
    expect_exit vokabo ok
    expect_messages vokabo 4
    expect_eq "$(db_dump "$db")" "$before" "database after the read-only session"
}

# --- another program holding the write lock ------------------------------

# hold_lock DB: another sqlite3 holds BEGIN EXCLUSIVE on DB until
# release_lock; returns once the lock is held.
hold_lock() {
    local db=$1 i probe
    mkfifo "$CASE_DIR/lock.fifo"
    sqlite3 -batch "$db" <"$CASE_DIR/lock.fifo" >"$CASE_DIR/lock.out" 2>&1 &
    LOCK_PID=$!
    exec 3>"$CASE_DIR/lock.fifo"
    # Its own busy timeout lets it wait out the probe below.
    printf '.timeout 10000\nBEGIN EXCLUSIVE;\n' >&3
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        [ -s "$CASE_DIR/lock.out" ] && break
        probe=$(sqlite3 -batch -cmd '.timeout 0' "$db" "BEGIN IMMEDIATE; ROLLBACK;" 2>&1) \
            || { [[ $probe == *"database is locked"* ]] && return 0; }
        sleep 0.2
    done
    fail "the other program did not get the lock: $(cat "$CASE_DIR/lock.out")"
}

release_lock() {
    echo "ROLLBACK;" >&3
    exec 3>&-
    wait "$LOCK_PID" || fail "the lock holder failed: $(cat "$CASE_DIR/lock.out")"
}

locked_at_start() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    local before
    before=$(db_dump "$db")
    hold_lock "$db"
    start_program vokabo "$dir"
    answer_message vokabo 'it is locked by another program'
    expect_exit vokabo error
    expect_messages vokabo 1
    release_lock
    expect_eq "$(db_dump "$db")" "$before" "database after the refused start"
}

# study_first_card DIR: the program studying in DIR, its first step (to
# word 2) counted in the database.
study_first_card() {
    make_study_folder "$1"
    start_program vokabo "$1"
    wait_window vokabo
    press vokabo Right
    wait_sql "$1/dict.sqlite" "SELECT nbview FROM main WHERE id = 2" 1
}

locked_while_studying() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    study_first_card "$dir"
    hold_lock "$db"
    press vokabo 2
    # The program asks whether to try again; nothing is saved meanwhile.
    wait_message vokabo 1
    expect_eq "$(study_state "$db")" "2:1:0" "views and ratings while locked"
    release_lock
    # Once the other program has let go, Try again (the default, Return)
    # saves the rating.
    answer_message vokabo 'it is locked by another program'
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 2" 2
    # And the key works as before.
    press vokabo 2
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = 2" 2
    press vokabo Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 3" 1
    press vokabo ctrl+q
    expect_exit vokabo ok
    expect_messages vokabo 1
    expect_eq "$(study_state "$db")" "2:1:2 3:1:0" "views and ratings after the session"
    expect_eq "$(quit_state "$db")" "1=0 2=2 3=-1 4=3 5=1" "quit state"
}

# --- the database file deleted while the program runs -------------------

deleted_while_studying() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    study_first_card "$dir"
    rm "$db"
    # The open connection still holds the deleted file: whatever is written
    # into it now is lost when the program ends, so each change is refused
    # with a message instead of looking saved.
    press vokabo 2
    answer_message vokabo 'was deleted or replaced while the program was running'
    press vokabo Right
    answer_message vokabo 'was deleted or replaced'
    screenshot
    press vokabo ctrl+q
    answer_message vokabo 'was deleted or replaced'
    expect_exit vokabo ok
    [ ! -e "$db" ] || fail "a new $db was made after the old one was deleted"
    # The next start tells the learner the file is gone, as for any start
    # without one.
    start_program again "$dir"
    wait_message again 1
    answer_message again 'dict.sqlite" was not found'
    expect_exit again error
    [ ! -e "$db" ] || fail "the start without a database made $db"
}

e2e_case missing_database start_refused no_database 'dict.sqlite" was not found'
e2e_case text_file_database start_refused text_file_database 'cannot be used: it is not a database.'
e2e_case database_without_pref start_refused database_without_pref 'lacks the table(s) pref.'
e2e_case help_layout_missing start_refused help_layout_missing \
    'The layout file "'"$WORK"'/help_layout_missing/run/helpFrame.xrc" is missing or is not a valid layout file'
e2e_case main_layout_not_xml start_refused main_layout_not_xml \
    'The layout file "'"$WORK"'/main_layout_not_xml/run/mainApp.xrc" is missing or is not a valid layout file'
e2e_case read_only_database read_only_database
e2e_case locked_at_start locked_at_start
e2e_case locked_while_studying locked_while_studying
e2e_case deleted_while_studying deleted_while_studying
e2e_finish
