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
#
# The prefix is kept from one run to the next, as wineboot costs seconds. It
# records the Wine that made it: the Wine packages installed and, for the
# 32-bit launcher, its route. A prefix made by another Wine (wine32:i386
# installed or removed since, the kernel's route changed) cannot be trusted,
# and is made anew.
set -u

# What makes this Wine, for the launcher given.
quelleWine() {
    dpkg-query -W -f '${binary:Package} ${Version} ${db:Status-Abbrev}\n' 'wine*' 'libwine*' 2>/dev/null | sort
    if [[ $1 == */wine32.sh ]]; then
        "$1" --route || return 1
    fi
}
[[ $# -ge 1 ]] || { echo "usage: $0 demarrer LANCEUR... | arreter" >&2; exit 2; }

case $1 in
demarrer)
    shift
    journal=$WINEPREFIX.log
    marque=$WINEPREFIX/durees-wine.txt
    wine=$(quelleWine "$1") || exit 1
    # A server left by an interrupted run goes first.
    wineserver -k 2>/dev/null
    wineserver -w
    if [[ -e $WINEPREFIX && $(cat "$marque" 2>/dev/null) != "$wine" ]]; then
        echo "a prefix made by another Wine, made anew: $WINEPREFIX"
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"  # the server works in it
    # The server, and the programs that wineboot leaves running (services,
    # explorer), outlive this step: their outputs go to a file, as ctest
    # would wait for them to close.
    wineserver -p 2>"$journal" </dev/null ||
        { echo "wineserver -p failed:"; cat "$journal"; exit 1; }
    rm -f "$marque"
    "$@" wineboot --init >>"$journal" 2>&1 </dev/null ||
        { echo "wineboot --init failed:"; cat "$journal"; exit 1; }
    printf '%s\n' "$wine" >"$marque"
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
