# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a Debian user meets it: built by the documented
# command, checked by lintian, installed with dpkg, started from the desktop
# entry by a user whose home is new, then purged without a trace. Before
# that, the metadata the package carries, as the build made it: the
# software-centre metainfo, the desktop entry and the manual pages.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

TIPS_TITLE='^Tip of the Day$' # the toolkit's tips dialog
PROJECT_VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup.sh"
    done
}

# man_warnings PAGE: what man says about the page while rendering it,
# nothing for a clean page.
man_warnings() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null
}

metadata() {
    need appstreamcli desktop-file-validate man xmllint dpkg-parsechangelog
    local metainfo
    metainfo=$(echo "$BUILD"/packaging/*.metainfo.xml)
    [ -f "$metainfo" ] || fail "the build made no metainfo file"
    appstreamcli validate --no-net --pedantic "$metainfo" >"$CASE_DIR/appstream.log" 2>&1 \
        || fail "appstreamcli validate: $(cat "$CASE_DIR/appstream.log")"
    # The installed tree as a whole: metainfo, desktop entry and icon found together.
    DESTDIR=$CASE_DIR/tree cmake --install "$BUILD" --prefix /usr >"$CASE_DIR/install.log" 2>&1 \
        || fail "cmake --install: $(cat "$CASE_DIR/install.log")"
    appstreamcli validate-tree --no-net "$CASE_DIR/tree" >"$CASE_DIR/appstream-tree.log" 2>&1 \
        || fail "appstreamcli validate-tree: $(cat "$CASE_DIR/appstream-tree.log")"
    local id
    id=$(xmllint --xpath 'string(/component/id)' "$metainfo")
    expect_eq "$(basename "$metainfo")" "$id.metainfo.xml" "the metainfo file's name"
    expect_eq "$(xmllint --xpath 'string(/component/launchable)' "$metainfo")" vokabo.desktop "the launchable"
    [ -f "$E2E_SOURCE_DIR/docs/screenshots/main-window.png" ] || fail "the screenshot of the main window is missing"
    [[ $(xmllint --xpath 'string(//screenshot/image)' "$metainfo") == https://*/main-window.png ]] \
        || fail "the screenshot is not the main window's on the web"
    # The newest release, the package's changelog and the project are one version.
    expect_eq "$(xmllint --xpath 'string(//releases/release[1]/@version)' "$metainfo")" "$PROJECT_VERSION" \
        "the newest release in the metainfo"
    expect_eq "$(dpkg-parsechangelog -l "$E2E_SOURCE_DIR/debian/changelog" -S Version)" "$PROJECT_VERSION" \
        "the newest version in debian/changelog"
    expect_eq "$(xmllint --xpath 'string(/component/project_license)' "$metainfo")" GPL-3.0-or-later \
        "the project's licence in the metainfo"
    grep -qx 'StartupNotify=true' "$E2E_SOURCE_DIR/packaging/vokabo.desktop" || fail "the desktop entry lacks StartupNotify=true"

    desktop-file-validate "$E2E_SOURCE_DIR/packaging/vokabo.desktop" >"$CASE_DIR/desktop.log" 2>&1 \
        || fail "desktop-file-validate: $(cat "$CASE_DIR/desktop.log")"
    [ -z "$(cat "$CASE_DIR/desktop.log")" ] || fail "desktop-file-validate: $(cat "$CASE_DIR/desktop.log")"

    local page said
    for page in vokabo vokabo-import; do
        [ -e "$BUILD/packaging/man/$page.1.gz" ] || fail "the build made no manual page $page.1.gz"
        said=$(man_warnings "$BUILD/packaging/man/$page.1.gz")
        [ -z "$said" ] || fail "man warns about $page.1: $said"
    done
    # Every option of the importer's help is in its page.
    local option
    for option in $("$BUILD/tools/import/vokabo-import" --help | grep -oE '^ +-[a-zA-Z], --[a-z-]+' | grep -oE -- '--[a-z-]+'); do
        LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$BUILD/packaging/man/vokabo-import.1.gz" | grep -qF -- "$option" \
            || fail "the manual page of vokabo-import does not describe $option"
    done
}

# Root for dpkg: the test's own user when it is root (as on CI), sudo when
# it works without a password, otherwise the case is skipped.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

# dpkg_as_root LOG ARGS...: dpkg as root, its output in LOG. The lock above
# keeps out only other runs of this test; apt or another dpkg (an upgrade,
# another developer installing something) may hold dpkg's own lock, and
# dpkg then stops at once instead of waiting. Its lock is an fcntl lock,
# which flock cannot see, so dpkg is tried again while it says it is
# locked out, for DPKG_LOCK_WAIT seconds at most.
DPKG_LOCK_WAIT=${DPKG_LOCK_WAIT:-600}
dpkg_as_root() {
    local log=$1 start=$SECONDS
    shift
    while true; do
        as_root dpkg "$@" >"$log" 2>&1 && return 0
        grep -qE '(was|is) locked by another process' "$log" \
            || return 1
        if [ $((SECONDS - start)) -ge "$DPKG_LOCK_WAIT" ]; then
            echo "(dpkg's lock was held by another program for ${DPKG_LOCK_WAIT}s)" >>"$log"
            return 1
        fi
        say "dpkg's lock is held by another program; waiting"
        sleep 2
    done
}

# The files and links the package holds, as paths on the system.
package_paths() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }'
}

# Every path that must be in the package, the way the desktop and man find them.
EXPECTED_PATHS=(
    /usr/bin/vokabo /usr/bin/vokabo-import /usr/lib/vokabo/vokabo
    /usr/share/applications/vokabo.desktop
    /usr/share/man/man1/vokabo.1.gz /usr/share/man/man1/vokabo-import.1.gz
    /usr/share/doc/vokabo/copyright /usr/share/doc/vokabo/changelog.gz /usr/share/doc/vokabo/importer.md
    /usr/share/vokabo/mainApp.xrc /usr/share/vokabo/helpFrame.xrc /usr/share/vokabo/GanaFrame.xrc
    /usr/share/vokabo/NihongoFrame.xrc /usr/share/vokabo/studyText.xrc /usr/share/vokabo/sample-dict.sqlite /usr/share/vokabo/tips.txt
    /usr/share/vokabo/icons/quit.svg /usr/share/vokabo/icons/about.svg /usr/share/vokabo/icons/app/vokabo-256.png
    /usr/share/vokabo/icons/app/vokabo.svg /usr/share/icons/hicolor/scalable/apps/vokabo.svg
    /usr/share/locale/de/LC_MESSAGES/vokabo.mo /usr/share/vokabo/tips.de.txt
)
for size in 16 22 24 32 48 64 128 256; do
    EXPECTED_PATHS+=("/usr/share/icons/hicolor/${size}x$size/apps/vokabo.png")
done

package() {
    need dpkg dpkg-deb dpkg-shlibdeps dpkg-buildpackage dh lintian
    if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
        skip "installing a package needs root: run as root or with password-less sudo"
    fi
    say "building the source and binary packages with scripts/build-deb.sh (dpkg-buildpackage)"
    "$E2E_SOURCE_DIR/scripts/build-deb.sh" "$CASE_DIR/build" >"$CASE_DIR/build.log" 2>&1 \
        || fail "scripts/build-deb.sh failed: $(tail -n 30 "$CASE_DIR/build.log")"
    local deb
    deb=$(tail -n 1 "$CASE_DIR/build.log")
    [ -f "$deb" ] || fail "scripts/build-deb.sh named no package: $deb"
    expect_eq "$(dpkg-deb -f "$deb" Version)" "$PROJECT_VERSION" "the package's version"
    # wx3.2-i18n: wxWidgets' own catalogues, for the stock buttons and
    # dialogs in the desktop's language.
    expect_eq "$(dpkg-deb -f "$deb" Recommends)" "edict, fonts-noto-cjk | fonts-japanese-gothic, wx3.2-i18n" \
        "the package's recommendations"
    [[ $(dpkg-deb -f "$deb" Depends) == *libwxgtk3.2* ]] || fail "the dependencies lack the toolkit: $(dpkg-deb -f "$deb" Depends)"
    # The text splitter: the library by dpkg-shlibdeps, the dictionary named.
    [[ $(dpkg-deb -f "$deb" Depends) == *libmecab2* ]] || fail "the dependencies lack MeCab: $(dpkg-deb -f "$deb" Depends)"
    [[ $(dpkg-deb -f "$deb" Depends) == *mecab-ipadic-utf8* ]] || fail "the dependencies lack MeCab's dictionary: $(dpkg-deb -f "$deb" Depends)"
    local path
    package_paths "$deb" >"$CASE_DIR/paths"
    for path in "${EXPECTED_PATHS[@]}"; do
        grep -qxF "$path" "$CASE_DIR/paths" || fail "the package lacks $path"
    done
    grep -qx '/usr/share/metainfo/.*\.metainfo\.xml' "$CASE_DIR/paths" || fail "the package lacks its metainfo"

    say "lintian --pedantic on the source and the binary package"
    local changes
    changes=$(echo "$(dirname "$deb")"/vokabo_*.changes)
    [ -f "$changes" ] || fail "the build made no .changes file beside $deb"
    lintian --pedantic --fail-on error,warning,pedantic "$changes" >"$CASE_DIR/lintian.log" 2>&1 \
        || fail "lintian: $(grep -v 'root privileges' "$CASE_DIR/lintian.log")"
    ! grep -E '^[EWP]: ' "$CASE_DIR/lintian.log" || fail "lintian tags the packages (see above)"

    # One installation at a time on this machine: another run of this test
    # (from another build folder) waits until this one has removed its package.
    local lock=/tmp/vokabo-test-package.lock
    touch "$lock" 2>/dev/null || true # it may be another user's; reading it is enough for flock
    exec 9<"$lock"
    flock -w 600 9 || fail "another run of this test held the package lock for 10 minutes"
    if dpkg-query -W -f='${Status}' vokabo 2>/dev/null | grep -q 'installed'; then
        skip "a vokabo package is installed on this machine already; the test would replace and remove it"
    fi
    [ ! -e /usr/bin/vokabo ] || skip "/usr/bin/vokabo exists; the test would replace and remove it"

    say "installing with dpkg"
    trap 'stop_all_programs; dpkg_as_root "$CASE_DIR/purge.log" --purge vokabo' EXIT
    dpkg_as_root "$CASE_DIR/dpkg.log" -i "$deb" || fail "dpkg -i: $(cat "$CASE_DIR/dpkg.log")"
    expect_eq "$(man -w vokabo-import)" /usr/share/man/man1/vokabo-import.1.gz "where man finds vokabo-import's page"
    local said
    said=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY PATH=/usr/bin:/bin vokabo --version) \
        || fail "the installed vokabo --version ended with status $?"
    expect_eq "$said" "vokabo $PROJECT_VERSION" "the installed vokabo --version"

    local entry=/usr/share/applications/vokabo.desktop command words_of_command
    command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[a-zA-Z]//g')
    [ -n "$command" ] || fail "the installed desktop entry has no Exec line"
    local icon size
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 16 24 32 48 64 128 256; do
        [ -f "/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no ${size}x$size icon $icon in the theme"
    done
    [ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon in the theme"
    read -ra words_of_command <<<"$command"
    local home=$CASE_DIR/home elsewhere=$CASE_DIR/elsewhere
    local db=$home/.local/share/vokabo/dict.sqlite
    mkdir -p "$home" "$elsewhere"
    say "starting '$command' from a new home folder"
    start_command installed "$elsewhere" env -u XDG_DATA_HOME HOME="$home" PATH=/usr/bin:/bin "${words_of_command[@]}"
    wait_window installed "$TIPS_TITLE"
    activate installed "$TIPS_TITLE"
    xdotool key --clearmodifiers Escape
    wait_window installed
    screenshot installed
    if [ -r /usr/share/edict/edict ]; then
        local words
        words=$(sql "$db" "SELECT count(*) FROM main")
        [ "$words" -gt 1000 ] || fail "the database built from EDICT at the first start holds only $words words"
    fi
    press installed Right
    wait_sql "$db" "SELECT count(*) FROM main WHERE nbview = 1" 1
    screenshot installed-card
    press installed ctrl+q
    expect_exit installed ok
    expect_messages installed 0

    say "removing the package"
    dpkg_as_root "$CASE_DIR/purge.log" --purge vokabo || fail "dpkg --purge: $(cat "$CASE_DIR/purge.log")"
    trap stop_all_programs EXIT
    while read -r path; do
        [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after the package was removed"
    done <"$CASE_DIR/paths"
    for path in /usr/share/vokabo /usr/share/doc/vokabo; do
        [ ! -e "$path" ] || fail "the folder $path is left after the package was removed"
    done
}

e2e_case metadata metadata
e2e_case package package
e2e_finish
