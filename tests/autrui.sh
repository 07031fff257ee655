#!/usr/bin/env bash
# The Wine scripts leave alone what is not theirs: a table of rows, each a
# folder of someone else's, the script run on it, and the status it must end
# with. Then the folder must hold the same files, byte for byte, nothing may
# appear beside it, the script must have named the folder, and a prefix's
# own server must still run.
#
#   autrui.sh SOURCE
#
# The folders are made in a scratch folder (TMPDIR, in the build folder);
# the build folder that wineserveur.sh is given is another one, so that the
# prefix is not inside it.
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 SOURCE" >&2; exit 2; }
source=$1
tmp=$(mktemp -d)
# Wine's server keeps its folder in TMPDIR: this one's goes with the rest.
export TMPDIR=$tmp
prefixe=$tmp/autrui/prefixe cache=$tmp/autrui/cache
arreter() {
    WINEPREFIX=$prefixe wineserver -k 2>/dev/null
    WINEPREFIX=$prefixe wineserver -w 2>/dev/null
    rm -rf "$tmp"
}
trap arreter EXIT
echec=0
faute() { echo "$*"; ((++echec)); }

# Someone's prefix, with a document and a server of its own; someone's
# folder named as the 32-bit tree, with their notes.
mkdir -p "$prefixe/drive_c" "$cache" "$tmp/construction"
echo "à garder" >"$prefixe/drive_c/document.txt"
echo "mes notes" >"$cache/notes.txt"
# The server of a prefix works in a folder named after the prefix's device
# and inode: found by its working folder.
serveur() {
    local dossier p numeros
    read -r -a numeros < <(stat -c '%d %i' "$prefixe")
    dossier=$(printf 'server-%x-%x' "${numeros[@]}")
    for p in $(pgrep wineserver); do
        [[ $(readlink "/proc/$p/cwd") == */"$dossier" ]] && echo "$p"
    done
}
# Ten minutes at most, should this test be killed before its end.
WINEPREFIX=$prefixe wineserver -p600 2>/dev/null
for ((i = 0; i < 300; i++)); do
    pid=$(serveur)
    [[ -n $pid ]] && break
    sleep 0.1
done
[[ -n $pid ]] || { echo "the prefix's own server does not start"; exit 1; }

# Whether that server runs (a server that has ended may stay a zombie until
# its parent, whoever that is, collects it).
enVie() {
    local etat
    etat=$(ps -o stat= -p "$pid") && [[ $etat != Z* ]]
}
# Every file's name and checksum, in both folders and beside them.
etat() { (cd "$tmp/autrui" && find . -type f -exec md5sum {} + | sort -k2 && find . | sort); }
etat >"$tmp/avant"

#  STATUS  FOLDER  COMMAND
lignes=(
    "1 $prefixe wineserveur.sh demarrer $tmp/construction wine"
    "1 $prefixe wineserveur.sh arreter $tmp/construction"
    "2 $cache wine32.sh --preparer"
)
for ligne in "${lignes[@]}"; do
    avant=$echec
    read -r attendu dossier script arguments <<<"$ligne"
    if [[ $script == wine32.sh ]] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo "the system's 32-bit Wine runs: wine32.sh prepares nothing, row skipped: $ligne"
        continue
    fi
    # shellcheck disable=SC2086 # the arguments are words
    WINEPREFIX=$prefixe DUREES_WINE32=$cache bash "$source/tests/$script" $arguments \
        >"$tmp/sortie" 2>&1 </dev/null
    statut=$?
    [[ $statut -eq $attendu ]] || faute "$ligne: status $statut, not $attendu"
    grep -qF "$dossier" "$tmp/sortie" || faute "$ligne: the message does not name $dossier"
    etat >"$tmp/apres"
    diff "$tmp/avant" "$tmp/apres" >"$tmp/ecart" || { faute "$ligne: files changed:"; cat "$tmp/ecart"; }
    enVie || faute "$ligne: the prefix's own server was stopped"
    [[ $echec -eq $avant ]] || { echo "what the script said:"; cat "$tmp/sortie"; }
    etat >"$tmp/avant"
done
((echec == 0))
