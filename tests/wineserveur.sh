#!/usr/bin/env bash
# The Wine prefix of a test run (WINEPREFIX) and one server for the whole
# run, from the first case to the last:
#
#   wineserveur.sh demarrer BUILD LANCEUR...   starts the server, then makes
#                                              the prefix
#   wineserveur.sh arreter BUILD               stops the server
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
#
# Only a prefix of ours is stopped or made anew: one that carries that
# record (written before wineboot starts, so that an interrupted start
# leaves it too), or one inside the build folder BUILD. Any other prefix, a
# developer's own that WINEPREFIX happens to name, is left as it is, its
# programs running: the script stops and says why.
set -u

# What makes this Wine, for the launcher given.
quelleWine() {
    dpkg-query -W -f '${binary:Package} ${Version} ${db:Status-Abbrev}\n' 'wine*' 'libwine*' 2>/dev/null | sort
    if [[ $1 == */wine32.sh ]]; then
        "$1" --route || return 1
    fi
}
# Whether the prefix is ours to stop and to make anew: absent, recorded, or
# strictly inside the build folder.
aNous() {
    [[ ! -e $WINEPREFIX || -f $marque ]] && return 0
    local prefixe dossier
    prefixe=$(realpath -m "$WINEPREFIX") dossier=$(realpath -m "$build")
    [[ $prefixe == "$dossier"/?* ]]
}
refus() {
    echo "$0: $WINEPREFIX is not a prefix of these tests (no $(basename "$marque") in it, and not inside $build): left as it is" >&2
    exit 1
}
[[ $# -ge 2 ]] || { echo "usage: $0 demarrer BUILD LANCEUR... | arreter BUILD" >&2; exit 2; }
[[ -n ${WINEPREFIX:-} ]] || { echo "$0: WINEPREFIX is not set" >&2; exit 2; }
etape=$1 build=$2
shift 2
marque=$WINEPREFIX/durees-wine.txt
journal=$WINEPREFIX/durees-wine.log

case $etape in
demarrer)
    [[ $# -ge 1 ]] || { echo "usage: $0 demarrer BUILD LANCEUR..." >&2; exit 2; }
    aNous || refus
    wine=$(quelleWine "$1") || exit 1
    # A server left by an interrupted run goes first.
    if [[ -e $WINEPREFIX ]]; then
        wineserver -k 2>/dev/null
        wineserver -w
    fi
    if [[ -e $WINEPREFIX && $(cat "$marque" 2>/dev/null) != "$wine" ]]; then
        echo "a prefix made by another Wine, made anew: $WINEPREFIX"
        rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"  # the server works in it
    # Ours from now on, whatever happens next; the Wine that made it is
    # written once wineboot has finished.
    echo incomplet >"$marque"
    # The server, and the programs that wineboot leaves running (services,
    # explorer), outlive this step: their outputs go to a file, as ctest
    # would wait for them to close.
    wineserver -p 2>"$journal" </dev/null ||
        { echo "wineserver -p failed:"; cat "$journal"; exit 1; }
    "$@" wineboot --init >>"$journal" 2>&1 </dev/null ||
        { echo "wineboot --init failed:"; cat "$journal"; exit 1; }
    printf '%s\n' "$wine" >"$marque"
    ;;
arreter)
    # Nothing to stop is no fault: ctest --repeat runs this step again.
    [[ -e $WINEPREFIX ]] || exit 0
    aNous || refus
    wineserver -k 2>/dev/null
    wineserver -w
    ;;
*)
    echo "$0: unknown step $etape" >&2
    exit 2
    ;;
esac
