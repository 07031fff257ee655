#!/usr/bin/env bash
# Runs one case of a transcript file against the program, byte for byte.
#
#   transcript.sh --version V [--lanceur "CMD ..."] [--windows] FICHIER CAS PROGRAMME
#
# A transcript file holds cases; each starts with "=== name", may set
#   statut N               expected exit status (default 0)
#   entree fermee|dossier  standard input closed, or a directory
#   sortie pleine|fermee|sans-lecteur
#                          standard output to /dev/full, closed, or a pipe
#                          whose reader has gone before the program starts
# and has sections "--- entree" (what the person types), "--- sortie" (what
# standard output must hold; unchecked when absent) and "--- erreur" (what
# standard error must hold; empty when absent). Section text is used as
# printf %b reads it: \t, \r, \v, \f, \0, \xHH stand for those bytes, and
# \c ends the section with no line end after it. In "sortie", a line that is
# only @debut, @menu, @question or @invalide stands for the program's fixed
# texts, written out below. Empty lines at the end of a section only
# separate cases; write \n for an empty line there.
#
# The options are those of options.sh; with --windows, the command
# interpreter's own text for PAUSE must follow the dialogue.
set -u

source "$(dirname "$0")/options.sh"
[[ $# -eq 3 && -n $version ]] ||
    { echo "usage: $0 --version V [--lanceur CMD] [--windows] FICHIER CAS PROGRAMME" >&2; exit 2; }
fichier=$1 cas=$2 programme=$3

debut="Bienvenue dans le convertisseur de durées. Bonne journée !

Version $version


"
menu='Si vous voulez transformer des secondes, tapez 1
Si vous voulez tranformer des heure, minutes,... en secondes, tapez 2
Si vous voulez tranformer des minutes,tapez 3
Si vous voulez tranformer des jours, heure, minutes, en minutes, tapez 4
'
question='Voulez continuer ?(tapez 1 si oui, tapez 0 si non)
'
invalide='Vous avez fait un choix non valable

'

statut=0 entree_mode=fichier sortie_mode=fichier
entree='' sortie='' erreur=''
a_sortie=0 trouve=0 section='' vides=''
while IFS= read -r ligne || [[ -n $ligne ]]; do
    # Empty lines count only once something follows them in their section.
    if [[ -z $ligne ]]; then vides+=$'\n'; continue; fi
    vides_avant=$vides vides=''
    if [[ $ligne == "=== "* ]]; then
        [[ $trouve -eq 1 ]] && break
        [[ ${ligne#=== } == "$cas" ]] && trouve=1
        continue
    fi
    [[ $trouve -eq 1 ]] || continue
    case $ligne in
    "--- entree") section=entree; continue ;;
    "--- sortie") section=sortie; a_sortie=1; continue ;;
    "--- erreur") section=erreur; continue ;;
    esac
    case $section in
    entree) entree+=$vides_avant ;;
    sortie) sortie+=$vides_avant ;;
    erreur) erreur+=$vides_avant ;;
    esac
    case $section in
    '')
        read -r mot valeur <<<"$ligne"
        case $mot in
        statut) statut=$valeur ;;
        entree) entree_mode=$valeur ;;
        sortie) sortie_mode=$valeur ;;
        ''|'#'*) ;;
        *) echo "$fichier: $cas: unknown line: $ligne" >&2; exit 2 ;;
        esac ;;
    entree) entree+="$ligne"$'\n' ;;
    erreur) erreur+="$ligne"$'\n' ;;
    sortie)
        case $ligne in
        @debut) sortie+=$debut ;;
        @menu) sortie+=$menu ;;
        @question) sortie+=$question ;;
        @invalide) sortie+=$invalide ;;
        *) sortie+="$ligne"$'\n' ;;
        esac ;;
    esac
done <"$fichier"
[[ $trouve -eq 1 ]] || { echo "$fichier: no case named $cas" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '%b' "$entree" >"$tmp/entree"
printf '%b' "$sortie" >"$tmp/attendu"
printf '%b' "$erreur" >"$tmp/erreur-attendue"
for f in attendu erreur-attendue; do
    commeLeProgramme <"$tmp/$f" >"$tmp/$f.hote"
    mv "$tmp/$f.hote" "$tmp/$f"
done

# A run that does not end by itself is a failure too. Made once more only
# as relancerSousWine says.
executer() (
    case $entree_mode in
    fermee) exec 0<&- ;;
    dossier) exec 0<"$tmp" ;;
    *) exec 0<"$tmp/entree" ;;
    esac
    exec 2>"$tmp/erreur"
    case $sortie_mode in
    pleine) exec 1>/dev/full ;;
    fermee) exec 1>&- ;;
    sans-lecteur)
        # A named pipe opened for reading and writing lets the writing end
        # open without waiting; closing it leaves no reader at all, so the
        # first write fails, every time. A POSIX build would die of SIGPIPE
        # there: ignored, as a script's trap '' PIPE leaves it, the failed
        # write is reported instead. Wine ignores SIGPIPE of its own accord,
        # so the Windows build runs as the test found it.
        rm -f "$tmp/tube"
        mkfifo "$tmp/tube"
        exec {lecteur}<>"$tmp/tube" 1>"$tmp/tube" {lecteur}<&-
        [[ $windows -eq 1 ]] || trap '' PIPE
        ;;
    *) exec 1>"$tmp/sortie" ;;
    esac
    exec timeout 30 "${lanceur[@]}" "$programme"
)
executer
obtenu=$?
if relancerSousWine "$statut" "$tmp/erreur-attendue" "$obtenu" "$tmp/erreur"; then
    executer
    obtenu=$?
fi

echec=0
montrer() { # WHAT EXPECTED GOT: a unified diff, every byte visible (cat -A:
    # CR as ^M, a line's end as $, 0x82 as M-^B, UTF-8's "é" as M-CM-))
    echo "$1 differs:"
    diff -u --label "$1, expected" --label "$1, written" <(cat -A "$2") <(cat -A "$3")
}
if [[ $obtenu -ne $statut ]]; then
    echo "exit status: expected $statut, got $obtenu"
    echec=1
fi
if [[ $a_sortie -eq 1 ]]; then
    if [[ $windows -eq 1 ]]; then
        # The dialogue, byte for byte, then the interpreter's pause text.
        taille=$(stat -c %s "$tmp/attendu")
        head -c "$taille" "$tmp/sortie" >"$tmp/dialogue"
        tail -c "+$((taille + 1))" "$tmp/sortie" >"$tmp/pause"
        if ! cmp -s "$tmp/attendu" "$tmp/dialogue"; then
            # All that came, the pause's text last: cut at the expected
            # length, a line would look as if it ended early.
            montrer "standard output" "$tmp/attendu" "$tmp/sortie"; echec=1
        elif [[ ! -s $tmp/pause ]]; then
            echo "no text from PAUSE after the dialogue"; echec=1
        fi
    elif ! cmp -s "$tmp/attendu" "$tmp/sortie"; then
        montrer "standard output" "$tmp/attendu" "$tmp/sortie"; echec=1
    fi
fi
if ! cmp -s "$tmp/erreur-attendue" "$tmp/erreur"; then
    montrer "standard error" "$tmp/erreur-attendue" "$tmp/erreur"; echec=1
fi
exit $echec
