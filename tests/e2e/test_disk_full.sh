# The disk filling up while the search index of an older file is built
# beside the window: the run folder on a small tmpfs, a word database
# without the index and more words than one step of the build, the rest of
# the disk taken by a filler file. The failed build is told once, typing
# and studying go on without a second message, Ctrl+Q saves the place, and
# the build is tried again only when the learner asks for the search.
#
# Mounting a tmpfs takes root, or a mount namespace of the script's own
# (unshare -rm, where the user namespace makes the script root of it);
# where neither is allowed the script is skipped (status 77).
if [ -z "${VOKABO_E2E_NAMESPACE:-}" ]; then
    probe=$(mktemp -d /tmp/vokabo-e2e-mount.XXXXXX)
    if ! { [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=1m vokabo-e2e "$probe" 2>/dev/null && umount "$probe"; }; then
        rmdir "$probe"
        if unshare -rm true 2>/dev/null; then
            VOKABO_E2E_NAMESPACE=1 exec unshare -rm bash "$0" "$@"
        fi
        echo "no tmpfs can be mounted here, as root or in a namespace of this script's own: skipped"
        exit 77
    fi
    rmdir "$probe"
fi

source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# Words past the sample's, enough for the build's thread (500 words a
# step) and for an index far larger than the room left.
FILLER_WORDS=20000
# What the disk keeps free once filled: a little more than the 2 MiB the
# build leaves to the window's own writes (search/BackgroundIndexBuild.cpp),
# far less than the index of the filler words takes.
ROOM_KIB=2560

# mount_small_disk DIR SIZE: a tmpfs of SIZE at DIR, unmounted when the
# case ends (its programs stopped first: a file open keeps it busy).
mount_small_disk() {
    mount -t tmpfs -o "size=$2" vokabo-e2e "$1" || skip "the tmpfs could not be mounted"
    SMALL_DISK=$1
    trap 'stop_all_programs; wait 2>/dev/null; umount "$SMALL_DISK"' EXIT
}

# fill_disk DIR KIB: a filler file takes all of DIR's file system but KIB.
fill_disk() {
    local avail
    avail=$(df --output=avail -B1K "$1" | tail -n 1 | tr -d ' ')
    [ "$avail" -gt "$2" ] || fail "the disk has $avail KiB free, less than the $2 KiB to keep"
    head -c "$(((avail - $2) * 1024))" /dev/zero >"$1/filler" 2>/dev/null || true
    avail=$(df --output=avail -B1K "$1" | tail -n 1 | tr -d ' ')
    [ "$avail" -le "$2" ] || fail "the disk still has $avail KiB free after filling"
}

# older_file_with_filler DB: the index of an older file taken out, and the
# filler words added (word N: 語N, reading ご and a kana, "filler word N").
older_file_with_filler() {
    sql "$1" "BEGIN;
              DROP TABLE search_state; DROP TABLE search_form; DROP TABLE search_gloss;
              WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < $((99 + FILLER_WORDS)))
              INSERT INTO main (id) SELECT i FROM n;
              INSERT INTO kanji SELECT id, printf('語%d', id) FROM main WHERE id >= 100;
              INSERT INTO hirakata SELECT id, 'ご' || substr('あいうえおかきくけこ', id % 10 + 1, 1)
                  FROM main WHERE id >= 100;
              INSERT INTO english SELECT id, printf('filler word %d', id) FROM main WHERE id >= 100;
              INSERT INTO category SELECT id, '&n;' FROM main WHERE id >= 100;
              COMMIT;
              VACUUM;"
}

disk_full_during_build() {
    local disk=$CASE_DIR/disk
    mkdir -p "$disk"
    mount_small_disk "$disk" 12m
    local dir=$disk/run db=$disk/run/dict.sqlite
    make_study_folder "$dir"
    older_file_with_filler "$db"
    fill_disk "$disk" "$ROOM_KIB"

    start_program vokabo "$dir"
    wait_window vokabo
    screenshot started
    say "Ctrl+F and a search typed: the index is built beside the window until the disk is full"
    press vokabo ctrl+f
    xdotool type --delay 50 gakkou
    answer_message vokabo 'the disk is full'
    screenshot after-message

    say "more typing, then Escape and Right: no second message, the deck steps on"
    xdotool type --delay 50 u
    press vokabo Escape Right
    # The noun-only deck's first two words are 1 and 2: the step is written
    # (the window's writes still find room) and its card counted.
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 1
    expect_messages vokabo 1
    # Its tables are there (the build's first step), its state row is not:
    # no index is taken for ready.
    expect_sql "$db" "SELECT count(*) FROM search_state" 0
    screenshot studying

    say "Ctrl+Q: quits and saves the place"
    press vokabo ctrl+q
    expect_exit vokabo ok
    expect_messages vokabo 1
    expect_eq "$(sql "$db" "SELECT quitstate FROM quitstate WHERE id = 4")" "2" "word on display saved at quit"

    say "with room again, the next start builds the index when the learner asks for the search"
    rm "$disk/filler"
    start_program again "$dir"
    wait_window again
    press again ctrl+f
    xdotool type --delay 50 gakkou
    wait_sql "$db" "SELECT count(*) FROM search_state" 1
    press again ctrl+q
    expect_exit again ok
    expect_messages again 0
}

e2e_case disk_full_during_build disk_full_during_build
e2e_finish
status=$?
# Skipped as a whole when its one case could not be set up.
[ $status -eq 0 ] && [ ${#E2E_SKIPPED[@]} -gt 0 ] && [ ${#E2E_PASSED[@]} -eq 0 ] && exit 77
exit $status
