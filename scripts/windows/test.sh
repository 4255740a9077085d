#!/usr/bin/env bash
# Builds for Windows (scripts/windows/build.sh) and runs the data-core, preview and window tests
# under Wine, in a Wine prefix and an X display (Xvfb, OpenGL through Mesa) of their own, then
# the packages (scripts/windows/package.sh): the zip started from another folder and the
# installer installed silently and uninstalled. Tests that cannot run under Wine are left out
# with their reason printed. Ends with one line "N passed, N failed, N skipped".
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "windows tests: $*" >&2; exit 1; }
if [ "${1:-}" != "--inside" ]; then
    bash scripts/windows/build.sh
    bash scripts/windows/package.sh
    command -v xvfb-run >/dev/null || fail "xvfb-run is missing"
    exec xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" bash "$0" --inside
fi

qt="$(bash scripts/windows/build-qt.sh | tail -1)"
build="$PWD/build-windows"
source scripts/windows/wine-env.sh

programs=("$build/tests/core_tests.exe" "$build/tests/preview_tests.exe" "$build/tests/gui_tests.exe"
          "$build/tools/make-demo-game/make-demo-game.exe" "$build/src/app/pitwright.exe")
for p in "${programs[@]}"; do [ -f "$p" ] || fail "missing program: ${p#"$PWD"/}"; done
bash scripts/windows/check-dlls.sh "${programs[@]}" "$qt"/bin/Qt6*.dll -- "${runtime_dirs[@]}"

# Left out of the Windows build (tests/CMakeLists.txt), each with its reason.
echo "left out of the Windows build: tests/core/WineGameSearchTest.cpp: Wine prefixes are searched on Linux only"
echo "left out of the Windows build: tests/core/WriteToDiskTest.cpp: its faults are made by replacing the C library's write and flush calls, which Windows programs do not go through"
echo "left out of the Windows build: tests/gui/ExportFailureTest.cpp, the restore half-way failure of tests/core/GameBackupTest.cpp: their faults are made by replacing the C library's write calls and mounting a small tmpfs, which Windows programs do not go through"
echo "left out of the Windows build: the Lutris tests of tests/core/WinePrefixListsTest.cpp and FuzzReadersTest.cpp: Lutris is read on Linux only"
# Left out under Wine, each with its reason.
skipped=(
    "SaveFile.FailedSaveLeavesThePreviousFileWholeAndSaysWhy|a full disk is made with a file size limit (setrlimit), which Windows lacks"
    "PerformanceFileCommands.ASaveOnAFullDiskLeavesTheEarlierFileWhole|a full disk is made with a file size limit (setrlimit), which Windows lacks"
    "TeamFileCommands.ASaveOnAFullDiskLeavesTheEarlierFileWhole|a full disk is made with a file size limit (setrlimit), which Windows lacks"
    "GameLocation.AGameInAWinePrefixOpensWithoutAsking|Wine prefixes are searched on Linux only"
    "GameLocation.StartUpSearchesTheWinePrefixesOnce|Wine prefixes are searched on Linux only"
    "GameLocation.WithoutAGameTheChooserStartsOnAWinePrefixsDrive|Wine prefixes are searched on Linux only"
)
[ -f scripts/windows/wine-skips.txt ] && mapfile -t -O "${#skipped[@]}" skipped < <(grep -v '^#' scripts/windows/wine-skips.txt | grep .)
negative=""
for s in "${skipped[@]}"; do
    echo "skipped under Wine: ${s%%|*}: ${s#*|}"
    negative+="${s%%|*}:"
done

passed=0 failed=0 skipped_count=0
logs="$build/wine-test-logs"
rm -rf "$logs" && mkdir -p "$logs"
run_tests() { # name, program, number of parts run side by side
    local name=$1 program=$2 parts=$3 part
    for ((part = 0; part < parts; part++)); do
        (status=0
         cd "$build/tests" && GTEST_TOTAL_SHARDS=$parts GTEST_SHARD_INDEX=$part timeout 1800 \
             wine "$program" --gtest_filter="-${negative%:}" >"$logs/$name-$part.log" 2>&1 || status=$?
         echo "$status" >"$logs/$name-$part.status") &
    done
    wait
    for ((part = 0; part < parts; part++)); do
        local log="$logs/$name-$part.log" p f s
        p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tail -1)
        f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:.*/\1/p' "$log" | tail -1)
        s=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:.*/\1/p' "$log" | tail -1)
        if [ -z "$p" ]; then
            tail -20 "$log" >&2
            echo "$name: the test program did not finish under Wine (exit $(cat "$logs/$name-$part.status")); its output: ${log#"$PWD"/}" >&2
            failed=$((failed + 1))
            continue
        fi
        grep -E '^\[  (FAILED|SKIPPED) \] [A-Za-z]' "$log" | sort -u || true
        echo "$name, part $((part + 1)) of $parts: ${p} passed, ${f:-0} failed, ${s:-0} skipped"
        passed=$((passed + p)) failed=$((failed + ${f:-0})) skipped_count=$((skipped_count + ${s:-0}))
    done
}
run_tests core_tests "$build/tests/core_tests.exe" 1
run_tests preview_tests "$build/tests/preview_tests.exe" 1
# The window tests, the longest, in two parts side by side: each waits on Wine much of its time.
run_tests gui_tests "$build/tests/gui_tests.exe" 2

echo "== packages"
for check in test-packages test-console; do
    if bash "scripts/windows/$check.sh" "$build"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
skipped_count=$((skipped_count + ${#skipped[@]}))
echo "windows: $passed passed, $failed failed, $skipped_count skipped"
[ "$failed" -eq 0 ]
