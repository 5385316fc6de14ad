# SPDX-License-Identifier: GPL-3.0-or-later
# Reviewing as a learner does it, by keys alone: ten cards of the deck "Due
# for review" graded, each grade going on to the next card, Ctrl+Q, and a
# start on the next day, whose due words are those the memory model sends
# back after one day.
#
# The clock is set from outside with faketime (Debian's faketime package):
# the first session runs from 2026-03-10 10:00, the second from the next
# day at the same hour. The program needs no clock hook for it.
#
# The learner quit last time in the review deck (category item 54, after
# the 54 part-of-speech items), which takes its new words from the noun-only
# deck (item 0): ids 1 2 3 4 6 7 8 9 10 11 24 25 33 34 43 44 47 48, all
# never reviewed. With the daily limit of 20 the deck is these 18 words.
#
# For a word graded the first time, FSRS-5 with its default weights gives
# the stabilities 0.40, 1.18, 3.17 and 15.69 days, so the intervals 1, 1, 3
# and 16 days, which the four grades' intervals kept in order make 1, 2, 3
# and 16 for Again, Hard, Good and Easy. A word graded Again, and a new one
# graded Hard, comes back five cards on the same day (the rest leave the
# round), so the ten grades 1 2 3 4 3 3 1 3 4 2 fall on the words 1 2 3 4 6
# 1 2 7 8 9. Graded again the same day, 1 (Again, Good) and 2 (Hard, Again)
# take the short-term formula; the reference script (tests/reference) gives
# their intervals then as 1 2 3 4: Good 3 days for word 1, Again 1 day for
# word 2. So the next day only word 2 is due.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# The library is preloaded through env, not the faketime command: that one
# runs the program as its child, so the window would not carry the pid the
# script waits for.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$libfaketime" ] || { echo "libfaketime is missing (apt-get install faketime)" >&2; exit 1; }

day_one='@2026-03-10 10:00:00'
day_two='@2026-03-11 10:00:00'

grades_of() {
    sql "$1" "SELECT group_concat(main_id || ':' || grade || ':' || elapsed_days, ' ')
              FROM (SELECT * FROM review_log ORDER BY id)"
}

review_ten_then_next_day() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 54 0
    # New words in word order ("New words by frequency" off), as counted below.
    sql "$db" "INSERT INTO setting VALUES ('review.new_from_category', '0'), ('review.new_from_rating', '0'),
                                         ('review.new_by_frequency', '0')"

    say "day one: ten cards graded 1 2 3 4 3 3 1 3 4 2, each going on to the next, then Ctrl+Q"
    start_program first "$dir" env LD_PRELOAD="$libfaketime" FAKETIME="$day_one" FAKETIME_DONT_FAKE_MONOTONIC=1
    wait_window first
    screenshot day-one
    local grades=(1 2 3 4 3 3 1 3 4 2) i
    for i in "${!grades[@]}"; do
        press first "${grades[i]}"
        wait_sql "$db" "SELECT count(*) FROM review_log" $((i + 1))
        # The card moved on: the next word's view is counted.
        wait_sql "$db" "SELECT sum(nbview) FROM main" $((i + 1))
    done
    screenshot day-one-graded
    press first ctrl+q
    expect_exit first ok
    expect_messages first 0
    expect_eq "$(grades_of "$db")" "1:1:0.0 2:2:0.0 3:3:0.0 4:4:0.0 6:3:0.0 1:3:0.0 2:1:0.0 7:3:0.0 8:4:0.0 9:2:0.0" \
        "review log: word, grade, days since the last review"
    # A grade is also the word's rating, so the rating filter finds it.
    expect_sql "$db" "SELECT group_concat(id || '=' || frequency_id, ' ') FROM main WHERE id IN (1,2,3,4,6,7,8,9,10,11)" \
        "1=3 2=1 3=3 4=4 6=3 7=3 8=4 9=2 10=0 11=0"
    expect_eq "$(quit_state "$db" | cut -d' ' -f1)" "1=54" "saved deck"

    # The due days as the model gives them, counted from day one.
    local day_one_start day
    day_one_start=$(date -d '2026-03-10 00:00:00' +%s)
    for day in 1 2 3 16; do
        expect_sql "$db" "SELECT count(*) FROM memory_state WHERE due = $((day_one_start + day * 86400))" \
            "$(case $day in 1) echo 1 ;; 2) echo 1 ;; 3) echo 4 ;; 16) echo 2 ;; esac)"
    done

    say "day two: the review deck holds the word due, then the new ones"
    local now_two
    now_two=$(date -d '2026-03-11 10:00:00' +%s)
    expect_sql "$db" "SELECT count(*) FROM memory_state WHERE due <= $now_two" 1
    # Day one viewed each card a grade went on to (word 1 was on display
    # from the start, uncounted): 2 3 4 6 1 2 7 8 9 10.
    expect_sql "$db" "SELECT group_concat(id || ':' || nbview, ' ') FROM main WHERE nbview > 0" \
        "1:1 2:2 3:1 4:1 6:1 7:1 8:1 9:1 10:1"
    start_program second "$dir" env LD_PRELOAD="$libfaketime" FAKETIME="$day_two" FAKETIME_DONT_FAKE_MONOTONIC=1
    wait_window second
    sleep 0.5
    screenshot day-two
    # The word due, 2, then the new words 10 11 24 25 ..., shown from the
    # first without counting a view; four steps view 10, 11, 24 and 25.
    for i in 1 2 3 4; do press second Right; done
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 25" 1
    expect_sql "$db" "SELECT group_concat(id || ':' || nbview, ' ') FROM main WHERE nbview > 0" \
        "1:1 2:2 3:1 4:1 6:1 7:1 8:1 9:1 10:2 11:1 24:1 25:1"
    screenshot day-two-stepped
    press second ctrl+q
    expect_exit second ok
    expect_messages second 0
}

# grade_read_only TABLES MESSAGE: in the review deck of a file the learner
# may not write, a grade is refused with a message that says why, and the
# file stays as it was. TABLES "older" takes the feature tables away first,
# as a file made before them lacks them.
grade_read_only() {
    local tables=$1 message=$2
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 54 0
    if [ "$tables" = older ]; then
        # Every table beyond the seven word tables is a feature's.
        local feature_tables="SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN
                   ('main','kanji','hirakata','english','category','pref','quitstate')"
        local table
        for table in $(sql "$db" "$feature_tables"); do
            sql "$db" "DROP TABLE IF EXISTS $table;"
        done
        sql "$db" "DELETE FROM quitstate WHERE id > 2;"
        sql "$db" "$feature_tables" | grep -q . && skip "this older file still has tables of a feature"
    fi
    read_only_runner "$dir" "$db"
    local before
    before=$(db_dump "$db")
    start_command vokabo "$dir" "${AS[@]}" "$PROGRAM"
    answer_message vokabo 'is read-only. You can study, but ratings'
    wait_window vokabo
    press vokabo 3
    answer_message vokabo "$message"
    screenshot
    close_by_window_manager vokabo
    expect_exit vokabo ok
    expect_messages vokabo 2
    expect_eq "$(db_dump "$db")" "$before" "database after the refused grade"
}

e2e_case review_ten_then_next_day review_ten_then_next_day
e2e_case grade_read_only_file grade_read_only current 'is read-only, so this change cannot be saved.'
e2e_case grade_read_only_older_file grade_read_only older 'is read-only, so it cannot be given the tables this feature keeps its data in'
e2e_finish
