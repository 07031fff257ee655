#!/usr/bin/env bash
# A Windows build at a console: run under Wine on a pseudo-terminal (script),
# after chcp has set the console's code page, the screen must show "é" in the
# terminal's own encoding (UTF-8), on standard output (the banner) and on
# standard error (the message for output that cannot be written), and an
# argument in another script must come back as typed, but for a character
# that does not show, written as escapes. Files and
# pipes keep the code page 850 bytes: the transcripts check those.
#
#   console.sh LANCEUR PROGRAMME PAGE
set -u
[[ $# -eq 3 ]] || { echo "usage: $0 LANCEUR PROGRAMME PAGE" >&2; exit 2; }
lanceur=$1 programme=$2 page=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '0\n' >"$tmp/entree"

# Wine sees the whole Unix file system as drive Z:. (Wine passes an argument
# with quotes inside to cmd in a form it does not read: the paths go bare.)
windows() { local chemin; chemin=$(realpath "$1"); echo "Z:${chemin//\//\\}"; }
exe=$(windows "$programme") entree=$(windows "$tmp/entree")

echec=0
# ecran NOM SUITE STATUT TEXTE: runs the program with the console's code
# page set, its input from a file and the rest of the command line as given;
# the screen must hold TEXTE and the run end with STATUT.
ecran() {
    local nom=$1 redirection=$2 statut=$3 texte=$4
    local commande="chcp $page >nul & $exe <$entree $redirection"
    # A wide screen, so that no line of the program is wrapped.
    SHELL=/bin/bash timeout 120 script -qec \
        "stty cols 200; exec $(printf %q "$lanceur") cmd /c $(printf %q "$commande")" /dev/null \
        </dev/null >"$tmp/$nom"
    local obtenu=$?
    # What the terminal shows, less Wine's cursor sequences and line ends.
    LC_ALL=C sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r//g' "$tmp/$nom" >"$tmp/$nom.texte"
    if ! grep -qxF "$texte" "$tmp/$nom.texte"; then
        echo "code page $page, $nom: the screen lacks the line \"$texte\"; it shows:"
        cat -A "$tmp/$nom"
        echec=1
    fi
    if [[ $obtenu -ne $statut ]]; then
        echo "code page $page, $nom: exit status $obtenu, expected $statut"
        echec=1
    fi
}

ecran banniere '' 0 'Bienvenue dans le convertisseur de durées. Bonne journée !'
ecran argument '3 ١٢' 2 'durees : nombre refusé pour MINUTES : "١٢", attendu un entier de -2147483648 à 2147483647 (voir durees /?)'
# U+061C, a format character, does not show: it comes back as escapes.
ecran format $'3 \xd8\x9c١٢' 2 'durees : nombre refusé pour MINUTES : "\xd8\x9c١٢", attendu un entier de -2147483648 à 2147483647 (voir durees /?)'
ecran erreur '>Z:\dev\full' 1 "durees : impossible d'écrire sur la sortie standard : plus de place sur le support"
exit $echec
