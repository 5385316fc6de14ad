#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/screenshots/main-window.png, the screenshot of the software-centre
# listing: the main window on a fresh X display at the noun 天気 of the full
# EDICT dictionary, romaji shown, in the default light theme.
#
#     docs/screenshots/take.sh [BUILD_DIR]     # default: build
#
# Needs a development build (./run.sh makes one), Debian's edict package and
# the X tools of scripts/setup.sh. Look at the picture before committing it.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
out=$here/main-window.png

if [ -z "${DISPLAY:-}" ]; then
    exec env NO_AT_BRIDGE=1 xvfb-run -a -s '-screen 0 1600x1200x24' "$0" "$build"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$build/run/." "$work/"
rm -f "$work"/dict.sqlite*
"$build/tools/import/vokabo-import" --quiet /usr/share/edict/edict "$work/dict.sqlite"
word=$(sqlite3 "$work/dict.sqlite" "SELECT main_id FROM kanji WHERE kanji = '天気' ORDER BY main_id LIMIT 1")
# The place in the common-noun deck (category choice 0) where 天気 is: the
# saved position and, where the program keeps it, the word on display.
position=$(sqlite3 "$work/dict.sqlite" "SELECT count(*) FROM category WHERE category = '&n;'
    AND main_id NOT IN (SELECT main_id FROM category WHERE category != '&n;') AND main_id < $word")
sqlite3 "$work/dict.sqlite" "UPDATE pref SET pref = 0;
    UPDATE quitstate SET quitstate = 0 WHERE id = 1;
    UPDATE quitstate SET quitstate = $position WHERE id = 2;
    UPDATE quitstate SET quitstate = $word WHERE id = 4;
    UPDATE quitstate SET quitstate = 1 WHERE id = 5;"
# Romaji shown from the start: the layout's own check box, ticked in this copy.
sed -i '/<label>Show romaji<\/label>/a <checked>1</checked>' "$work/mainApp.xrc"

openbox --sm-disable >/dev/null 2>&1 &
sleep 1
(cd "$work" && exec "$build/app/vokabo") >"$work/stderr" 2>&1 &
program=$!
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --pid "$program" --name '^Vokabo - ' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no main window:" >&2; cat "$work/stderr" >&2; exit 1; }
xdotool windowactivate --sync "$window"
# Large enough for the whole card of 天気 below the controls.
xdotool windowsize --sync "$window" 900 820 || true
sleep 1.5 # the card and the toolkit's theme are drawn
import -window "$window" -strip "PNG24:$out"
xdotool key --window "$window" ctrl+q
echo "$out: $(identify -format '%wx%h' "$out")"
