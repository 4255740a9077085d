#!/usr/bin/env bash
# Under Wine (run by scripts/windows/test.sh, inside its prefix and display): the zip unpacked
# into a new folder and started from another folder finds its textures and opens the demo game;
# the installer opens on its welcome page, installs silently (no desktop shortcut) with a full
# uninstall entry, the installed program starts, and the uninstaller removes everything it
# installed and Qt's shader cache, the user's settings and backups only when asked, and never
# what other tools keep beside them.
set -euo pipefail
build=$1
repo="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: packages: $*" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="pitwright-$version-windows-x64"
zip="$build/packages/$name.zip" setup="$build/packages/$name-setup.exe"
[ -f "$zip" ] && [ -f "$setup" ] || fail "no packages (run scripts/windows/package.sh)"
wine_path() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The packages bring their own DLLs: nothing from the build's search path may stand in for one.
unset WINEPATH QT_PLUGIN_PATH

window_names() { xwininfo -root -children 2>/dev/null | sed -n 's/^ *0x[0-9a-f]* "\(.*\)": .*/\1/p'; }
# Starts a program from the folder "elsewhere" and waits for its main window; no texture message.
start_and_check() { # windows path of the program
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec wine "$1") >"$work/program.log" 2>&1 &
    program_pid=$!
    for _ in $(seq 1 600); do
        if grep -qx "Pitwright $version" <<<"$(window_names)"; then break; fi
        kill -0 "$program_pid" 2>/dev/null || fail "$1 ended: $(cat "$work/program.log")"
        sleep 0.1
    done
    grep -qx "Pitwright $version" <<<"$(window_names)" || fail "the window of $1 did not appear"
    sleep 3
    if window_names | grep -E -x "TGA Texture|TGA File Error|BMP Unit|Loading Textures|.*Error.*"; then
        fail "$1 showed a message"
    fi
    timeout 60 wine taskkill /f /im pitwright.exe >/dev/null 2>&1 || true
    # Wine's taskkill has been seen to leave the program running: it is ended from here then, so
    # that the wait below cannot hold the run for ever.
    for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$program_pid" 2>/dev/null; then
        echo "note: $1 outlived taskkill; ended with SIGKILL" >&2
        kill -9 "$program_pid" 2>/dev/null || true
    fi
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

# The demo game, recorded as the installed game of this prefix.
WINEPATH="$(wine_path "$build/packages/stage/$name")" timeout 300 wine "$build/tools/make-demo-game/make-demo-game.exe" \
    --register "$(wine_path "$work/game")" >/dev/null 2>&1 || fail "make-demo-game failed"

mkdir -p "$work/unzipped"
unzip -q "$zip" -d "$work/unzipped" || fail "unzip failed"
# Every program and library shipped is stripped: no debug sections (as objdump reads them back).
while IFS= read -r -d '' binary; do
    sections="$(x86_64-w64-mingw32-objdump -h "$binary")" || fail "objdump cannot read $binary"
    if grep -q ' \.debug_' <<<"$sections"; then
        fail "${binary#"$work/unzipped/"} keeps its debug sections"
    fi
done < <(find "$work/unzipped/$name" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
echo "the zip: every program and library stripped, $(du -sk "$work/unzipped/$name" | cut -f1) KiB unpacked"
# The licences: ours as the repository holds it (with Windows' line ends), the notice naming the
# Qt version and where its source is, and the licence texts of Qt and of the MinGW runtime.
unzipped="$work/unzipped/$name"
tr -d '\r' <"$unzipped/LICENSE.txt" | cmp -s - "$repo/LICENSE" ||
    fail "LICENSE.txt is not the repository's LICENSE"
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')"
for text in "Qt $qt_version" "licenses\\LGPL-3.txt" "may replace these libraries" \
    "https://download.qt.io/archive/qt/${qt_version%.*}/$qt_version/submodules/qtbase-everywhere-src-$qt_version.tar.xz"; do
    grep -qF "$text" "$unzipped/NOTICE.txt" || fail "NOTICE.txt does not say: $text"
done
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unzipped/licenses/LGPL-3.txt" || fail "no LGPL-3 text"
grep -qx "GCC RUNTIME LIBRARY EXCEPTION" <(cat "$unzipped"/licenses/*.txt) ||
    fail "no GCC Runtime Library Exception in licenses"
grep -q "winpthreads" <(cat "$unzipped"/licenses/*.txt) || fail "no licence of winpthreads in licenses"
echo "the zip: our licence, the notice of Qt and the runtime's licences"

# The version information of the program and the installer, and the program's manifest, read back
# from the files shipped.
version_value() { # file, key: the text after the key among the file's UTF-16 strings
    strings -n 3 -el "$1" | grep -A1 -x "$2" | sed -n 2p || true
}
copyright="$(version_value "$unzipped/pitwright.exe" LegalCopyright)"
[[ "$copyright" == "Copyright (C) "*" Pitwright developers. "* ]] ||
    fail "pitwright.exe's LegalCopyright is \"$copyright\""
for program in "$unzipped/pitwright.exe" "$setup"; do
    [ "$(version_value "$program" LegalCopyright)" = "$copyright" ] ||
        fail "$(basename "$program") has another LegalCopyright"
    for key in FileVersion ProductVersion; do
        [ "$(version_value "$program" $key)" = "$version" ] || fail "$(basename "$program") has no $key $version"
    done
    for key in ProductName CompanyName FileDescription; do
        [ -n "$(version_value "$program" $key)" ] || fail "$(basename "$program") has no $key"
    done
done
manifest="$(strings "$unzipped/pitwright.exe")"
for text in "PerMonitorV2" "Microsoft.Windows.Common-Controls" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"; do
    grep -qF "$text" <<<"$manifest" || fail "the manifest of pitwright.exe lacks $text"
done
grep -qE "<dpiAware[^>]*>true</dpiAware>" <(strings "$setup") || fail "the installer is not DPI aware"
echo "the zip and the installer: version information and manifests"

start_and_check "$(wine_path "$work/unzipped/$name/pitwright.exe")"
echo "the zip: started from another folder, opened the demo game"

# The installer shown: its window opens on the welcome page, which (as the finish page, unlike
# the others) has the wizard's dark blue picture down its left side.
blue_share() { # an X window's id: the per cent of dark blue pixels in its left strip
    xwd -silent -id "$1" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
header, width, height = struct.unpack(">I12xII", d[:24])
bits, line = struct.unpack(">II", d[44:52])
colours = struct.unpack(">I", d[76:80])[0]
step, start = bits // 8, header + colours * 12
blue = count = 0
for y in range(height // 8, height * 3 // 4, 4):
    for x in range(8, width // 4, 4):
        b, g, r = d[start + y * line + x * step:start + y * line + x * step + 3]
        blue += b > r + 60 and b > g + 60
        count += 1
print(blue * 100 // max(count, 1))'
}
(exec wine "$setup") >/dev/null 2>&1 &
program_pid=$!
share=0
for _ in $(seq 1 300); do
    window="$(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) \"Pitwright $version Setup *\": .*/\1/p" | head -1)"
    if [ -n "$window" ]; then
        share="$(blue_share "$window" 2>/dev/null || echo 0)"
        [ "$share" -ge 50 ] && break
    fi
    sleep 0.1
done
[ -n "$window" ] || fail "the installer started without /S showed no window"
[ "$share" -ge 50 ] || fail "the installer's first page is not the welcome page ($share% of its left strip dark blue)"
timeout 60 wine taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1 || true
for _ in $(seq 1 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
kill -9 "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=""
echo "the installer: opens on its welcome page"

timeout 300 wine "$setup" /S >/dev/null 2>&1 || fail "the silent install failed"
installed="$WINEPREFIX/drive_c/Program Files/Pitwright"
[ -f "$installed/pitwright.exe" ] || fail "the installer installed no pitwright.exe"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pitwright.lnk" ] ||
    fail "the installer made no Start menu entry"
(cd "$installed" && find . -type f | sort) >"$work/installed.txt"
(cd "$work/unzipped/$name" && find . -type f | sort; echo ./uninstall.exe) | sort >"$work/expected.txt"
diff "$work/expected.txt" "$work/installed.txt" >&2 || fail "the installer installed other files than the zip holds"
echo "the installer: $(du -sk "$installed" | cut -f1) KiB installed"
# The uninstall entry: the size of the folder as installed, where it is and the homepage.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pitwright'
reg_value() { # key, name: the value's data as reg query prints it, nothing when it is missing
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 \+REG_[A-Z_]\+ \+//p"
}
estimated="$(reg_value "$uninstall_key" EstimatedSize)"
[[ "$estimated" =~ ^0x[0-9a-f]+$ ]] || fail "the uninstall entry's EstimatedSize is \"$estimated\", not a DWORD"
installed_kib="$(du -sk --apparent-size "$installed" | cut -f1)"
difference=$((estimated - installed_kib))
((${difference#-} * 100 <= installed_kib)) ||
    fail "the uninstall entry's EstimatedSize is $((estimated)) KiB, the installed folder $installed_kib KiB"
[ "$(reg_value "$uninstall_key" InstallLocation)" = 'C:\Program Files\Pitwright' ] ||
    fail "the uninstall entry's InstallLocation is \"$(reg_value "$uninstall_key" InstallLocation)\""
homepage="$(sed -n 's/^set(PITWRIGHT_HOMEPAGE \(.*\))$/\1/p' "$repo/CMakeLists.txt")"
[ -n "$homepage" ] && [ "$(reg_value "$uninstall_key" URLInfoAbout)" = "$homepage" ] ||
    fail "the uninstall entry's URLInfoAbout is \"$(reg_value "$uninstall_key" URLInfoAbout)\", not \"$homepage\""
echo "the installer: the uninstall entry gives $((estimated)) KiB, the folder and the homepage"
unix_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; } # of a variable
public_desktop="$WINEPREFIX/drive_c/users/Public/Desktop"
for desktop in "$public_desktop" "$(unix_folder USERPROFILE)/Desktop"; do
    [ ! -e "$desktop/Pitwright.lnk" ] || fail "the silent install made a desktop shortcut in $desktop"
done

start_and_check 'C:\Program Files\Pitwright\pitwright.exe'
echo "the installer: installed silently, the installed program started"

# The user's own data: the settings (only the program's key; the organisation's key has the
# game's location and other tools' keys), the backups, earlier versions' backups, Qt's shader
# cache of the program's run above (in the folder Qt programs share).
org_key="HKCU\\Software\\Quillon's Tools"
user_data="$(unix_folder LOCALAPPDATA)/Pitwright"
qt_cache="$(unix_folder LOCALAPPDATA)/cache"
old_user_data="$(unix_folder APPDATA)/Pitwright"
[ -n "$(reg_value "$org_key" GP4Path)" ] || fail "the demo game is not recorded in $org_key"
shader_cache() { compgen -G "$qt_cache/qtshadercache*" || true; }
[ -n "$(shader_cache)" ] || fail "the installed program left no shader cache in $qt_cache"
make_user_data() {
    wine reg add "$org_key\\Pitwright" /v FromTheTest /d kept /f >/dev/null 2>&1 &&
        wine reg add "$org_key\\OtherTool" /v FromTheTest /d kept /f >/dev/null 2>&1 ||
        fail "cannot write the settings"
    mkdir -p "$user_data/backups/2026-01-01" "$old_user_data/backups/2025-01-01"
    echo backup >"$user_data/backups/2026-01-01/cars.wad"
    echo backup >"$old_user_data/backups/2025-01-01/cars.wad"
}
# The uninstaller copies itself and returns at once: wait for it (and every Wine program) to end.
uninstall() { # switches after /S
    timeout 300 wine "C:\\Program Files\\Pitwright\\uninstall.exe" /S "$@" >/dev/null 2>&1 ||
        fail "the silent uninstall $* failed"
    timeout 120 wineserver -w || fail "the uninstaller $* did not end"
    [ ! -e "$installed" ] || fail "the uninstaller $* left: $(cd "$installed" && find . | head)"
    [ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pitwright.lnk" ] ||
        fail "the uninstaller $* left the Start menu entry"
    [ ! -e "$public_desktop/Pitwright.lnk" ] || fail "the uninstaller $* left the desktop shortcut"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller $* left the uninstall entry"
    [ -z "$(shader_cache)" ] || fail "the uninstaller $* left the shader cache: $(shader_cache)"
    [ -n "$(reg_value "$org_key" GP4Path)" ] || fail "the uninstaller $* removed the game's location"
    [ "$(reg_value "$org_key\\OtherTool" FromTheTest)" = kept ] ||
        fail "the uninstaller $* removed another tool's settings"
}
make_user_data
# A desktop shortcut as the finish page makes it.
mkdir -p "$public_desktop" && cp "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pitwright.lnk" "$public_desktop/"
# Another program's file in the cache folder: the folder stays for it.
echo other >"$qt_cache/other.txt"
uninstall
[ "$(reg_value "$org_key\\Pitwright" FromTheTest)" = kept ] || fail "the silent uninstall removed the settings"
[ -f "$user_data/backups/2026-01-01/cars.wad" ] && [ -f "$old_user_data/backups/2025-01-01/cars.wad" ] ||
    fail "the silent uninstall removed backups"
[ -f "$qt_cache/other.txt" ] || fail "the uninstaller removed another program's file from $qt_cache"
[ ! -e "$user_data/backups/.locks" ] || fail "the uninstaller left the lock files"
echo "the uninstaller: removed what was installed and the shader cache, kept settings and backups"

timeout 300 wine "$setup" /S >/dev/null 2>&1 || fail "the second silent install failed"
rm "$qt_cache/other.txt"
# The program's own cache folder, where Qt writes when the shared one cannot be written.
mkdir -p "$user_data/cache/qtshadercache-x86_64-little_endian-llp64" &&
    echo shader >"$user_data/cache/qtshadercache-x86_64-little_endian-llp64/0123"
make_user_data
uninstall /REMOVESETTINGS /REMOVEBACKUPS
! wine reg query "$org_key\\Pitwright" >/dev/null 2>&1 || fail "/REMOVESETTINGS left the settings"
[ ! -e "$user_data" ] || fail "/REMOVEBACKUPS left: $(cd "$user_data" && find . | head)"
[ ! -e "$old_user_data" ] || fail "/REMOVEBACKUPS left: $(cd "$old_user_data" && find . | head)"
[ ! -e "$qt_cache" ] || fail "the uninstaller left the empty $qt_cache"
echo "the uninstaller: /REMOVESETTINGS /REMOVEBACKUPS removed the settings and the backups, no other tool's"
