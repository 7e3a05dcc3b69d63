#!/usr/bin/env bash
# The real program on real X servers. One copy runs per desktop session: a second copy on the
# same display shows the notice and ends without showing its window, whatever its runtime folder;
# a copy on another display starts; a copy killed with -9 does not keep the next from starting;
# of 40 copies started at once on one display, exactly one shows its window.
set -euo pipefail
program=$1
work=$(mktemp -d)
export HOME=$work/home
mkdir -m 700 -p "$HOME" "$work/run-a" "$work/run-b"
pids=()
servers=()
cleanup() {
    kill -9 "${pids[@]}" 2>/dev/null || true
    kill "${servers[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FALLA: $*" >&2; exit 1; }
# Without a window manager xdotool cannot tell windows apart by process, so count them by name.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
wait_for_window() {
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
wait_until_no_window() {
    for _ in $(seq 50); do [[ $(windows_named "$1") -eq 0 ]] && return 0; sleep 0.1; done
    return 1
}
start() { "$@" & pids+=("$!"); started=$!; }
# A copy that must be refused: its notice shows, Return closes it, it ends with status 0, and
# it never showed a main window beside the running one.
expect_refused() {
    local copy=$1 notice
    notice=$(wait_for_window 'Atenció') || fail "$2: no notice"
    [[ $(xdotool getwindowname "$notice") == " Atenció !" ]] || fail "$2: the notice has the wrong title"
    sleep 0.5
    [[ $(windows_named '^Duruvu$') -eq 1 ]] || fail "$2: a second main window"
    xdotool windowfocus --sync "$notice" key Return
    timeout 10 tail --pid="$copy" -f /dev/null || fail "$2: did not end after the notice"
    wait "$copy" || fail "$2: ended with an error"
}
# A copy that must start: its main window shows and no box is shown at all.
expect_started() {
    wait_for_window '^Duruvu$' >/dev/null || fail "$1: no window"
    [[ $(windows_named 'Atenció|Daredi') -eq 0 ]] || fail "$1: a box was shown"
}

# A second X server, for a second desktop session; it picks a free display and names it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
servers+=("$!")
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
other=:$(tr -d '[:space:]' <"$work/display")
[[ $other != : ]] && DISPLAY=$other xdotool getmouselocation >/dev/null 2>&1 ||
    fail "could not start a second X server"
first_display=$DISPLAY

# Two starts in one session with different runtime folders, and one with none.
XDG_RUNTIME_DIR=$work/run-a start "$program"; first=$started
expect_started "first copy"
XDG_RUNTIME_DIR=$work/run-b start "$program"
expect_refused "$started" "a copy with another runtime folder"
env -u XDG_RUNTIME_DIR "$program" & pids+=("$!")
expect_refused "$!" "a copy without a runtime folder"
# The same display under another of its names, given as an option that outweighs DISPLAY.
DISPLAY=$other XDG_RUNTIME_DIR=$work/run-a start "$program" -display "unix$first_display.0"
expect_refused "$started" "a copy given the display as -display unix:N.0"
[[ $(DISPLAY=$other windows_named 'Atenció|Duruvu') -eq 0 ]] || fail "a window on the other display"
kill -0 "$first" || fail "the first copy did not survive the others"

# A copy killed with -9 does not keep the next from starting.
kill -9 "$first"; wait "$first" 2>/dev/null || true
wait_until_no_window '^Duruvu$' || fail "the killed copy's window stayed"
XDG_RUNTIME_DIR=$work/run-a start "$program"; next=$started
expect_started "the copy after kill -9"
kill -9 "$next"; wait "$next" 2>/dev/null || true
wait_until_no_window '^Duruvu$' || fail "a killed copy's window stayed"

# The runtime folder cannot be used at the first start (a file stands at its name) and is
# mended before the second: the second still finds the first.
blocked=$work/blocked
echo brossa >"$blocked"
XDG_RUNTIME_DIR=$blocked start "$program"; first=$started
expect_started "a copy whose runtime folder is a file"
rm "$blocked"; mkdir -m 700 "$blocked"
XDG_RUNTIME_DIR=$blocked start "$program"
expect_refused "$started" "a copy after the runtime folder was mended"

# Two sessions of one account on two displays: both start.
DISPLAY=$other XDG_RUNTIME_DIR=$work/run-a start "$program"; second_session=$started
DISPLAY=$other expect_started "a copy on another display"
[[ $(windows_named 'Atenció|Daredi') -eq 0 ]] || fail "the first display got a box"
kill -0 "$first" || fail "the copy on the first display ended"
kill -0 "$second_session" || fail "the copy on the second display ended"
kill -9 "$first" "$second_session"; wait "$first" "$second_session" 2>/dev/null || true
wait_until_no_window '^Duruvu$' || fail "a killed copy's window stayed"

# Forty copies started at once in one session: one window, 39 notices, none hangs.
crowd=()
folders=("$work/run-a" "$work/run-b")
for i in $(seq 40); do
    XDG_RUNTIME_DIR=${folders[i % 2]} "$program" & crowd+=("$!"); pids+=("$!")
done
for _ in $(seq 600); do
    [[ $(windows_named 'Atenció') -ge 39 ]] && break
    sleep 0.2
done
sleep 1
notices=$(windows_named 'Atenció')
windows=$(windows_named '^Duruvu$')
[[ $notices -eq 39 && $windows -eq 1 ]] || fail "40 starts: $windows windows and $notices notices"
for notice in $(xdotool search --onlyvisible --name 'Atenció'); do
    xdotool windowfocus --sync "$notice" key Return 2>/dev/null || true
done
running=0
for copy in "${crowd[@]}"; do
    if ! timeout 20 tail --pid="$copy" -f /dev/null; then
        running=$((running + 1))
    elif ! wait "$copy"; then
        fail "40 starts: a refused copy ended with an error"
    fi
done
[[ $running -eq 1 ]] || fail "40 starts: $running copies still running after the notices"
echo "ok"
