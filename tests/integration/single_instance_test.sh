#!/usr/bin/env bash
# The real program on a real X server: a damaged lock does not keep it from starting; a second
# copy shows the notice and ends without showing its window; a copy killed with -9 does not keep
# the next one from starting.
set -euo pipefail
program=$1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
pids=()
cleanup() { kill -9 "${pids[@]}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# Without a window manager xdotool cannot tell windows apart by process, so count them by name.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
wait_for_window() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
fail() { echo "FALLA: $*" >&2; exit 1; }

printf 'brossa\0\377' >"$XDG_RUNTIME_DIR/duruvu-$(id -u).lock"
"$program" & first=$!; pids+=("$first")
wait_for_window '^Duruvu$' >/dev/null || fail "the first copy showed no window"

"$program" & second=$!; pids+=("$second")
notice=$(wait_for_window 'Atenció') || fail "the second copy showed no notice"
[[ $(xdotool getwindowname "$notice") == " Atenció !" ]] || fail "the notice has the wrong title"
sleep 1
[[ $(windows_named '^Duruvu$') -eq 1 ]] || fail "the second copy showed its main window"
sleep 0.5
notice=$(wait_for_window 'Atenció')
xdotool windowfocus --sync "$notice" key Return
timeout 10 tail --pid="$second" -f /dev/null || fail "the second copy did not end"
wait "$second" || fail "the second copy ended with an error"
kill -0 "$first" || fail "the first copy did not survive the second"

kill -9 "$first"; wait "$first" 2>/dev/null || true
for _ in $(seq 50); do [[ $(windows_named '^Duruvu$') -eq 0 ]] && break; sleep 0.1; done
"$program" & third=$!; pids+=("$third")
wait_for_window '^Duruvu$' >/dev/null || fail "after kill -9 the next copy did not start"
echo "ok"
