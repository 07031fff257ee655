#!/usr/bin/env bash
# The Wine prefix of a test run (WINEPREFIX) and one server for the whole
# run, from the first case to the last:
#
#   wineserveur.sh demarrer LANCEUR   starts the server, then makes the prefix
#   wineserveur.sh arreter            stops the server
#
# Debian's wineserver quits as soon as its last program has, so each case
# would otherwise start a server of its own, or race one that is shutting
# down.
set -u
[[ $# -ge 1 ]] || { echo "usage: $0 demarrer LANCEUR... | arreter" >&2; exit 2; }

case $1 in
demarrer)
    shift
    journal=$WINEPREFIX.log
    mkdir -p "$WINEPREFIX"  # the server works in it
    # A server left by an interrupted run goes first.
    wineserver -k 2>/dev/null
    wineserver -w
    # The server, and the programs that wineboot leaves running (services,
    # explorer), outlive this step: their outputs go to a file, as ctest
    # would wait for them to close.
    wineserver -p 2>"$journal" </dev/null ||
        { echo "wineserver -p failed:"; cat "$journal"; exit 1; }
    "$@" wineboot --init >>"$journal" 2>&1 </dev/null ||
        { echo "wineboot --init failed:"; cat "$journal"; exit 1; }
    ;;
arreter)
    # Nothing to stop is no fault: ctest --repeat runs this step again.
    wineserver -k 2>/dev/null
    wineserver -w
    ;;
*)
    echo "$0: unknown step $1" >&2
    exit 2
    ;;
esac
