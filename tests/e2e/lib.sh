# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end tests: each test script sources this file, then
# calls e2e_begin with its two arguments (the program, the build folder),
# runs its cases with e2e_case and ends with e2e_finish.
#
# The program is driven the way a learner drives it: real key presses sent
# by xdotool to its window on the X display in DISPLAY (Xvfb under
# ./test.sh), in a run folder of its own with a fixture dict.sqlite. What a
# key did is read from the database with the sqlite3 program; what the
# program said is read from its standard error, where every message box
# text also goes, and the box itself is found by its title and answered with
# Return.
#
# A window manager is needed: under plain Xvfb nothing gives a window the
# input focus, nothing answers xdotool's windowactivate, and nothing sends
# WM_DELETE_WINDOW, which is what a click on the title bar's close button
# amounts to. When the display has none, openbox is started for the script
# and stopped at its end; its stock key binding Alt+F4 closes the active
# window exactly as its close button does.

E2E_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_MAIN_TITLE='^Vokabo - '   # the main window (title from mainApp.xrc)
E2E_MESSAGE_TITLE='^Vokabo$'  # every message box of the program
E2E_WAIT=30                   # seconds; only there to turn a hang into a failure
# Seconds a program may take to get to its first message or window on a
# busy machine; like E2E_WAIT only a bound on a hang, so generous.
E2E_START_WAIT=${E2E_START_WAIT:-120}

declare -A PID ERR ANSWERED

say() { echo "[$(date +%H:%M:%S)] ${CASE:+$CASE: }$*"; }

fail() {
    say "FAIL: $*" >&2
    if [ -n "${CASE_DIR:-}" ]; then screenshot failure; fi
    for label in "${!ERR[@]}"; do
        [ -s "${ERR[$label]}" ] && { echo "--- stderr of $label:"; cat "${ERR[$label]}"; } >&2
    done
    exit 1
}

e2e_begin() {
    [ $# -eq 2 ] || { echo "usage: $0 VOKABO_BINARY BUILD_DIR" >&2; exit 2; }
    VOKABO=$(realpath "$1")
    BUILD=$(realpath "$2")
    SCRIPT=$(basename "$0" .sh)
    ARTEFACTS=$BUILD/e2e-artefacts
    mkdir -p "$ARTEFACTS"
    rm -f "$ARTEFACTS/$SCRIPT"-*.png
    [ -x "$VOKABO" ] || { echo "no program at $VOKABO" >&2; exit 2; }
    [ -n "${DISPLAY:-}" ] || { echo "DISPLAY is not set: run under xvfb-run (./test.sh does)" >&2; exit 2; }
    local tool
    for tool in xdotool xprop sqlite3 import; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 2; }
    done
    export NO_AT_BRIDGE=1
    # The cases read the program's English texts, whatever the desktop's
    # language is; the cases of another language set their own.
    export LANGUAGE=en
    WORK=$(mktemp -d /tmp/vokabo-e2e.XXXXXX)
    chmod 755 "$WORK"
    E2E_PASSED=() E2E_FAILED=() E2E_SKIPPED=()
    WM_PID=
    trap e2e_end_script EXIT
    ensure_window_manager
}

e2e_end_script() {
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    if [ -n "${E2E_KEEP:-}" ]; then echo "work folder kept: $WORK"; else rm -rf "$WORK"; fi
}

# A window manager that died leaves its check window's id on the root
# window; only a window that still exists counts.
window_manager_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] && xprop -id "$check" >/dev/null 2>&1
}

# Whether the X server of DISPLAY takes clients.
display_answers() {
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo >/dev/null 2>&1
    else
        xdotool getdisplaygeometry >/dev/null 2>&1
    fi
}

# xvfb-run may run the script before its server takes clients; a window
# manager started then gives up at once.
wait_display() {
    local i
    for ((i = 0; i < E2E_WAIT * 10; i++)); do
        display_answers && return 0
        sleep 0.1
    done
    echo "the X display $DISPLAY did not answer within ${E2E_WAIT}s" >&2
    exit 2
}

ensure_window_manager() {
    wait_display
    window_manager_running && return 0
    command -v openbox >/dev/null || { echo "openbox is missing: run scripts/setup.sh" >&2; exit 2; }
    local attempt i
    # An openbox that ended before it took the display (the server was
    # still settling) is started again, a few times at most.
    for attempt in 1 2 3; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        for ((i = 0; i < E2E_WAIT * 10; i++)); do
            window_manager_running && return 0
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$WM_PID" 2>/dev/null && break # running, but no window manager: give up
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=
        window_manager_running && return 0 # another one took the display
        wait_display
    done
    echo "openbox did not start:" >&2
    cat "$WORK/openbox.log" >&2
    exit 2
}

# e2e_case NAME FUNCTION [ARGS...]: runs one case in a subshell of its own,
# so that a failure ends only that case and every program it started.
e2e_case() {
    local name=$1 status
    shift
    set +e
    (
        CASE=$SCRIPT-$name
        CASE_DIR=$WORK/$name
        mkdir -p "$CASE_DIR"
        trap stop_all_programs EXIT
        say "start"
        "$@"
    )
    status=$?
    set -e
    case $status in
        0) E2E_PASSED+=("$name") ;;
        77) E2E_SKIPPED+=("$name") ;;
        *) E2E_FAILED+=("$name") ;;
    esac
}

# Ends the case with a clear reason instead of a result.
skip() {
    say "SKIP: $*"
    exit 77
}

e2e_finish() {
    local name
    for name in "${E2E_FAILED[@]}"; do echo "failed: $SCRIPT-$name"; done
    for name in "${E2E_SKIPPED[@]}"; do echo "skipped: $SCRIPT-$name"; done
    echo "${#E2E_PASSED[@]} passed, ${#E2E_FAILED[@]} failed, ${#E2E_SKIPPED[@]} skipped"
    [ ${#E2E_FAILED[@]} -eq 0 ]
}

# --- the run folder -------------------------------------------------------

# make_run_folder DIR: the delivered files as the build staged them.
make_run_folder() {
    local dir=$1 name
    mkdir -p "$dir"
    # The delivered files only: not the word database of a learner who
    # studied in the build's run folder (left behind before the copy, as a
    # full one does not fit a small disk), nor the lock and socket of a
    # program running there, nor that learner's backups and sync state, nor
    # the places (and focus view) the windows were left in.
    (cd "$BUILD/run" && tar -cf - --exclude='./dict.sqlite*' --exclude=./.vokabo.lock \
        --exclude=./.vokabo.socket --exclude=./backups --exclude=./windows.ini .) | tar -xf - -C "$dir"
    # Layout files not yet written get the smallest stand-in that loads;
    # a real one always wins.
    for name in helpFrame GanaFrame NihongoFrame; do
        [ -f "$E2E_SOURCE_DIR/resources/$name.xrc" ] && continue
        [ -f "$dir/$name.xrc" ] && continue
        cat >"$dir/$name.xrc" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxFrame" name="$name"><title>$name</title>
    <object class="wxHtmlWindow" name="ID_HTMLWINDOW1"/>
  </object>
</resource>
EOF
    done
}

# make_database FILE [CATEGORY POSITION]: the sample words (ids 1-48), no
# splash and no tips at start, and the quit state given (default 0 0); not
# marked as the sample (app/FirstStart.h).
make_database() {
    local file=$1 category=${2:-0} position=${3:-0}
    cp "$BUILD/sample-dict.sqlite" "$file"
    # Not marked as the sample: a start would offer the full dictionary.
    sql "$file" "DELETE FROM dictionary_source;
                 UPDATE pref SET pref = 0;
                 UPDATE quitstate SET quitstate = $category WHERE id = 1;
                 UPDATE quitstate SET quitstate = $position WHERE id = 2;"
}

# make_study_folder DIR [CATEGORY POSITION]: run folder plus database.
make_study_folder() {
    make_run_folder "$1"
    make_database "$1/dict.sqlite" "${2:-0}" "${3:-0}"
}

sql() {
    sqlite3 -batch -noheader -cmd '.timeout 5000' "$1" "$2"
}

# The whole content of a database, in a form two states can be compared in.
db_dump() {
    sqlite3 -batch "$1" .dump
}

# read_only_runner DIR DB: makes DB (in the run folder DIR) one the program
# may read but not write, and sets AS (a command prefix) and PROGRAM (the
# program to run) accordingly. File modes do not stop root: as root the
# program runs as nobody, on a copy of it nobody can reach, with a home of
# its own. Skips the case when neither way is open.
read_only_runner() {
    local dir=$1 db=$2
    AS=()
    PROGRAM=$VOKABO
    if [ "$(id -u)" -ne 0 ]; then
        chmod a-w "$db"
        return 0
    fi
    id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null \
        || skip "running as root, and there is no other user to be denied writing"
    chmod 755 "$CASE_DIR" && chmod -R a+rX "$dir"
    PROGRAM=$CASE_DIR/vokabo
    cp "$VOKABO" "$PROGRAM" && chmod 755 "$PROGRAM"
    local home=$CASE_DIR/home
    mkdir -p "$home" && chown nobody "$home"
    local xauth=()
    if [ -n "${XAUTHORITY:-}" ]; then
        cp "$XAUTHORITY" "$CASE_DIR/xauthority" && chmod 644 "$CASE_DIR/xauthority"
        xauth=(XAUTHORITY="$CASE_DIR/xauthority")
    fi
    AS=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
        env HOME="$home" XDG_RUNTIME_DIR="$home" "${xauth[@]}")
    if setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups test -w "$db"; then
        skip "nobody may write $db"
    fi
}

# --- the program ----------------------------------------------------------

# start_program LABEL DIR [COMMAND PREFIX...]: starts the program with DIR as
# its working directory; a prefix such as setpriv runs it as another user.
start_program() {
    start_command "$@" "$VOKABO"
}

# start_command LABEL DIR COMMAND...: the same for a command that ends in
# exec'ing the program, such as its launcher.
start_command() {
    local label=$1 dir=$2
    shift 2
    ERR[$label]=$CASE_DIR/$label.stderr
    (cd "$dir" && exec "$@") >"${ERR[$label]}" 2>&1 &
    PID[$label]=$!
    ANSWERED[$label]=0
}

running() {
    kill -0 "${PID[$1]}" 2>/dev/null
}

stop_all_programs() {
    local label
    for label in "${!PID[@]}"; do
        running "$label" && kill "${PID[$label]}" 2>/dev/null
    done
    return 0
}

# find_window LABEL TITLE_REGEX: the visible window of that program with
# such a title, or nothing.
find_window() {
    xdotool search --all --onlyvisible --pid "${PID[$1]}" --name "$2" 2>/dev/null | head -n 1
}

# wait_window LABEL [TITLE_REGEX [SECONDS]]: waits for the window (E2E_WAIT
# seconds unless told); its id in WINDOW.
wait_window() {
    local label=$1 title=${2:-$E2E_MAIN_TITLE} seconds=${3:-$E2E_WAIT} i
    for ((i = 0; i < seconds * 5; i++)); do
        WINDOW=$(find_window "$label" "$title")
        [ -n "$WINDOW" ] && return 0
        running "$label" || fail "$label ended before showing a window matching $title"
        sleep 0.2
    done
    fail "$label showed no window matching $title within ${seconds}s"
}

# press LABEL KEY...: makes the program's main window the active one, then
# types the keys into it.
press() {
    local label=$1
    shift
    activate "$label"
    xdotool key --clearmodifiers "$@"
}

# close_by_window_manager LABEL: what the close button of the title bar does.
close_by_window_manager() {
    activate "$1"
    xdotool key --clearmodifiers alt+F4
}

# activate LABEL [TITLE_REGEX]: gives that window of the program the focus.
activate() {
    wait_window "$1" "${2:-$E2E_MAIN_TITLE}"
    timeout 10 xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 \
        || fail "could not make the window of $1 active"
}

# wait_exit LABEL: waits for the program to end; its status in EXIT_STATUS.
wait_exit() {
    local label=$1 i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        running "$label" || break
        sleep 0.2
    done
    running "$label" && fail "$label still runs ${E2E_WAIT}s after it should have ended"
    set +e
    wait "${PID[$label]}"
    EXIT_STATUS=$?
    set -e
    return 0
}

# expect_exit LABEL ok|error: ok is status 0; error is a non-zero status
# that is not a death by signal (a crash or an abort).
expect_exit() {
    wait_exit "$1"
    case $2 in
        ok) [ "$EXIT_STATUS" -eq 0 ] || fail "$1 ended with status $EXIT_STATUS, expected 0" ;;
        error)
            [ "$EXIT_STATUS" -ne 0 ] || fail "$1 ended with status 0, expected a failure status"
            if [ "$EXIT_STATUS" -gt 128 ] && [ "$EXIT_STATUS" -lt 160 ]; then
                fail "$1 died of signal $((EXIT_STATUS - 128))"
            fi ;;
    esac
}

# answer_message LABEL TEXT: waits for the program's next message box,
# checks that its text (as written to standard error) contains TEXT, keeps a
# screenshot of it, and dismisses it with Return.
answer_message() {
    local label=$1 text=$2 i n=$((ANSWERED[$1] + 1)) said
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        [ "$(message_count "$label")" -ge "$n" ] && break
        running "$label" || fail "$label ended without saying: $text"
        sleep 0.2
    done
    said=$(grep -F 'vokabo: ' "${ERR[$label]}" | sed -n "${n}p")
    [ -n "$said" ] || fail "$label did not say within ${E2E_WAIT}s: $text"
    [[ $said == *"$text"* ]] || fail "$label said: $said; expected: $text"
    ANSWERED[$label]=$n
    activate "$label" "$E2E_MESSAGE_TITLE"
    sleep 0.3 # let the box draw its text before the screenshot
    screenshot "message-$n"
    xdotool key --clearmodifiers Return
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        [ -z "$(find_window "$label" "$E2E_MESSAGE_TITLE")" ] && return 0
        running "$label" || return 0
        sleep 0.2
    done
    fail "the message box of $label did not go away on Return"
}

# wait_message LABEL N: waits until the program has said N things, for as
# long as it runs (bounded by E2E_START_WAIT): the state a start that is
# refused gets to, however slowly a busy machine brings it there.
wait_message() {
    local label=$1 n=$2 i
    for ((i = 0; i < E2E_START_WAIT * 5; i++)); do
        [ "$(message_count "$label")" -ge "$n" ] && return 0
        if ! running "$label"; then
            [ "$(message_count "$label")" -ge "$n" ] && return 0
            fail "$label ended having said $(message_count "$label") things, expected $n"
        fi
        sleep 0.2
    done
    fail "$label had not said $n things within ${E2E_START_WAIT}s"
}

message_count() {
    grep -cF 'vokabo: ' "${ERR[$1]}" || true
}

# expect_messages LABEL N: the program said exactly N things so far.
expect_messages() {
    local count
    count=$(message_count "$1")
    [ "$count" -eq "$2" ] || fail "$1 said $count things, expected $2: $(grep -F 'vokabo: ' "${ERR[$1]}")"
}

screenshot() {
    import -window root "$ARTEFACTS/$CASE${1:+-$1}.png" 2>/dev/null || true
}

# --- checks ---------------------------------------------------------------

expect_eq() {
    [ "$1" == "$2" ] || fail "$3: got '$1', expected '$2'"
}

expect_sql() {
    expect_eq "$(sql "$1" "$2")" "$3" "$2"
}

# wait_sql DB QUERY EXPECTED: the program writes on its own time after a
# key press; waits until the query gives EXPECTED.
wait_sql() {
    local db=$1 query=$2 expected=$3 got i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        got=$(sql "$db" "$query" 2>/dev/null || true)
        [ "$got" == "$expected" ] && return 0
        sleep 0.2
    done
    fail "$query: got '$got', expected '$expected' within ${E2E_WAIT}s"
}

# The rows one word has in the five word tables, as "main kanji hirakata
# english category".
word_rows() {
    local db=$1 id=$2
    sql "$db" "SELECT (SELECT count(*) FROM main WHERE id = $id) || ' ' ||
                      (SELECT count(*) FROM kanji WHERE main_id = $id) || ' ' ||
                      (SELECT count(*) FROM hirakata WHERE main_id = $id) || ' ' ||
                      (SELECT count(*) FROM english WHERE main_id = $id) || ' ' ||
                      (SELECT count(*) FROM category WHERE main_id = $id)"
}

# Every word's views and rating in one line, "id:views:rating" for those
# with either, to compare a whole state at once.
study_state() {
    sql "$1" "SELECT group_concat(id || ':' || nbview || ':' || frequency_id, ' ')
              FROM (SELECT * FROM main WHERE nbview != 0 OR frequency_id != 0 ORDER BY id)"
}

quit_state() {
    sql "$1" "SELECT group_concat(id || '=' || quitstate, ' ') FROM (SELECT * FROM quitstate ORDER BY id)"
}
