# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop whose only fonts have no Japanese characters (DejaVu alone, as
# fontconfig is told through FONTCONFIG_FILE): the program says so once,
# after its window is up, and a later start says nothing; with the Japanese
# font of a normal installation it says nothing at all.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

DEJAVU=/usr/share/fonts/truetype/dejavu

without_japanese_font() {
    [ -d "$DEJAVU" ] || skip "DejaVu is not installed (scripts/setup.sh installs fonts-dejavu-core)"
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    cat >"$CASE_DIR/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$DEJAVU</dir>
  <cachedir>$CASE_DIR/fontcache</cachedir>
</fontconfig>
CONF
    start_command first "$dir" env FONTCONFIG_FILE="$CASE_DIR/fonts.conf" "$VOKABO"
    wait_window first
    answer_message first 'No installed font has the Japanese characters'
    wait_sql "$db" "SELECT value FROM setting WHERE name = 'fonts.no_japanese_font_shown'" 1
    press first ctrl+q
    expect_exit first ok

    start_command again "$dir" env FONTCONFIG_FILE="$CASE_DIR/fonts.conf" "$VOKABO"
    wait_window again
    press again Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 1
    press again ctrl+q
    expect_exit again ok
    expect_messages again 0
}

with_japanese_font() {
    local dir=$CASE_DIR/run db=$CASE_DIR/run/dict.sqlite
    make_study_folder "$dir"
    fc-list ':charset=3042 30a2 30fe 65e5' family | grep -q . || skip "no Japanese font is installed here"
    start_program first "$dir"
    wait_window first
    press first Right
    wait_sql "$db" "SELECT nbview FROM main WHERE id = 2" 1
    press first ctrl+q
    expect_exit first ok
    expect_messages first 0
    expect_sql "$db" "SELECT count(*) FROM setting WHERE name = 'fonts.no_japanese_font_shown'" 0
}

e2e_case without_japanese_font without_japanese_font
e2e_case with_japanese_font with_japanese_font
e2e_finish
