# SPDX-License-Identifier: GPL-3.0-or-later
# A learner's week in the review deck, by keys alone: seven days, each
# started at 10:00 (faketime) in the deck "Due for review" (category item
# 54), whose new words come from the noun-only deck (item 0), five a day
# ('review.new_per_day' = 5). Each day every card of the round is graded,
# each grade going on to the next card, until the round is finished; then a
# stray grade key (which must grade nothing: no word is left on display)
# and Ctrl+Q. The grades follow the repeating sequence 3 1 3 4 2 3 3 1 by the
# order of the presses over the whole week, so that words are forgotten,
# seen again the same day, and come due again within the week.
#
# The expected figures come from tests/reference/review_week.py, run here at
# test time: it models the documented rules of the review deck and round and
# the published FSRS-5 formulas (through fsrs5_reference.py), sharing no code
# with the program. Each day is checked for the words due at its start, the
# deck (the order in which the day's words first came up), every grade of
# the day with its word and elapsed days, in order, and the number of
# review_log rows of that local day; at the end of the week every word's due
# day, reviews and lapses.
#
# The sample words' nouns (ids 1 2 3 4 6 7 8 9 10 11 24 25 33 34 43 44 47 48)
# run out on day four; from day five the rounds are reviews alone.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Local days as the program counts them, the same for the model.
export TZ=UTC

libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$libfaketime" ] || { echo "libfaketime is missing (apt-get install faketime)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is missing: run scripts/setup.sh" >&2; exit 2; }

REFERENCE=$E2E_SOURCE_DIR/tests/reference/review_week.py
FIRST_DAY=2026-03-10
DAYS=7
NEW_PER_DAY=5
PATTERN=(3 1 3 4 2 3 3 1)

# The grades of one local day, "word:grade:elapsed" in the order made.
day_log() {
    sql "$1" "SELECT group_concat(main_id || ':' || grade || ':' || CAST(elapsed_days AS INTEGER), ' ')
              FROM (SELECT * FROM review_log WHERE reviewed_at >= $2 AND reviewed_at < $2 + 86400 ORDER BY id)"
}

# The distinct words of a log, in the order they first came up.
first_appearances() {
    local entry id out=() seen=" "
    for entry in $1; do
        id=${entry%%:*}
        [[ $seen == *" $id "* ]] && continue
        seen+="$id "
        out+=("$id")
    done
    local IFS=,
    echo "${out[*]:--}"
}

# wait_grades DB N DAY_START EXPECTED_LOG: waits for the N-th review_log row
# of all; on a timeout, says what the day's grades were.
wait_grades() {
    local db=$1 n=$2 i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        [ "$(sql "$db" "SELECT count(*) FROM review_log" 2>/dev/null)" == "$n" ] && return 0
        running learner || break
        sleep 0.2
    done
    fail "grade $n was not recorded; the day's grades so far: '$(day_log "$db" "$3")', expected '$4'"
}

review_week() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir" 54 0
    # New words in word order ("New words by frequency" off), as the noun
    # list below reads them.
    sql "$db" "INSERT INTO setting VALUES ('review.new_from_category', '0'), ('review.new_from_rating', '0'),
                                         ('review.new_per_day', '$NEW_PER_DAY'), ('review.new_by_frequency', '0')"
    # The noun-only deck, read here another way than the program does: words
    # whose every category row is the noun's.
    local nouns
    nouns=$(sql "$db" "SELECT main_id FROM category GROUP BY main_id
                       HAVING min(category) = '&n;' AND max(category) = '&n;' ORDER BY main_id" | tr '\n' ' ')
    say "nouns: $nouns"

    local expected
    expected=$(python3 "$REFERENCE" --start "$FIRST_DAY" --hour 10 --days "$DAYS" --new-per-day "$NEW_PER_DAY" \
        --grades "${PATTERN[*]}" --new-words "$nouns") || fail "the reference script failed"
    printf '%s\n' "$expected" > "$CASE_DIR/expected.txt"

    local presses=0 line tag day now due deck log entries day_start stamp total
    while read -r -u 3 tag day now due deck log; do
        [ "$tag" = day ] || continue
        day_start=$((now - 10 * 3600))
        stamp=$(date -d "@$now" '+%Y-%m-%d %H:%M:%S')
        read -r -a entries <<<"$log"
        [ "$log" = - ] && entries=()
        say "day $day ($stamp): $due due, deck $deck, ${#entries[@]} grades"
        expect_sql "$db" "SELECT count(*) FROM memory_state WHERE due <= $now" "$due"

        total=$(sql "$db" "SELECT count(*) FROM review_log")
        start_program learner "$dir" env LD_PRELOAD="$libfaketime" FAKETIME="@$stamp" FAKETIME_DONT_FAKE_MONOTONIC=1
        wait_window learner
        screenshot "day-$day"
        local i
        for ((i = 0; i < ${#entries[@]}; i++)); do
            press learner "${PATTERN[presses % ${#PATTERN[@]}]}"
            presses=$((presses + 1))
            total=$((total + 1))
            wait_grades "$db" "$total" "$day_start" "$log"
        done
        sleep 0.3 # let the page of the finished round draw before the screenshot
        screenshot "day-$day-done"
        # The round is finished: no word is on display, so a grade key
        # records nothing. Ctrl+Q comes after it, so the check after the
        # exit sees what the key did.
        press learner 3
        press learner ctrl+q
        expect_exit learner ok
        expect_messages learner 0
        expect_sql "$db" "SELECT count(*) FROM review_log" "$total"

        local got
        got=$(day_log "$db" "$day_start")
        expect_eq "${got:--}" "$log" "day $day: grades (word:grade:elapsed days)"
        expect_eq "$(first_appearances "$got")" "$deck" "day $day: the review deck"
        expect_sql "$db" "SELECT count(*) FROM review_log WHERE reviewed_at >= $day_start AND reviewed_at < $day_start + 86400" \
            "${#entries[@]}"
    done 3<<<"$expected"

    local final
    final=$(sed -n 's/^final //p' <<<"$expected")
    expect_sql "$db" "SELECT group_concat(main_id || ':' || due || ':' || reps || ':' || lapses, ' ')
                      FROM (SELECT * FROM memory_state ORDER BY main_id)" "$final"
    # Every due day is the start of a local day.
    expect_sql "$db" "SELECT count(*) FROM memory_state WHERE due % 86400 != 0" 0
    expect_eq "$(quit_state "$db" | cut -d' ' -f1)" "1=54" "saved deck"
}

e2e_case review_week review_week
e2e_finish
