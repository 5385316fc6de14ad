# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers, one learner: two data folders, each with its own program
# and its own Syncthing (Debian's syncthing), sharing one folder. The two
# Syncthing instances talk over 127.0.0.1 alone: each device's address is
# tcp://127.0.0.1:PORT, and global and local discovery, relays, NAT
# traversal (and STUN), usage and crash reporting and upgrades are all off,
# in the generated configs before the first start and again through the
# REST interface, so that nothing leaves the machine; a lost link is tried
# again every two seconds. The test stops every process it starts.
#
# Ten words graded on the first computer, which quits; the second, started
# once Syncthing has copied the journal, has the same memory states and due
# days. Then the link is cut (each device paused on the other), both grade
# the same next words, the link comes back, and both programs, still
# running, apply the other's journal through their file watcher and agree.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

command -v syncthing >/dev/null || { echo "syncthing is missing: run scripts/setup.sh" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is missing: run scripts/setup.sh" >&2; exit 2; }

declare -A ST_PID ST_GUI ST_KEY ST_ID ST_PORT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# rest NAME METHOD PATH [JSON]: a call of that instance's REST interface.
rest() {
    local name=$1 method=$2 path=$3 body=${4:-}
    python3 - "${ST_GUI[$name]}" "${ST_KEY[$name]}" "$method" "$path" "$body" <<'PY'
import sys, urllib.request
address, key, method, path, body = sys.argv[1:6]
request = urllib.request.Request("http://" + address + path, method=method,
                                 data=body.encode() if body else None,
                                 headers={"X-API-Key": key, "Content-Type": "application/json"})
with urllib.request.urlopen(request, timeout=10) as answer:
    sys.stdout.write(answer.read().decode())
PY
}

# The off-switches, as the REST interface takes them.
OPTIONS_OFF='{"globalAnnounceEnabled": false, "localAnnounceEnabled": false, "relaysEnabled": false,
  "natEnabled": false, "urAccepted": -1, "crashReportingEnabled": false, "autoUpgradeIntervalH": 0,
  "startBrowser": false, "announceLANAddresses": false, "stunKeepaliveStartS": 0, "reconnectionIntervalS": 2}'

# start_syncthing NAME: a home of its own with a generated key and config,
# the off-switches written into the config before it first runs.
start_syncthing() {
    local name=$1 home=$CASE_DIR/syncthing-$1
    ST_PORT[$name]=$(free_port)
    ST_GUI[$name]=127.0.0.1:$(free_port)
    ST_KEY[$name]=vokabo-e2e-$name-$RANDOM$RANDOM
    syncthing generate --home="$home" --no-default-folder --skip-port-probing >"$home.generate.log" 2>&1 \
        || fail "syncthing generate: $(cat "$home.generate.log")"
    ST_ID[$name]=$(syncthing serve --home="$home" --device-id)
    python3 - "$home/config.xml" "${ST_PORT[$name]}" "${ST_GUI[$name]}" "${ST_KEY[$name]}" <<'PY'
import sys, xml.etree.ElementTree as ET
path, port, gui, key = sys.argv[1:5]
tree = ET.parse(path)
root = tree.getroot()
options = root.find("options")
settings = {"listenAddress": "tcp://127.0.0.1:" + port, "globalAnnounceEnabled": "false",
            "localAnnounceEnabled": "false", "relaysEnabled": "false", "natEnabled": "false",
            "urAccepted": "-1", "crashReportingEnabled": "false", "autoUpgradeIntervalH": "0",
            "startBrowser": "false", "announceLANAddresses": "false", "stunKeepaliveStartS": "0",
            "reconnectionIntervalS": "2"}
for name, value in settings.items():
    element = options.find(name)
    if element is None:
        element = ET.SubElement(options, name)
    element.text = value
root.find("gui").find("address").text = gui
root.find("gui").find("apikey").text = key
tree.write(path)
PY
    STNOUPGRADE=1 syncthing serve --home="$home" --no-browser --no-restart --no-upgrade \
        --gui-address="http://${ST_GUI[$name]}" --gui-apikey="${ST_KEY[$name]}" >"$home.log" 2>&1 &
    ST_PID[$name]=$!
    local i
    for ((i = 0; i < E2E_WAIT * 5; i++)); do
        rest "$name" GET /rest/system/ping >/dev/null 2>&1 && break
        kill -0 "${ST_PID[$name]}" 2>/dev/null || fail "syncthing $name ended: $(tail -5 "$home.log")"
        sleep 0.2
    done
    rest "$name" PATCH /rest/config/options "$OPTIONS_OFF" >/dev/null || fail "syncthing $name: options refused"
}

stop_syncthing() {
    local name
    for name in "${!ST_PID[@]}"; do
        kill "${ST_PID[$name]}" 2>/dev/null && wait "${ST_PID[$name]}" 2>/dev/null
    done
    stop_all_programs
}

# share NAME OTHER FOLDER: the other device at its 127.0.0.1 address, and the
# folder shared with it, watched and scanned often.
share() {
    local name=$1 other=$2 folder=$3
    mkdir -p "$folder/.stfolder"
    rest "$name" POST /rest/config/devices "{\"deviceID\": \"${ST_ID[$other]}\", \"name\": \"$other\",
        \"addresses\": [\"tcp://127.0.0.1:${ST_PORT[$other]}\"]}" >/dev/null || fail "$name: device refused"
    rest "$name" POST /rest/config/folders "{\"id\": \"vokabo\", \"label\": \"vokabo\", \"path\": \"$folder\",
        \"type\": \"sendreceive\", \"rescanIntervalS\": 2, \"fsWatcherEnabled\": true, \"fsWatcherDelayS\": 1,
        \"devices\": [{\"deviceID\": \"${ST_ID[$name]}\"}, {\"deviceID\": \"${ST_ID[$other]}\"}]}" >/dev/null \
        || fail "$name: folder refused"
}

connected() {
    rest "$1" GET /rest/system/connections | python3 -c "
import json, sys
print('yes' if json.load(sys.stdin)['connections'].get('$2', {}).get('connected') else 'no')"
}

wait_connected() {
    local want=$3 i
    for ((i = 0; i < E2E_START_WAIT * 2; i++)); do
        [ "$(connected "$1" "${ST_ID[$2]}" 2>/dev/null)" = "$want" ] && return 0
        sleep 0.5
    done
    fail "syncthing $1 and $2: connected is not $want within ${E2E_START_WAIT}s"
}

# wait_same FILE_A FILE_B: Syncthing has brought the file across whole.
wait_same() {
    local i
    for ((i = 0; i < E2E_START_WAIT * 2; i++)); do
        [ -f "$1" ] && [ -f "$2" ] && cmp -s "$1" "$2" && return 0
        sleep 0.5
    done
    fail "$2 is not a copy of $1 within ${E2E_START_WAIT}s"
}

# What the two computers must agree on: every rating, review and memory
# state (row ids aside: each file numbers its own rows).
learner_rows() {
    sql "$1" "SELECT 'main', id, frequency_id FROM main WHERE frequency_id != 0 ORDER BY id;
              SELECT 'review', main_id, reviewed_at, grade, elapsed_days FROM review_log
                ORDER BY main_id, reviewed_at, grade;
              SELECT 'memory', main_id, stability, difficulty, due, last_review, reps, lapses FROM memory_state
                ORDER BY main_id;"
}

due_counts() {
    sql "$1" "SELECT due, count(*) FROM memory_state GROUP BY due ORDER BY due"
}

device_of() {
    sql "$1" "SELECT value FROM setting WHERE name = 'sync.device'"
}

# make_sync_folder DIR SHARED: a run folder in the review deck, new words
# from the noun deck, syncing through SHARED.
make_sync_folder() {
    make_study_folder "$1" 54 0
    sql "$1/dict.sqlite" "INSERT INTO setting VALUES ('review.new_from_category', '0'),
                         ('review.new_from_rating', '0'), ('sync.folder', '$2')"
}

grade() {
    local label=$1 db=$2 from=$3 key
    shift 3
    local n=$from
    for key in "$@"; do
        press "$label" "$key"
        n=$((n + 1))
        wait_sql "$db" "SELECT count(*) FROM review_log" "$n"
    done
}

two_computers() {
    trap stop_syncthing EXIT
    local laptop=$CASE_DIR/laptop desktop=$CASE_DIR/desktop
    local shared1=$CASE_DIR/shared-laptop shared2=$CASE_DIR/shared-desktop
    local db1=$laptop/dict.sqlite db2=$desktop/dict.sqlite
    mkdir -p "$shared1" "$shared2"
    make_sync_folder "$laptop" "$shared1"
    make_sync_folder "$desktop" "$shared2"

    say "two Syncthing instances on 127.0.0.1, sharing one folder"
    start_syncthing one
    start_syncthing two
    share one two "$shared1"
    share two one "$shared2"
    wait_connected one two yes

    say "the laptop grades ten words, then quits"
    start_program laptop "$laptop"
    wait_window laptop
    grade laptop "$db1" 0 3 3 3 3 3 3 3 3 3 3
    press laptop ctrl+q
    expect_exit laptop ok
    local device1
    device1=$(device_of "$db1")
    [ -n "$device1" ] || fail "the laptop made no device id"
    expect_eq "$(wc -l <"$shared1/vokabo-$device1.journal")" 10 "events in the laptop's journal"
    wait_same "$shared1/vokabo-$device1.journal" "$shared2/vokabo-$device1.journal"

    say "the desktop starts after the sync: the same memory states and due days"
    start_program desktop "$desktop"
    wait_window desktop
    wait_sql "$db2" "SELECT count(*) FROM memory_state" 10
    expect_eq "$(learner_rows "$db2")" "$(learner_rows "$db1")" "the desktop's rows after the sync"
    expect_eq "$(due_counts "$db2")" "$(due_counts "$db1")" "due days"
    screenshot desktop-synced

    say "the link cut: both grade"
    rest one POST "/rest/system/pause?device=${ST_ID[two]}" >/dev/null
    rest two POST "/rest/system/pause?device=${ST_ID[one]}" >/dev/null
    wait_connected one two no
    start_program laptop "$laptop"
    wait_window laptop
    grade desktop "$db2" 10 1 3 4
    grade laptop "$db1" 10 3 2
    local device2
    device2=$(device_of "$db2")
    [ -f "$shared1/vokabo-$device2.journal" ] && fail "the desktop's journal crossed a cut link"

    say "the link back: both apply the other's grades while they run"
    rest one POST "/rest/system/resume?device=${ST_ID[two]}" >/dev/null
    rest two POST "/rest/system/resume?device=${ST_ID[one]}" >/dev/null
    wait_connected one two yes
    wait_same "$shared2/vokabo-$device2.journal" "$shared1/vokabo-$device2.journal"
    wait_same "$shared1/vokabo-$device1.journal" "$shared2/vokabo-$device1.journal"
    wait_sql "$db1" "SELECT count(*) FROM review_log" 15
    wait_sql "$db2" "SELECT count(*) FROM review_log" 15
    screenshot both-synced
    press laptop ctrl+q
    expect_exit laptop ok
    press desktop ctrl+q
    expect_exit desktop ok
    expect_eq "$(learner_rows "$db1")" "$(learner_rows "$db2")" "both computers' rows"
    expect_eq "$(due_counts "$db1")" "$(due_counts "$db2")" "due days at the end"
    expect_messages laptop 0
    expect_messages desktop 0
}

e2e_case two_computers two_computers
e2e_finish
