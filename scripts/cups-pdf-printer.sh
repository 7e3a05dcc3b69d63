#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A CUPS-PDF queue as the default printer, so that the printing tests reach a real print system.
#   start      starts the CUPS server when it is not running, adds the queue DuruvuPDF and makes
#              it the default; prints the folder where the queue's PDF files land. Exits with 77,
#              the reason on stderr, when CUPS cannot run on this machine.
#   nodefault  removes the queue again (no default printer is left unless the system has another)
#   stop       removes the queue, restores the earlier default and stops the server if start
#              started it
set -euo pipefail

queue=DuruvuPDF
state=${TMPDIR:-/tmp}/duruvu-cups-$(id -u)
cannot_run=77

cannot() {
    echo "CUPS no pot funcionar en aquesta màquina: $*" >&2
    exit "$cannot_run"
}

server_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

wait_for() {
    local want=$1 now
    for _ in $(seq 50); do
        if server_running; then now=up; else now=down; fi
        [[ $now == "$want" ]] && return 0
        sleep 0.2
    done
    return 1
}

# cups-pdf writes a user's jobs under Out (default ${HOME}/PDF), with HOME that user's home.
output_folder() {
    local out home
    out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
    home=$(getent passwd "$(id -un)" | cut -d: -f6)
    out=${out:-'${HOME}/PDF'}
    echo "${out//\$\{HOME\}/$home}"
}

start() {
    local tool
    for tool in cupsd lpadmin lpstat lpinfo; do
        command -v "$tool" >/dev/null || cannot "falta l'ordre $tool (paquets cups, cups-client)"
    done
    [[ -e /usr/lib/cups/backend/cups-pdf ]] || cannot "falta el paquet printer-driver-cups-pdf"
    mkdir -p "$state"

    if ! server_running; then
        [[ $(id -u) -eq 0 ]] || cannot "el servidor no funciona i cal ser root per engegar-lo"
        cupsd || cannot "cupsd no s'ha pogut engegar"
        wait_for up || cannot "cupsd no respon"
        cat /run/cups/cupsd.pid >"$state/started"
    fi

    local ppd
    ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt\.ppd/ { print $1; exit }')
    [[ -n $ppd ]] || cannot "el servidor no coneix el controlador CUPS-PDF"
    if [[ ! -e $state/default ]]; then
        lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p' | grep -vx "$queue" \
            >"$state/default" || true
    fi
    lpadmin -p "$queue" -v cups-pdf:/ -m "$ppd" -E 2>/dev/null || cannot "lpadmin no pot afegir la cua $queue"
    lpadmin -d "$queue" || cannot "lpadmin no pot fer $queue la impressora per defecte"
    output_folder
}

nodefault() { lpadmin -x "$queue" 2>/dev/null || true; }

stop() {
    nodefault
    if [[ -s $state/default ]]; then
        lpadmin -d "$(cat "$state/default")" 2>/dev/null || true
    fi
    rm -f "$state/default"
    if [[ -s $state/started ]]; then
        kill "$(cat "$state/started")" 2>/dev/null || true
        wait_for down || echo "cupsd encara funciona" >&2
    fi
    rm -f "$state/started"
}

case "${1:-}" in
start | nodefault | stop) "$1" ;;
*)
    echo "Ús: $0 start|nodefault|stop" >&2
    exit 2
    ;;
esac
