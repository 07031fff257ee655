#!/usr/bin/env bash
# `durees CHOIX -` as a co-process: a line written, its result read back,
# then the next. Each result must come as soon as its group is complete,
# while the input stays open: a program that kept its output until the end
# of input, or read ahead of what it needs, would leave the exchange
# waiting. Every wait is for a line or for the program's end, bounded only
# so that a hung program fails instead of hanging the test run.
#
#   coprocessus.sh --version V [--lanceur "CMD ..."] [--windows] PROGRAMME
#
# A session starts with "=== ARGUMENTS", then, in order:
#   > TEXTE     TEXTE and a line end are written to the program's input
#   < LIGNE     the program's next line of output must be LIGNE
#   fin N       the input is closed; the program must end with status N
#   statut N    the input stays open; the program must end by itself, with
#               status N
#   erreur TEXTE  standard error holds this line, "durees : " before it
#               (nothing when absent); a session ends with fin or statut.
# The options are those of options.sh.
set -u

source "$(dirname "$0")/options.sh"
[[ $# -eq 1 && -n $version ]] ||
    { echo "usage: $0 --version V [--lanceur CMD] [--windows] PROGRAMME" >&2; exit 2; }
programme=$1
aide='durees --help'
[[ $windows -eq 1 ]] && aide='durees /?'

seances=$(cat <<'FIN'
=== 1 -
> 3661
< 3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes.
> 60 -90061
< 60 secondes font 0 jours, 0 heures, 1 minutes et 0 secondes.
< -90061 secondes font -1 jours, -1 heures, -1 minutes et -1 secondes.
> 0
< 0 secondes font 0 jours, 0 heures, 0 minutes et 0 secondes.
fin 0
=== -n 2 -
> 1 1
> 1 1
< 90061
> 5 0
> 0 0 30 -1 0 0
< 5
< -30
fin 0
=== -n 4 -
> 1 1 1
< 1501
> 1
> 1
fin 2
erreur ligne 3 : l'entrée finit avant JOURS ; le choix 4 attend MINUTES HEURES JOURS (voir AIDE)
=== -n 3 -
> 1441
< 1 0 1
> 12abc
statut 2
erreur ligne 2 : nombre refusé pour MINUTES : "12abc", attendu un entier de -2147483648 à 2147483647 (voir AIDE)
=== 2 -
> 11647 0 0 24855
< Cela fait 2147483647 secondes.
> 11648 0 0 24855
statut 2
erreur ligne 2 : total hors limites : 2147483648 secondes, attendu de -2147483648 à 2147483647 secondes (voir AIDE)
FIN
)

tmp=$(mktemp -d)
pid=''
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
echec=0
faute() { echo "durees $arguments: $*"; echec=1; }
# LIGNE as the build under test writes it, without its line feed.
commeEcrite() { local l; l=$(printf '%s\n' "$1" | commeLeProgramme); printf '%s' "$l"; }

finir() { # STATUT: waits for the end and checks the output's, the status and standard error
    # Nothing more than the lines expected: the next read meets the end of
    # the output, once the program has ended.
    local ligne
    if IFS= read -r -t 30 ligne <&"$sortie"; then faute "an extra line: $ligne"; fi
    wait "$pid"
    local obtenu=$?
    pid=''
    [[ $obtenu == "$1" ]] || faute "exit status $obtenu, expected $1"
    if [[ -n $erreurAttendue ]]; then
        printf '%s\n' "durees : ${erreurAttendue//AIDE/$aide}" | commeLeProgramme >"$tmp/erreur-attendue"
    else
        : >"$tmp/erreur-attendue"
    fi
    cmp -s "$tmp/erreur" "$tmp/erreur-attendue" ||
        { faute "standard error, expected then got:"; cat -A "$tmp/erreur-attendue" "$tmp/erreur"; }
}

# The steps of each session, once its error line is known.
declare -a etapes=()
jouer() {
    [[ ${#etapes[@]} -gt 0 ]] || return 0
    local mots
    read -r -a mots <<<"$arguments"
    # The program's own time limit: a hung program ends, and the test with it.
    coproc DUREES { exec timeout 60 "${lanceur[@]}" "$programme" "${mots[@]}" 2>"$tmp/erreur"; }
    pid=$DUREES_PID
    entree=${DUREES[1]} sortie=${DUREES[0]}
    for etape in "${etapes[@]}"; do
        case $etape in
        '> '*) printf '%s\n' "${etape#> }" >&"$entree" ;;
        '< '*)
            local ligne attendue
            attendue=$(commeEcrite "${etape#< }")
            if ! IFS= read -r -t 30 ligne <&"$sortie"; then
                faute "no line where \"${etape#< }\" was expected"
                kill "$pid"
                wait "$pid"
                pid=''
                break
            fi
            [[ $ligne == "$attendue" ]] || faute "got \"$ligne\", expected \"${etape#< }\""
            ;;
        'fin '*) exec {entree}>&-; finir "${etape#fin }" ;;
        'statut '*) finir "${etape#statut }" ;;
        esac
    done
    [[ -z $pid ]] || { faute "the session does not end with fin or statut"; kill "$pid"; wait "$pid"; pid=''; }
    etapes=()
}

arguments='' erreurAttendue=''
while IFS= read -r ligne; do
    case $ligne in
    '=== '*) jouer; arguments=${ligne#=== } erreurAttendue='' ;;
    'erreur '*) erreurAttendue=${ligne#erreur } ;;
    '> '* | '< '* | 'fin '* | 'statut '*) etapes+=("$ligne") ;;
    *) echo "unknown line: $ligne" >&2; exit 2 ;;
    esac
done <<<"$seances"
jouer
exit $echec
