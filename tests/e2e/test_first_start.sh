# SPDX-License-Identifier: GPL-3.0-or-later
# The first start in a data folder without a word database, as a new user
# meets it: the word list is built in a window that shows its progress;
# without a dictionary, or when the build fails, the window says what
# happened and what to do and offers the sample words; a later start that
# finds the dictionary offers the full word list and keeps the ratings given
# to the sample words. The program is started as the command vokabo starts
# it, with --data-folder; without it, a missing database stays an error
# (test_faults.sh).
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

FIRST_START_TITLE='^Vokabo: your word list$'
TIPS_TITLE='^Tip of the Day$'
EDICT=/usr/share/edict/edict

# through_tips LABEL: a new database shows the tips first; Escape closes them.
through_tips() {
    wait_window "$1" "$TIPS_TITLE" "$E2E_START_WAIT"
    activate "$1" "$TIPS_TITLE"
    xdotool key --clearmodifiers Escape
    wait_window "$1"
}

# expect_said LABEL TEXT: the program's standard error holds TEXT.
expect_said() {
    grep -qF -- "$2" "${ERR[$1]}" || fail "$1 did not say: $2; it said: $(cat "${ERR[$1]}")"
}

# The window's message, then Return, which studies the sample words.
study_the_sample() {
    local label=$1 text=$2
    wait_window "$label" "$FIRST_START_TITLE"
    wait_message "$label" 1
    expect_said "$label" "$text"
    screenshot "$label"
    activate "$label" "$FIRST_START_TITLE"
    xdotool key --clearmodifiers Return
    through_tips "$label"
}

without_dictionary_then_with_it() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_run_folder "$dir"
    start_command lone "$dir" env VOKABO_DICTIONARY="$CASE_DIR/no-such-file" "$VOKABO" --data-folder
    study_the_sample lone 'install the package edict'
    expect_sql "$db" "SELECT format FROM dictionary_source" sample
    expect_sql "$db" "SELECT count(*) FROM main" 48
    # A rating and a review given to the sample words (学校, id 2).
    sql "$db" "UPDATE main SET frequency_id = 1, nbview = 3 WHERE id = 2"
    press lone ctrl+q
    expect_exit lone ok

    [ -r "$EDICT" ] || skip "Debian's edict is not installed: the full build cannot be offered"
    start_command full "$dir" "$VOKABO" --data-folder
    wait_message full 1
    answer_message full 'Build the full word list from it?'
    # The build's own window, then the study window.
    wait_window full "$FIRST_START_TITLE"
    screenshot full-progress
    through_tips full
    expect_sql "$db" "SELECT format FROM dictionary_source" EDICT
    local words
    words=$(sql "$db" "SELECT count(*) FROM main")
    [ "$words" -gt 1000 ] || fail "the full word list holds only $words words"
    expect_sql "$db" "SELECT frequency_id || ' ' || nbview FROM main JOIN kanji ON main_id = id
                      WHERE kanji = '学校' AND frequency_id != 0" "1 3"
    press full ctrl+q
    expect_exit full ok
    expect_messages full 1

    # Built from the dictionary, the list is not offered again.
    start_command again "$dir" "$VOKABO" --data-folder
    through_tips again
    expect_messages again 0
    press again ctrl+q
    expect_exit again ok
}

with_dictionary() {
    [ -r "$EDICT" ] || skip "Debian's edict is not installed"
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_run_folder "$dir"
    start_command first "$dir" "$VOKABO" --data-folder
    wait_window first "$FIRST_START_TITLE"
    screenshot progress
    through_tips first
    expect_sql "$db" "SELECT format FROM dictionary_source" EDICT
    expect_messages first 0
    press first ctrl+q
    expect_exit first ok
}

build_fails() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_run_folder "$dir"
    printf 'this is no dictionary\n' >"$CASE_DIR/broken"
    start_command broken "$dir" env VOKABO_DICTIONARY="$CASE_DIR/broken" "$VOKABO" --data-folder
    study_the_sample broken 'neither EDICT nor JMdict'
    expect_said broken 'failed:'
    expect_sql "$db" "SELECT format FROM dictionary_source" sample
    press broken ctrl+q
    expect_exit broken ok
}

e2e_case without_dictionary_then_with_it without_dictionary_then_with_it
e2e_case with_dictionary with_dictionary
e2e_case build_fails build_fails
e2e_finish
