# The program follows the desktop's language: started on a German desktop
# (LANGUAGE=de) its windows have their German titles; on a desktop whose
# language it has no catalogue for, it keeps its English.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# wait_titled LABEL TITLE: waits for the program's visible window of exactly
# that title; its id in WINDOW. xdotool finds no title with characters
# beyond Latin-1 (its --name reads none), so the windows are found by the
# program's class and their titles read with xprop.
wait_titled() {
    local label=$1 title=$2 i window
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        for window in $(xdotool search --all --onlyvisible --pid "${PID[$label]}" --class vokabo 2>/dev/null); do
            if [ "$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')" == "$title" ]; then
                WINDOW=$window
                return 0
            fi
        done
        running "$label" || fail "$label ended before showing a window titled $title"
        sleep 0.2
    done
    fail "$label showed no window titled $title within ${E2E_WAIT}s"
}

# key_to WINDOW KEY: the key typed into that window, made the active one
# first, as press does for a window it finds by an ASCII title.
key_to() {
    timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || fail "could not make the window $1 active"
    xdotool key --clearmodifiers "$2"
}

german_desktop() {
    local dir=$CASE_DIR/run main
    make_study_folder "$dir"
    start_command first "$dir" env LANGUAGE=de "$VOKABO"
    wait_titled first 'Vokabo – Japanisch-Vokabeln'
    main=$WINDOW
    screenshot main
    key_to "$main" F1
    wait_titled first 'Vokabo-Hilfe'
    screenshot help
    key_to "$main" ctrl+q
    expect_exit first ok
}

untranslated_language() {
    local dir=$CASE_DIR/run main
    make_study_folder "$dir"
    start_command first "$dir" env LANGUAGE=fr "$VOKABO"
    wait_titled first 'Vokabo - Japanese vocabulary'
    main=$WINDOW
    key_to "$main" F1
    wait_titled first 'Vokabo Help'
    key_to "$main" ctrl+q
    expect_exit first ok
}

e2e_case german_desktop german_desktop
e2e_case untranslated_language untranslated_language
e2e_finish
