#!/usr/bin/env bash
# Under Wine (run by scripts/windows/test.sh, inside its prefix and display): the console program
# pitwright.com as a console user meets it. Typed as "pitwright" in cmd it is the one that runs;
# cmd and "start /wait" wait for it and get its exit status; its text goes UTF-8 into files and
# pipes, and into a console as letters whatever the console's code page (the console is a
# terminal here, through script(1)). Without a command it starts the window and returns at once.
set -euo pipefail
build=$1
fail() { echo "FAIL: console: $*" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="pitwright-$version-windows-x64"
wine_path() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset WINEPATH QT_PLUGIN_PATH  # the zip's own DLLs only

unzip -q "$build/packages/$name.zip" -d "$work" || fail "unzip failed"
program="$work/$name"
[ -f "$program/pitwright.com" ] || fail "the zip holds no pitwright.com"
original="$(strings -n 3 -el "$program/pitwright.com" | grep -A1 -x OriginalFilename | sed -n 2p)"
[ "$original" = pitwright.com ] || fail "pitwright.com's version information names \"$original\""
WINEPATH="$(wine_path "$program")" timeout 300 wine "$build/tools/make-demo-game/make-demo-game.exe" \
    --register "$(wine_path "$work/game")" >/dev/null 2>&1 || fail "make-demo-game failed"
game="$(wine_path "$work/game")"

# "pitwright ..." typed in cmd in the program's folder: the exit status and both streams.
in_cmd() { # output file, error file, the command line after "pitwright"
    local out=$1 err=$2 status=0
    shift 2
    (cd "$program" && timeout 300 wine cmd /c pitwright "$@" >"$out" 2>"$err") || status=$?
    tr -d '\r' <"$out" >"$out.lf" && mv "$out.lf" "$out"
    return "$status"
}
status=0; in_cmd "$work/version" "$work/err" --version || status=$?
[ "$status" -eq 0 ] && grep -qx "Pitwright $version" "$work/version" ||
    fail "pitwright --version in cmd: status $status, output: $(cat "$work/version" "$work/err")"

status=0; in_cmd "$work/dump.json" "$work/err" dump "$game" || status=$?
[ "$status" -eq 0 ] && python3 -m json.tool "$work/dump.json" >/dev/null ||
    fail "pitwright dump in cmd: status $status: $(head -3 "$work/err")"
# A driver named with letters beyond ASCII, in a copy of the dump.
python3 - "$work/dump.json" "$work/edited.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1], encoding="utf-8"))
dump["drivers"]["Driver 1"]["Driver Names"] = "Kimi Räikkönen"
json.dump(dump, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PY
edited="$(wine_path "$work/edited.json")"
expected_line="drivers/Driver 1/Driver Names: \"$(python3 -c 'import json, sys
print(json.load(open(sys.argv[1], encoding="utf-8"))["drivers"]["Driver 1"]["Driver Names"])' "$work/dump.json")\" → \"Kimi Räikkönen\""

status=0; in_cmd "$work/diff" "$work/err" diff "$game" "$edited" || status=$?
[ "$status" -eq 1 ] || fail "pitwright diff of differing sides in cmd: status $status, not 1: $(cat "$work/err")"
grep -qF -- "$expected_line" "$work/diff" || fail "the diff through a pipe is not UTF-8: $(cat "$work/diff")"
status=0; in_cmd "$work/out" "$work/err" dump 'Z:\nowhere' || status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
    fail "pitwright dump of no game in cmd: status $status, not 2 with one line: $(cat "$work/err")"
echo "the console program: cmd waits for it and gets its exit status (0, 1, 2); UTF-8 into pipes"

status=0
(cd "$program" && timeout 300 wine start /wait pitwright.com diff "$game" "$edited" >/dev/null 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "start /wait pitwright.com diff: status $status, not 1"
echo "the console program: start /wait gets its exit status"

# In a console (a terminal for Wine): the letters, not their UTF-8 bytes read in a code page.
(cd "$program" && timeout 300 script -qec "wine cmd /c pitwright diff '$game' '$edited'" /dev/null) \
    >"$work/console" 2>&1 || true
tr -d '\r' <"$work/console" | grep -qF -- "$expected_line" ||
    fail "the diff in a console shows: $(tr -d '\r' <"$work/console" | grep -a Räik || head -c 300 "$work/console")"
echo "the console program: a console shows its letters"

# Without a command: the window, and the prompt back at once.
window_names() { xwininfo -root -children 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p'; }
status=0
(cd "$program" && timeout 120 wine cmd /c pitwright >/dev/null 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "pitwright without a command in cmd: status $status"
for _ in $(seq 1 600); do
    grep -qx "Pitwright $version" <<<"$(window_names)" && break
    sleep 0.1
done
grep -qx "Pitwright $version" <<<"$(window_names)" || fail "pitwright without a command opened no window"
timeout 60 wine taskkill /f /im pitwright.exe >/dev/null 2>&1 || true
echo "the console program: without a command it opens the window and returns"
