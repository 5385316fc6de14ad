# SPDX-License-Identifier: GPL-3.0-or-later
# Backups as a learner meets them: a session of ratings, one of grades and a
# deletion, each ended with Ctrl+Q, leave backups beside the word database that opens as one and
# holds those ratings and reviews; a word database whose first 4 KiB were
# zeroed is refused at the next start with the offer of that backup, and
# after Return every rating, review and deletion is back, in word tables
# rebuilt from the dictionary the file was made from; Restore from the
# window brings an older backup back, keeping the file as it was as a
# backup first, and opens the window again on it; and a program killed
# in the middle of a backup (each step slowed through the test hook
# VOKABO_BACKUP_STEP_PAUSE_MS) leaves no backup and a database as it was.
#
# The word database is the importer's from the EDICT fixture
# (tests/import/fixtures/edict.utf8: nine words, the nouns 1 2 4 5 9); the
# learner quit last time in the review deck (category item 54), which takes
# its new words from the noun deck.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

IMPORTER=$BUILD/tools/import/vokabo-import
DICTIONARY=$E2E_SOURCE_DIR/tests/import/fixtures/edict.utf8

# make_backup_folder DIR [CATEGORY]: the deck saved at the last quit is the
# review deck unless told.
make_backup_folder() {
    local dir=$1 category=${2:-54}
    make_run_folder "$dir"
    "$IMPORTER" --quiet "$DICTIONARY" "$dir/dict.sqlite" 2>/dev/null || fail "the importer could not build the fixture"
    sql "$dir/dict.sqlite" "UPDATE pref SET pref = 0; UPDATE quitstate SET quitstate = $category WHERE id = 1;
                            INSERT INTO setting VALUES ('review.new_from_category', '0'), ('review.new_from_rating', '0')"
}

reviews_of() {
    sql "$1" "SELECT group_concat(main_id || ':' || grade || ':' || reviewed_at, ' ') FROM (SELECT * FROM review_log ORDER BY id)"
}

deletions_of() {
    sql "$1" "SELECT group_concat(main_id || ':' || kanji || ':' || hirakata, ' ') FROM deleted_word"
}

backups_in() {
    (cd "$1" 2>/dev/null && ls dict-*.sqlite 2>/dev/null) || true
}

# grade_and_delete LABEL DB: three grades (the first three nouns) and the
# deletion of the fourth card.
grade_and_delete() {
    local label=$1 db=$2 grade i=0
    for grade in 3 4 2; do
        press "$label" "$grade"
        i=$((i + 1))
        wait_sql "$db" "SELECT count(*) FROM review_log" $i
    done
    press "$label" Delete
    wait_sql "$db" "SELECT count(*) FROM deleted_word" 1
}

backup_then_damage_then_restore() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_backup_folder "$dir" 0

    say "a session in the noun deck: two ratings, then Ctrl+Q"
    start_program rating "$dir"
    wait_window rating
    press rating 2
    wait_sql "$db" "SELECT count(*) FROM main WHERE frequency_id = 2" 1
    press rating Right 4
    wait_sql "$db" "SELECT count(*) FROM main WHERE frequency_id = 4" 1
    press rating ctrl+q
    expect_exit rating ok
    expect_messages rating 0
    [ "$(backups_in "$dir/backups" | wc -w)" -eq 1 ] || fail "no backup after the first session"

    say "a session in the review deck: three grades and a deletion, then Ctrl+Q"
    sql "$db" "UPDATE quitstate SET quitstate = 54 WHERE id = 1; UPDATE quitstate SET quitstate = 0 WHERE id = 5"
    # A second apart from the first backup, whose name is its second.
    sleep 1
    start_program first "$dir"
    wait_window first
    grade_and_delete first "$db"
    press first ctrl+q
    expect_exit first ok
    expect_messages first 0
    local state reviews deletions
    state=$(study_state "$db")
    reviews=$(reviews_of "$db")
    deletions=$(deletions_of "$db")
    [ -n "$state" ] && [ -n "$reviews" ] && [ -n "$deletions" ] || fail "the session left nothing to back up"

    say "a backup appears, opens as a word database and holds those ratings and reviews"
    local backups
    backups=$(backups_in "$dir/backups")
    [ "$(echo "$backups" | wc -w)" -eq 2 ] || fail "expected two backups, found: $backups"
    local backup=$dir/backups/$(echo "$backups" | tail -n 1)
    expect_sql "$backup" "PRAGMA quick_check" ok
    expect_eq "$(study_state "$backup")" "$state" "ratings and views in the backup"
    expect_eq "$(reviews_of "$backup")" "$reviews" "reviews in the backup"
    expect_eq "$(deletions_of "$backup")" "$deletions" "deletions in the backup"
    # Only the learner's words: not the whole dictionary.
    [ "$(sql "$backup" "SELECT count(*) FROM main")" -lt "$(sql "$db" "SELECT count(*) FROM main")" ] \
        || fail "the backup holds every word"

    say "the first 4 KiB of dict.sqlite zeroed: the start offers the backup"
    dd if=/dev/zero of="$db" bs=4096 count=1 conv=notrunc status=none
    start_program second "$dir"
    answer_message second "is not a database"
    answer_message second "is restored"
    wait_window second
    screenshot restored
    press second ctrl+q
    expect_exit second ok
    expect_eq "$(study_state "$db")" "$state" "ratings and views after the restore"
    expect_eq "$(reviews_of "$db")" "$reviews" "reviews after the restore"
    expect_eq "$(deletions_of "$db")" "$deletions" "deletions after the restore"
    expect_sql "$db" "PRAGMA quick_check" ok
    # Rebuilt from the dictionary: the deleted word stays out, the others are there.
    expect_sql "$db" "SELECT count(*) FROM main" 8
    ls "$dir"/dict.sqlite.before-restore-* >/dev/null 2>&1 || fail "the damaged file was not kept aside"
}

killed_in_the_middle_of_a_backup() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_backup_folder "$dir"
    start_program first "$dir" env VOKABO_BACKUP_STEP_PAUSE_MS=700
    wait_window first
    grade_and_delete first "$db"
    press first ctrl+q
    say "quit begins its backup; the program is killed in its middle"
    local i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        ls -A "$dir/backups" 2>/dev/null | grep -q '^\.partial-' && break
        sleep 0.2
    done
    ls -A "$dir/backups" 2>/dev/null | grep -q '^\.partial-' || fail "no backup was begun at quit"
    local state reviews
    state=$(study_state "$db")
    reviews=$(reviews_of "$db")
    sleep 1
    kill -9 "${PID[first]}"
    wait_exit first
    expect_eq "$(backups_in "$dir/backups")" "" "backups after the kill"
    expect_sql "$db" "PRAGMA quick_check" ok
    expect_eq "$(study_state "$db")" "$state" "ratings and views after the kill"
    expect_eq "$(reviews_of "$db")" "$reviews" "reviews after the kill"

    say "the next start and quit make the backup whole"
    start_program second "$dir"
    wait_window second
    press second ctrl+q
    expect_exit second ok
    [ "$(backups_in "$dir/backups" | wc -w)" -eq 1 ] || fail "no whole backup after the next quit"
    expect_eq "$(study_state "$dir/backups/$(backups_in "$dir/backups")")" "$state" "ratings in the backup"
}

restore_from_the_window() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_backup_folder "$dir"
    start_program first "$dir"
    wait_window first
    grade_and_delete first "$db"
    press first ctrl+q
    expect_exit first ok
    local state reviews deletions views
    state=$(study_state "$db")
    reviews=$(reviews_of "$db")
    deletions=$(deletions_of "$db")
    views=$(sql "$db" "SELECT sum(nbview) FROM main")

    say "a card more viewed in the noun deck, then Restore (Ctrl+Shift+R) and Return on the newest backup"
    # The review round is done for the day: the next start studies nouns.
    sql "$db" "UPDATE quitstate SET quitstate = 0 WHERE id IN (1, 5)"
    sleep 1
    start_program second "$dir"
    wait_window second
    press second Right
    wait_sql "$db" "SELECT sum(nbview) > $views FROM main" 1
    press second ctrl+shift+r
    wait_window second '^Restore a backup$'
    activate second '^Restore a backup$'
    screenshot list
    xdotool key --clearmodifiers Return
    answer_message second "is restored"
    wait_window second
    expect_eq "$(study_state "$db")" "$state" "ratings and views after the restore"
    expect_eq "$(reviews_of "$db")" "$reviews" "reviews after the restore"
    expect_eq "$(deletions_of "$db")" "$deletions" "deletions after the restore"
    # The file as it was before the restore, with the card viewed since, is
    # a backup now.
    [ "$(backups_in "$dir/backups" | wc -w)" -eq 2 ] || fail "the file was not kept as a backup before the restore"
    expect_sql "$dir/backups/$(backups_in "$dir/backups" | tail -n 1)" "SELECT sum(nbview) > $views FROM main" 1
    say "the window opened on the restored file, in the deck the backup saved"
    expect_eq "$(quit_state "$db" | cut -d' ' -f1)" "1=54" "saved deck after the restore"
    screenshot reopened
    press second ctrl+q
    expect_exit second ok
    expect_eq "$(quit_state "$db" | cut -d' ' -f1)" "1=54" "deck saved at the quit after the restore"
}

e2e_case restore backup_then_damage_then_restore
e2e_case window restore_from_the_window
e2e_case killed killed_in_the_middle_of_a_backup
e2e_finish
