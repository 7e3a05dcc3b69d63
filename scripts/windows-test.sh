#!/usr/bin/env bash
# The Windows build under Wine: the core libraries' and the Windows ports' test programs, the
# teacher's tool against the Linux build's, sessions read across the two builds, the window on
# a virtual X server with its single-instance notice, the class window on a class folder, and
# the installer's silent install and uninstall. Needs scripts/windows.sh to have built build-windows and the default preset build.
set -euo pipefail
cd "$(dirname "$0")/.."
win=$PWD/build-windows
linux=$PWD/build
work=$(mktemp -d)
[[ -n "${DURUVU_KEEP_WORK:-}" ]] && echo "work: $work"
# One Wine prefix for the whole run: its first start takes seconds, the later ones do not.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [[ -n "${DURUVU_KEEP_WORK:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FALLA (Windows): $*" >&2; exit 1; }
step() { echo "-- $*"; }

wineboot -i >/dev/null 2>&1
# Wine has no Courier New, which every Windows has: its metric twin stands in, as on Linux.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "Liberation Mono" \
    /f >/dev/null 2>&1

step "test programs under Wine"
ctest --preset windows

step "the teacher's tool: Linux-made sessions, the same CSV and PDF text as on Linux"
classe=$work/classe
mkdir -p "$classe"
"$linux/tests/integration/duruvu_fixture_maker" "$classe/Núria Garcés.tlx" "Núria Garcés" \
    "12/03/2024" 33 41 "4:05"
"$linux/tests/integration/duruvu_fixture_maker" "$classe/Pau.tlx" "Pau Ferrer" "12/03/2024" 20 30
"$linux/tests/integration/duruvu_fixture_maker" --many 30 "$classe"
run_tool() {  # build-folder output-folder tool...
    local out=$1; shift
    mkdir -p "$out"
    "$@" --csv "$out/classe.csv" --elements "$out/elements.csv" --pdf "$out/informes.pdf" \
        --resum "$out/resum.pdf" "$classe"
}
QT_QPA_PLATFORM=offscreen run_tool "$work/linux" "$linux/src/app/duruvu-informe"
(cd "$work" && run_tool windows wine "$win/src/app/duruvu-informe.exe") >"$work/windows.out" \
    2>&1 || { cat "$work/windows.out"; fail "duruvu-informe.exe failed"; }
for csv in classe.csv elements.csv; do
    cmp "$work/linux/$csv" "$work/windows/$csv" || fail "$csv differs from the Linux tool's"
done
grep -q "Núria Garcés" "$work/windows/classe.csv" || fail "the accented name is not in the CSV"
# "-" is standard output, written as it is: no CR added before each LF.
wine "$win/src/app/duruvu-informe.exe" --csv - "$classe" >"$work/stdout.csv" 2>/dev/null ||
    fail "duruvu-informe.exe --csv - failed"
cmp "$work/linux/classe.csv" "$work/stdout.csv" || fail "--csv - differs from the Linux tool's CSV"
for pdf in informes.pdf resum.pdf; do
    # The words in their order; the spaces between columns are the layout guesser's.
    diff <(pdftotext "$work/linux/$pdf" - | tr -s ' \n' '\n\n') \
         <(pdftotext "$work/windows/$pdf" - | tr -s ' \n' '\n\n') >/dev/null ||
        fail "the text of $pdf differs from the Linux tool's"
done

step "the teacher's tool: accents and exit status on the console"
set +e
wine "$win/src/app/duruvu-informe.exe" --csv "$work/x.csv" "$work/no hi és.tlx" \
    >"$work/console.out" 2>&1
status=$?
set -e
[[ $status -ne 0 ]] || fail "a missing file ended with status 0"
QT_QPA_PLATFORM=offscreen "$linux/src/app/duruvu-informe" --csv "$work/y.csv" \
    "$work/no hi és.tlx" >/dev/null 2>&1 && fail "the Linux tool took a missing file"
linux_status=$?
[[ $status -eq $linux_status ]] || fail "exit status $status, the Linux tool's is $linux_status"
grep -q "no hi és" "$work/console.out" || { cat "$work/console.out"; fail "accents lost"; }

step "sessions saved by the Windows build are read by the Linux build"
windows_made=$work/windows-made
mkdir -p "$windows_made" "$work/cross"
(cd "$windows_made" && wine "$win/tests/windows/duruvu_fixture_maker.exe" "Núria Garcés.tlx" \
    "Núria Garcés" "12/03/2024" 33 41 "4:05")
cp "$classe/Núria Garcés.tlx" "$work/cross/linux.tlx"
cp "$windows_made/Núria Garcés.tlx" "$work/cross/windows.tlx" || fail "no session file made"
QT_QPA_PLATFORM=offscreen "$linux/src/app/duruvu-informe" --csv "$work/cross.csv" \
    "$work/cross" >/dev/null
[[ $(sed -n 2p "$work/cross.csv" | cut -d, -f2-) == $(sed -n 3p "$work/cross.csv" | cut -d, -f2-) ]] ||
    fail "the Linux build reads the Windows-made session differently"

step "the window on X: titled Duruvu, a second copy refused"
# Wine's desktop started by the earlier steps has no display: a fresh one on the X server.
wineserver -k 2>/dev/null || true
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -noreset >/dev/null 2>&1 & pids+=($!)
export DISPLAY=$display
wait_for_window() {
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
wine "$win/src/app/duruvu.exe" >/dev/null 2>&1 & pids+=($!)
wait_for_window '^Duruvu$' >/dev/null || fail "duruvu.exe showed no window titled Duruvu"
wine "$win/src/app/duruvu.exe" >/dev/null 2>&1 & second=$!; pids+=("$second")
notice=$(wait_for_window 'Atenció') || fail "the second copy showed no notice"
[[ $(xdotool getwindowname "$notice") == " Atenció !" ]] || fail "the notice has the wrong title"
[[ $(xdotool search --onlyvisible --name '^Duruvu$' | wc -l) -eq 1 ]] ||
    fail "the second copy showed its main window"
xdotool windowfocus --sync "$notice" key Return
timeout 20 tail --pid="$second" -f /dev/null || fail "the second copy did not end"

step "the class window on X: given the class folder, titled, closed with Alt+F4"
class_title="Duruvu – Informes de la classe"
wine "$win/src/classe/duruvu-classe.exe" "$classe" >/dev/null 2>&1 & class_window=$!
pids+=("$class_window")
window=$(wait_for_window 'Informes de la classe$') || fail "duruvu-classe.exe showed no window"
[[ $(xdotool getwindowname "$window") == "$class_title" ]] ||
    fail "the class window is titled \"$(xdotool getwindowname "$window")\""
# The folder is read by now; a failure there would have ended the program.
sleep 2
kill -0 "$class_window" 2>/dev/null || fail "duruvu-classe.exe ended after reading the folder"
xdotool windowfocus --sync "$window" key alt+F4
timeout 20 tail --pid="$class_window" -f /dev/null || fail "the class window did not close"
wait "$class_window" || fail "duruvu-classe.exe ended with status $?"
wineserver -k 2>/dev/null || true
unset DISPLAY

step "the installer: silent install and uninstall"
installer=$(ls "$win"/packages/Duruvu-*-windows-x64-installer.exe)
program_files=$WINEPREFIX/drive_c/Program\ Files/Duruvu
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Duruvu
wine "$installer" /S
wineserver -w
for file in duruvu.exe duruvu-classe.exe duruvu-informe.exe LLEGIU-ME.txt LLICENCIA.txt \
    desinstalla.exe; do
    [[ -f "$program_files/$file" ]] || fail "the installer left out $file"
done
entries=("Duruvu.lnk" "$class_title.lnk" "Duruvu - informes a la consola.lnk")
for entry in "${entries[@]}"; do
    [[ -f "$menu/$entry" ]] || fail "the Start-menu entry $entry is missing"
done
# The class window's entry starts the window itself, not a console.
strings -a -e l "$menu/$class_title.lnk" | grep -q 'duruvu-classe\.exe$' ||
    fail "the class window's entry does not start duruvu-classe.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Duruvu'
wine reg query "$key" /v DisplayVersion >/dev/null 2>&1 ||
    fail "no entry in the list of installed programs"
wine "C:\\Program Files\\Duruvu\\desinstalla.exe" /S
wineserver -w
for _ in $(seq 50); do [[ -e "$program_files" ]] || break; sleep 0.2; done
[[ ! -e "$program_files" ]] || fail "the uninstaller left $(ls "$program_files")"
[[ ! -e "$menu" ]] || fail "the uninstaller left the Start-menu folder"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the installed-programs entry"
echo "Windows: ok"
