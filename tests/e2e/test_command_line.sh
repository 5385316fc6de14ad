# SPDX-License-Identifier: GPL-3.0-or-later
# The command a user types, on a terminal without a display: --help and
# --version answer and end with status 0, a wrong option ends with status
# 2 and a hint, and a start without a display says what is wrong in words
# of its own, not only the toolkit's.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# run_without_display DIR ARGS...: the program's status, output and error
# in STATUS, OUT and ERROR, with no display in the environment.
run_without_display() {
    local dir=$1
    shift
    set +e
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$VOKABO" "$@") >"$CASE_DIR/out" 2>"$CASE_DIR/err"
    STATUS=$?
    set -e
    OUT=$(cat "$CASE_DIR/out")
    ERROR=$(cat "$CASE_DIR/err")
}

options() {
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
    # From a folder without any of the program's files.
    local elsewhere=$CASE_DIR/elsewhere
    mkdir -p "$elsewhere"
    # arguments | status | text expected on standard output | on standard error
    local cases=(
        "--help|0|Usage: vokabo|"
        "-h|0|--version|"
        "--version|0|vokabo $version|"
        "-v|0|vokabo $version|"
        "--no-such-option|2||Try 'vokabo --help'"
        "stray-argument|2||Try 'vokabo --help'"
    )
    local row arguments status out err
    for row in "${cases[@]}"; do
        IFS='|' read -r arguments status out err <<<"$row"
        run_without_display "$elsewhere" $arguments
        expect_eq "$STATUS" "$status" "the status of vokabo $arguments"
        [[ $OUT == *"$out"* ]] || fail "vokabo $arguments printed: $OUT"
        [[ $ERROR == *"$err"* ]] || fail "vokabo $arguments said: $ERROR"
        if [ -z "$err" ]; then expect_eq "$ERROR" "" "the standard error of vokabo $arguments"; fi
        if [ -z "$out" ]; then expect_eq "$OUT" "" "the standard output of vokabo $arguments"; fi
    done
    [ -z "$(ls -A "$elsewhere")" ] || fail "the options left files in the working directory: $(ls -A "$elsewhere")"
}

no_display() {
    local dir=$CASE_DIR/run
    make_study_folder "$dir"
    run_without_display "$dir"
    expect_eq "$STATUS" 1 "the status without a display"
    [[ $ERROR == *"no graphical display could be opened"* ]] || fail "without a display it said: $ERROR"
    # A display named but not there: the toolkit's own line, then ours.
    set +e
    (cd "$dir" && env -u WAYLAND_DISPLAY DISPLAY=:9999 "$VOKABO") >/dev/null 2>"$CASE_DIR/err"
    STATUS=$?
    set -e
    expect_eq "$STATUS" 1 "the status with a display that does not answer"
    grep -qF "no graphical display could be opened" "$CASE_DIR/err" \
        || fail "with a display that does not answer it said: $(cat "$CASE_DIR/err")"
}

e2e_case options options
e2e_case no_display no_display
e2e_finish
