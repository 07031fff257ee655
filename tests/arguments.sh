#!/usr/bin/env bash
# The command line, one row per case: exit status, what standard output
# holds, what standard error holds.
#
#   arguments.sh --version V [--lanceur "CMD ..."] [--windows] PROGRAMME
#
# Standard input is always a file of answers, which must be left unread
# whatever the arguments: the dialogue never starts when there is one.
# The options are those of options.sh.
set -u

source "$(dirname "$0")/options.sh"
[[ $# -eq 1 && -n $version ]] ||
    { echo "usage: $0 --version V [--lanceur CMD] [--windows] PROGRAMME" >&2; exit 2; }
programme=$1

# sortie: one of these texts, exactly.
declare -A textes
textes[aide]="Utilisation : durees [--help | --version]
              durees 1 SECONDES
              durees 2 SECONDES MINUTES HEURES JOURS
              durees 3 MINUTES
              durees 4 MINUTES HEURES JOURS

Convertit des durées entre jours, heures, minutes et secondes. Sans
argument, le dialogue commence : choisir une conversion dans le menu,
taper des nombres entiers, lire le résultat, et recommencer tant que la
réponse n'est pas 0.

Avec le choix du menu puis ses nombres, dans l'ordre où le dialogue les
demande, seule la ligne du résultat est écrite. Par exemple :
  durees 3 1441
  1441 minutes font 1 jours, 0 heures et 1 minutes.

Options :
  -h, --help   afficher cette aide (sous Windows, /? aussi)
  --version    afficher la version et la licence

Le manuel : man durees. Le fichier README.md accompagne aussi le programme.
"
textes[aideWindows]="Utilisation : durees [/? | --help | --version]
              durees 1 SECONDES
              durees 2 SECONDES MINUTES HEURES JOURS
              durees 3 MINUTES
              durees 4 MINUTES HEURES JOURS

Convertit des durées entre jours, heures, minutes et secondes. Sans
argument, le dialogue commence : choisir une conversion dans le menu,
taper des nombres entiers, lire le résultat, et recommencer tant que la
réponse n'est pas 0.

Avec le choix du menu puis ses nombres, dans l'ordre où le dialogue les
demande, seule la ligne du résultat est écrite. Par exemple :
  durees 3 1441
  1441 minutes font 1 jours, 0 heures et 1 minutes.

Options :
  /?, -h, --help   afficher cette aide
  --version        afficher la version et la licence

Le mode d'emploi : le fichier LISEZMOI.txt, livré avec durees.exe.
"
textes[version]="durees $version
Copyright 2026 The durees developers. Logiciel libre sous licence MIT.
"
textes[vide]=''

# ou: the builds where the row holds (tous, posix, windows). The arguments
# are split as the shell splits words: '' is one empty argument, $'\n' a line
# feed. sortie: a name of the texts above, or one line between double quotes.
# erreur: when not empty, standard error holds exactly one line,
# "durees : ERREUR (voir durees --help)", or "(voir durees /?)" on Windows;
# otherwise it holds nothing. entree: empty for the file of answers, or
# "ouverte" for a pipe that stays open and never ends.
table=$(cat <<'EOF'
ou      | arguments        | statut | sortie  | erreur | entree
posix   | --help           | 0      | aide    |
posix   | -h               | 0      | aide    |
windows | --help           | 0      | aideWindows |
windows | -h               | 0      | aideWindows |
windows | /?               | 0      | aideWindows |
tous    | --version        | 0      | version |
posix   | /?               | 2      | vide    | argument inconnu : "/?"
tous    | foo              | 2      | vide    | argument inconnu : "foo"
tous    | --aide           | 2      | vide    | argument inconnu : "--aide"
tous    | --HELP           | 2      | vide    | argument inconnu : "--HELP"
tous    | --help=oui       | 2      | vide    | argument inconnu : "--help=oui"
tous    | --vers           | 2      | vide    | argument inconnu : "--vers"
tous    | -V               | 2      | vide    | argument inconnu : "-V"
tous    | -                | 2      | vide    | argument inconnu : "-"
tous    | --               | 2      | vide    | argument inconnu : "--"
tous    | ''               | 2      | vide    | argument inconnu : ""
tous    | 'deux mots'      | 2      | vide    | argument inconnu : "deux mots"
tous    | 12abc            | 2      | vide    | argument inconnu : "12abc"
tous    | 2147483648 1     | 2      | vide    | argument inconnu : "2147483648"
tous    | $'--ai\tde\n\e[31m' | 2   | vide    | argument inconnu : "--ai\tde\n\x1b[31m"
windows | é                | 2      | vide    | argument inconnu : "é"
windows | 3 ½              | 2      | vide    | nombre refusé pour MINUTES : "½", attendu un entier de -2147483648 à 2147483647
tous    | --help --help    | 2      | vide    | argument en trop : "--help"
tous    | --version foo    | 2      | vide    | argument en trop : "foo"
tous    | -h --version     | 2      | vide    | argument en trop : "--version"
tous    | 1 3661           | 0      | "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes." |
tous    | 1 0              | 0      | "0 secondes font 0 jours, 0 heures, 0 minutes et 0 secondes." |
tous    | 1 2147483647     | 0      | "2147483647 secondes font 24855 jours, 3 heures, 14 minutes et 7 secondes." |
tous    | 1 -2147483648    | 0      | "-2147483648 secondes font -24855 jours, -3 heures, -14 minutes et -8 secondes." |
tous    | 2 1 1 1 1        | 0      | "Cela fait 90061 secondes." |
tous    | 2 30 -1 0 0      | 0      | "Cela fait -30 secondes." |
tous    | 2 0 0 0 24856    | 0      | "Cela fait -2147408896 secondes." |
tous    | 3 1441           | 0      | "1441 minutes font 1 jours, 0 heures et 1 minutes." |
tous    | 3 -1441          | 0      | "-1441 minutes font -1 jours, 0 heures et -1 minutes." |
tous    | 3 2147483647     | 0      | "2147483647 minutes font 1491308 jours, 2 heures et 7 minutes." |
tous    | 4 1 1 1          | 0      | "Cela fait 1501 minutes." |
tous    | 4 0 0 1491309    | 0      | "Cela fait -2147482336 minutes." |
tous    | 01 +60           | 0      | "60 secondes font 0 jours, 0 heures, 1 minutes et 0 secondes." |
tous    | +4 007 -0 0001   | 0      | "Cela fait 1447 minutes." |
tous    | 3 1441           | 0      | "1441 minutes font 1 jours, 0 heures et 1 minutes." | | ouverte
tous    | 0 1              | 2      | vide    | choix inconnu : "0", attendu 1, 2, 3 ou 4
tous    | 5 1              | 2      | vide    | choix inconnu : "5", attendu 1, 2, 3 ou 4
tous    | -1 3661          | 2      | vide    | choix inconnu : "-1", attendu 1, 2, 3 ou 4
tous    | 1                | 2      | vide    | le choix 1 attend 1 nombre, SECONDES, mais en a reçu 0
tous    | 2 1 2 3          | 2      | vide    | le choix 2 attend 4 nombres, SECONDES MINUTES HEURES JOURS, mais en a reçu 3
tous    | 3 1441 0         | 2      | vide    | le choix 3 attend 1 nombre, MINUTES, mais en a reçu 2
tous    | 4 1 1 1 1        | 2      | vide    | le choix 4 attend 3 nombres, MINUTES HEURES JOURS, mais en a reçu 4
tous    | 1 12.5           | 2      | vide    | nombre refusé pour SECONDES : "12.5", attendu un entier de -2147483648 à 2147483647
tous    | 1 2147483648     | 2      | vide    | nombre refusé pour SECONDES : "2147483648", attendu un entier de -2147483648 à 2147483647
tous    | 3 -2147483649    | 2      | vide    | nombre refusé pour MINUTES : "-2147483649", attendu un entier de -2147483648 à 2147483647
tous    | 3 ' 60'          | 2      | vide    | nombre refusé pour MINUTES : " 60", attendu un entier de -2147483648 à 2147483647
tous    | 3 ''             | 2      | vide    | nombre refusé pour MINUTES : "", attendu un entier de -2147483648 à 2147483647
tous    | 3 +              | 2      | vide    | nombre refusé pour MINUTES : "+", attendu un entier de -2147483648 à 2147483647
tous    | 3 0x10           | 2      | vide    | nombre refusé pour MINUTES : "0x10", attendu un entier de -2147483648 à 2147483647
tous    | 3 1,000          | 2      | vide    | nombre refusé pour MINUTES : "1,000", attendu un entier de -2147483648 à 2147483647
posix   | 3 ١٢             | 2      | vide    | nombre refusé pour MINUTES : "١٢", attendu un entier de -2147483648 à 2147483647
tous    | 3 $'60\n'        | 2      | vide    | nombre refusé pour MINUTES : "60\n", attendu un entier de -2147483648 à 2147483647
tous    | 2 1 2 x 4.5      | 2      | vide    | nombre refusé pour HEURES : "x", attendu un entier de -2147483648 à 2147483647
tous    | 9 1 x            | 2      | vide    | choix inconnu : "9", attendu 1, 2, 3 ou 4
tous    | 2 x              | 2      | vide    | le choix 2 attend 4 nombres, SECONDES MINUTES HEURES JOURS, mais en a reçu 1
EOF
)

tmp=$(mktemp -d)
ecrivain=''
trap '[[ -n $ecrivain ]] && kill "$ecrivain" 2>/dev/null; rm -rf "$tmp"' EXIT
printf '3\n1441\n0\n' >"$tmp/entree"
attendu() { printf '%s' "$1" | commeLeProgramme; }

faute() { echo "durees $mots: $*"; echec=1; }

hote=posix aide='durees --help'
[[ $windows -eq 1 ]] && hote=windows aide='durees /?'
echec=0 lignes=0
set -f  # "/?" is an argument, not a pattern
while IFS='|' read -r ou mots statut sortie erreur entree; do
    ou=${ou// /} statut=${statut// /} entree=${entree// /}
    mots=${mots# } mots=${mots%"${mots##*[! ]}"} erreur=${erreur# } erreur=${erreur%"${erreur##*[! ]}"}
    sortie=${sortie# } sortie=${sortie%"${sortie##*[! ]}"}
    [[ $ou == ou ]] && continue
    [[ $ou == tous || $ou == "$hote" ]] || continue
    lignes=$((lignes + 1))
    eval "arguments=($mots)"

    if [[ $sortie == \"*\" ]]; then
        sortie=${sortie#\"} sortie=${sortie%\"}
        attendu "$sortie"$'\n' >"$tmp/sortie-attendue"
    else
        attendu "${textes[$sortie]}" >"$tmp/sortie-attendue"
    fi
    if [[ -n $erreur ]]; then
        attendu "durees : $erreur (voir $aide)"$'\n' >"$tmp/erreur-attendue"
    else
        : >"$tmp/erreur-attendue"
    fi
    if [[ $entree == ouverte ]]; then
        # A writer that never closes the pipe: a program that read it would
        # wait until the time-out.
        [[ -p $tmp/tube ]] || mkfifo "$tmp/tube"
        sleep 3600 >"$tmp/tube" &
        ecrivain=$!
        (timeout 30 "${lanceur[@]}" "$programme" "${arguments[@]}" >"$tmp/sortie" 2>"$tmp/erreur"
            echo $? >"$tmp/statut") <"$tmp/tube"
        kill "$ecrivain"
        wait "$ecrivain" 2>/dev/null
        ecrivain=''
    else
        # What the program leaves of its input, read after it by cat.
        (timeout 30 "${lanceur[@]}" "$programme" "${arguments[@]}" >"$tmp/sortie" 2>"$tmp/erreur"
            echo $? >"$tmp/statut"
            cat >"$tmp/reste") <"$tmp/entree"
        cmp -s "$tmp/reste" "$tmp/entree" || faute "standard input was read"
    fi
    obtenu=$(<"$tmp/statut")

    [[ $obtenu == "$statut" ]] || faute "exit status $obtenu, expected $statut"
    cmp -s "$tmp/sortie" "$tmp/sortie-attendue" ||
        { faute "standard output is not $sortie:"; cat -A "$tmp/sortie"; }
    cmp -s "$tmp/erreur" "$tmp/erreur-attendue" ||
        { faute "standard error, expected then got:"; cat -A "$tmp/erreur-attendue" "$tmp/erreur"; }
    # Whatever a row expects, a refusal writes nothing on standard output and
    # one whole line on standard error.
    if [[ $obtenu == 2 ]]; then
        [[ ! -s $tmp/sortie ]] || faute "a refusal wrote on standard output"
        [[ $(wc -l <"$tmp/erreur") -eq 1 && $(tail -c 1 "$tmp/erreur" | od -An -c) == *'\n' ]] ||
            faute "a refusal did not write exactly one line on standard error"
    fi
done <<<"$table"
set +f

((lignes >= 50)) || { echo "only $lignes rows were run"; echec=1; }
exit $echec
