# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program as the desktop starts it: `cmake --install` into a
# prefix of its own, then the desktop entry's command, run from an
# unrelated working directory by a user whose home is new. The first start
# prepares the user's data folder and is a first run (splash and tips); the
# second keeps the learner's database and refreshes the delivered files.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

TIPS_TITLE='^Tip of the Day$' # the toolkit's tips dialog

# through_tips LABEL: the tips dialog comes first; Escape closes it, leaving
# its "show at start-up" box ticked; then the main window appears.
through_tips() {
    wait_window "$1" "$TIPS_TITLE"
    screenshot "$1-tips"
    activate "$1" "$TIPS_TITLE"
    xdotool key --clearmodifiers Escape
    wait_window "$1"
    screenshot "$1"
}

desktop_start() {
    local prefix=$CASE_DIR/prefix
    mkdir -p "$CASE_DIR/install"
    cmake --install "$BUILD" --prefix "$prefix" >"$CASE_DIR/install.log" 2>&1 \
        || fail "cmake --install failed: $(cat "$CASE_DIR/install.log")"
    local entry=$prefix/share/applications/vokabo.desktop path
    for path in bin/vokabo lib/vokabo/vokabo bin/vokabo-import share/applications/vokabo.desktop \
        share/vokabo/sample-dict.sqlite share/icons/hicolor/scalable/apps/vokabo.svg \
        share/vokabo/mainApp.xrc share/vokabo/helpFrame.xrc share/vokabo/GanaFrame.xrc \
        share/vokabo/NihongoFrame.xrc share/vokabo/studyText.xrc share/vokabo/icons/quit.png \
        share/man/man1/vokabo.1.gz share/man/man1/vokabo-import.1.gz \
        share/locale/de/LC_MESSAGES/vokabo.mo share/vokabo/tips.de.txt; do
        [ -e "$prefix/$path" ] || fail "cmake --install did not install $path"
    done
    local size
    for size in 16 22 24 32 48 64 128 256; do
        path=share/icons/hicolor/${size}x$size/apps/vokabo.png
        [ -e "$prefix/$path" ] || fail "cmake --install did not install $path"
        expect_eq "$(identify -format '%wx%h' "$prefix/$path")" "${size}x$size" "size of $path"
        path=share/vokabo/icons/app/vokabo-$size.png
        [ -e "$prefix/$path" ] || fail "cmake --install did not install $path"
    done
    [ -x "$prefix/bin/vokabo" ] || fail "the launcher is not executable"
    [ ! -e "$prefix/bin/vokabo-launch" ] || fail "the launcher is installed under its old name as well"
    compgen -G "$prefix/share/metainfo/*.metainfo.xml" >/dev/null || fail "cmake --install did not install the metainfo"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" >"$CASE_DIR/validate.log" 2>&1 \
            || fail "the desktop entry is not valid: $(cat "$CASE_DIR/validate.log")"
    fi
    local icon command
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -e "$prefix/share/icons/hicolor/128x128/apps/$icon.png" ] || fail "the entry's icon $icon is not installed"
    # The entry's command with its field codes (%f, %U, ...) dropped; the
    # desktop finds it on PATH.
    command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[a-zA-Z]//g')
    [ -n "$command" ] || fail "the desktop entry has no Exec line"

    local home=$CASE_DIR/home elsewhere=$CASE_DIR/elsewhere
    local data=$CASE_DIR/home/.local/share/vokabo db=$CASE_DIR/home/.local/share/vokabo/dict.sqlite
    mkdir -p "$home" "$elsewhere"
    local words_of_command
    read -ra words_of_command <<<"$command"
    local as_desktop=(env -u XDG_DATA_HOME HOME="$home" PATH="$prefix/bin:$PATH" "${words_of_command[@]}")

    say "vokabo --help and --version on PATH, from another folder, without a display"
    local said
    said=$(cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" PATH="$prefix/bin:$PATH" vokabo --help) \
        || fail "vokabo --help ended with status $?"
    [[ $said == *"Usage: vokabo"* ]] || fail "vokabo --help printed: $said"
    said=$(cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" PATH="$prefix/bin:$PATH" vokabo --version) \
        || fail "vokabo --version ended with status $?"
    [[ $said == "vokabo "[0-9]* ]] || fail "vokabo --version printed: $said"
    [ ! -e "$home/.local" ] || fail "an option made the data folder"

    say "first start: the data folder is prepared"
    start_command first "$elsewhere" "${as_desktop[@]}"
    through_tips first
    local name
    for path in "$prefix"/share/vokabo/*.xrc "$prefix"/share/vokabo/*.png "$prefix"/share/vokabo/icons/*.png \
        "$prefix"/share/vokabo/icons/app/*.png; do
        name=${path#"$prefix"/share/vokabo/}
        cmp -s "$path" "$data/$name" || fail "$name in the data folder differs from the installed one"
    done
    [ ! -e "$data/sample-dict.sqlite" ] || fail "the sample database was copied under its own name"
    local words
    words=$(sql "$db" "SELECT count(*) FROM main")
    if [ -x "$prefix/bin/vokabo-import" ] && [ -r /usr/share/edict/edict ]; then
        [ "$words" -gt 1000 ] || fail "the database built from EDICT holds only $words words"
    else
        expect_eq "$words" 48 "words of the sample database"
    fi
    # The splash was shown once, and the tips stay on.
    expect_eq "$(sql "$db" "SELECT group_concat(id || '=' || pref, ' ') FROM pref")" "1=0 2=1" "pref rows"
    press first Right
    wait_sql "$db" "SELECT count(*) FROM main WHERE nbview = 1" 1
    local word
    word=$(sql "$db" "SELECT id FROM main WHERE nbview = 1")
    press first 3
    wait_sql "$db" "SELECT frequency_id FROM main WHERE id = $word" 3
    press first ctrl+q
    expect_exit first ok
    expect_messages first 0
    expect_eq "$(ls -A "$elsewhere")" "" "files left in the working directory"

    say "second start: the database is kept, the delivered files refreshed"
    printf 'left from an older version\n' >"$data/helpFrame.xrc"
    local inode
    inode=$(stat -c %i "$db")
    start_command second "$elsewhere" "${as_desktop[@]}"
    through_tips second
    cmp -s "$prefix/share/vokabo/helpFrame.xrc" "$data/helpFrame.xrc" || fail "helpFrame.xrc was not refreshed"
    expect_eq "$(stat -c %i "$db")" "$inode" "the database file (inode) after the second start"
    expect_eq "$(study_state "$db")" "$word:1:3" "views and ratings kept from the first start"
    press second ctrl+q
    expect_exit second ok
    expect_messages second 0
}

e2e_case desktop_start desktop_start
e2e_finish
