#!/usr/bin/env bash
# The command line, one row per case: exit status, what standard output
# holds, what standard error holds.
#
#   arguments.sh --version V [--lanceur "CMD ..."] [--windows] PROGRAMME
#
# Unless a row gives its own, standard input is a file of answers, which
# must be left unread whatever the arguments: the dialogue never starts when
# there is one. A row that gives an input is for `durees CHOIX -`, which
# reads its numbers there, or for the dialogue, with no argument or only --. The table's rules are below it; a row that breaks
# them fails, and is named. The options are those of options.sh.
set -u

source "$(dirname "$0")/options.sh"
[[ $# -eq 1 && -n $version ]] ||
    { echo "usage: $0 --version V [--lanceur CMD] [--windows] PROGRAMME" >&2; exit 2; }
programme=$1

# sortie: one of these texts, exactly. The Windows help is the Linux one with
# its usage line, its help option and its last line changed.
declare -A textes
textes[aide]="Utilisation : durees [--help | --version]
              durees [-n] 1 SECONDES
              durees [-n] 2 SECONDES MINUTES HEURES JOURS
              durees [-n] 3 MINUTES
              durees [-n] 4 MINUTES HEURES JOURS
              durees [-n] CHOIX -

Convertit des durées entre jours, heures, minutes et secondes. Sans
argument, le dialogue commence : choisir une conversion dans le menu,
taper des nombres entiers, lire le résultat, et recommencer tant que la
réponse n'est pas 0.

Avec le choix du menu puis ses nombres, dans l'ordre où le dialogue les
demande, seule la ligne du résultat est écrite. Par exemple :
  durees 3 1441
  1441 minutes font 1 jours, 0 heures et 1 minutes.
Ici les totaux (choix 2 et 4) sont exacts : un total hors de -2147483648
à 2147483647 est refusé, quand le dialogue l'écrit modulo 2^32.

Avec - à la place des nombres, ils sont lus sur l'entrée standard, par
groupes de ceux que le choix attend, séparés par des blancs (espaces,
tabulations, fins de ligne) : une ligne de résultat par groupe, comme
  durees 1 - < secondes.txt

Avec -n avant le choix, seuls les nombres du résultat sont écrits,
séparés par une espace. Par exemple :
  durees -n 3 1441
  1 0 1

Options :
  -h, --help       afficher cette aide (sous Windows, /? aussi)
  --version        afficher la version et la licence
  -n, --nombres    les nombres du résultat seuls (avant le choix)
  --               la fin des options : ce qui suit n'en est pas une

Le manuel : man durees. Le fichier README.md accompagne aussi le programme.
"
aide=${textes[aide]}
versWindows() { # LINUX WINDOWS: one line of the Linux help, changed
    [[ $aide == *"$1"* ]] || { echo "the Linux help has no line \"$1\"" >&2; exit 2; }
    aide=${aide/"$1"/"$2"}
}
versWindows "Utilisation : durees [--help | --version]" "Utilisation : durees [/? | --help | --version]"
versWindows "  -h, --help       afficher cette aide (sous Windows, /? aussi)" "  /?, -h, --help   afficher cette aide"
versWindows "Le manuel : man durees. Le fichier README.md accompagne aussi le programme." \
    "Le mode d'emploi : le fichier LISEZMOI.txt, livré avec durees.exe."
textes[aideWindows]=$aide
textes[version]="durees $version
Copyright 2026 The durees developers. Logiciel libre sous licence MIT.
"
textes[vide]=''
# The dialogue from its banner to its menu, then the lines given.
dialogue() {
    printf '%s\n' "Bienvenue dans le convertisseur de durées. Bonne journée !" "" "Version $version" "" "" \
        "Si vous voulez transformer des secondes, tapez 1" \
        "Si vous voulez tranformer des heure, minutes,... en secondes, tapez 2" \
        "Si vous voulez tranformer des minutes,tapez 3" \
        "Si vous voulez tranformer des jours, heure, minutes, en minutes, tapez 4" "$@"
}
continuer="Voulez continuer ?(tapez 1 si oui, tapez 0 si non)"
textes[dialogueMinutes]=$(dialogue "Tapez le nombre de minutes que vous voulez transformer" \
    "1441 minutes font 1 jours, 0 heures et 1 minutes." "$continuer")$'\n'
textes[dialogueSecondesZero]=$(dialogue "Tapez le nombre de secondes que vous voulez transformer" \
    "0 secondes font 0 jours, 0 heures, 0 minutes et 0 secondes." "$continuer")$'\n'

# Each row has six fields, separated by "|" (which no field holds), or five
# when `entree` is empty. Blanks around a field are not part of it.
# ou: the builds where the row holds: tous, posix or windows.
# arguments: split as the shell splits words: '' is one empty argument,
#   $'\n' a line feed.
# statut: the exit status.
# sortie: a name of the texts above, or a text between double quotes, read
#   as printf %b reads it ("\n" between lines), then a line end; or
#   "pleine" (POSIX) for standard output on /dev/full, which takes nothing.
# erreur: when not empty, standard error holds exactly one line, "durees : "
#   then ERREUR, then with status 2 " (voir durees --help)", or
#   " (voir durees /?)" on Windows; when empty it holds nothing.
# entree: empty for the file of answers; "ouverte" for a pipe that stays
#   open and never ends; a text between double quotes, read as printf %b
#   reads it, for a file that holds it, or followed by "ouverte" for a pipe
#   that gives it, then stays open; "fermee" for standard input closed;
#   "dossier" for a directory; a text between double quotes followed by
#   "coupee" (POSIX) for a pipe that gives it, then fails (EAGAIN) instead of
#   ending: the program runs under DUREES_ENTREE_COUPEE (entree_coupee.cpp).
# Code page 850, which a Windows build writes to a pipe, has no "…": Wine
# writes "." in its place.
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
tous    | 2 0 0 0 24855    | 0      | "Cela fait 2147472000 secondes." |
tous    | 3 1441           | 0      | "1441 minutes font 1 jours, 0 heures et 1 minutes." |
tous    | 3 -1441          | 0      | "-1441 minutes font -1 jours, 0 heures et -1 minutes." |
tous    | 3 2147483647     | 0      | "2147483647 minutes font 1491308 jours, 2 heures et 7 minutes." |
tous    | 4 1 1 1          | 0      | "Cela fait 1501 minutes." |
tous    | 4 0 0 1491308    | 0      | "Cela fait 2147483520 minutes." |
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
tous    | 3 $'\x7f'         | 2      | vide    | nombre refusé pour MINUTES : "\x7f", attendu un entier de -2147483648 à 2147483647
tous    | 3 $'\xc2\x9b1;1HZ' | 2     | vide    | nombre refusé pour MINUTES : "\xc2\x9b1;1HZ", attendu un entier de -2147483648 à 2147483647
tous    | 3 $'\xc2\x80\xc2\x9f\xc2\xa0' | 2 | vide | nombre refusé pour MINUTES : "\xc2\x80\xc2\x9f ", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\x9b1;1HZ'    | 2      | vide    | nombre refusé pour MINUTES : "\x9b1;1HZ", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xe2\x82'     | 2      | vide    | nombre refusé pour MINUTES : "\xe2\x82", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xff' | 2 | vide | nombre refusé pour MINUTES : "\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80\xff", attendu un entier de -2147483648 à 2147483647
posix   | 3 €œ’𝄞            | 2      | vide    | nombre refusé pour MINUTES : "€œ’𝄞", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xe9\xe2\x82\xac' | 2  | vide    | nombre refusé pour MINUTES : "\xe9€", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xe2\x82A'     | 2      | vide    | nombre refusé pour MINUTES : "\xe2\x82A", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xe2\x82\xc3\xa9' | 2  | vide    | nombre refusé pour MINUTES : "\xe2\x82é", attendu un entier de -2147483648 à 2147483647
posix   | 3 $'\xf0\x9f\x41\x80\xf0\x9f\x98\x41' | 2 | vide | nombre refusé pour MINUTES : "\xf0\x9fA\x80\xf0\x9f\x98A", attendu un entier de -2147483648 à 2147483647
tous    | 1 $'\xef\xbb\xbf3661' | 2 | vide | nombre refusé pour SECONDES : "\xef\xbb\xbf3661", attendu un entier de -2147483648 à 2147483647
tous    | 1 $'1\xe2\x80\xae2' | 2 | vide | nombre refusé pour SECONDES : "1\xe2\x80\xae2", attendu un entier de -2147483648 à 2147483647
tous    | 1 $'\xe2\x80\x8b\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\xa8\xe2\x80\xa9\xf3\xa0\x80\xb1\xf3\xa0\x81\xbf' | 2 | vide | nombre refusé pour SECONDES : "\xe2\x80\x8b\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\xa8\xe2\x80\xa9\xf3\xa0\x80\xb1\xf3\xa0\x81\xbf", attendu un entier de -2147483648 à 2147483647
tous    | 1 $'\xc2\xad\xd8\x80\xd8\x9c\xe1\xa0\x8e\xe2\x81\xa6\xe2\x81\xaf\xef\xbf\xbb' | 2 | vide | nombre refusé pour SECONDES : "\xc2\xad\xd8\x80\xd8\x9c\xe1\xa0\x8e\xe2\x81\xa6\xe2\x81\xaf\xef\xbf\xbb", attendu un entier de -2147483648 à 2147483647
tous    | 1 '\x1b' | 2 | vide | nombre refusé pour SECONDES : "\\x1b", attendu un entier de -2147483648 à 2147483647
tous    | 1 '5", attendu un entier de 6 à 9' | 2 | vide | nombre refusé pour SECONDES : "5\", attendu un entier de 6 à 9", attendu un entier de -2147483648 à 2147483647
tous    | 1 aÿ | 2 | vide | nombre refusé pour SECONDES : "aÿ", attendu un entier de -2147483648 à 2147483647
tous    | 2 11647 0 0 24855   | 0     | "Cela fait 2147483647 secondes." |
tous    | 2 11648 0 0 24855   | 2     | vide    | total hors limites : 2147483648 secondes, attendu de -2147483648 à 2147483647 secondes
tous    | 2 -11648 0 0 -24855 | 0     | "Cela fait -2147483648 secondes." |
tous    | 2 -11649 0 0 -24855 | 2     | vide    | total hors limites : -2147483649 secondes, attendu de -2147483648 à 2147483647 secondes
tous    | 2 -86400 0 0 24856  | 0     | "Cela fait 2147472000 secondes." |
tous    | 2 0 0 0 24856       | 2     | vide    | total hors limites : 2147558400 secondes, attendu de -2147483648 à 2147483647 secondes
tous    | 2 2147483647 1 0 0  | 2     | vide    | total hors limites : 2147483707 secondes, attendu de -2147483648 à 2147483647 secondes
tous    | 2 2147483647 2147483647 2147483647 2147483647 | 2 | vide | total hors limites : 193404524732467 secondes, attendu de -2147483648 à 2147483647 secondes
tous    | 4 127 0 1491308     | 0     | "Cela fait 2147483647 minutes." |
tous    | 4 128 0 1491308     | 2     | vide    | total hors limites : 2147483648 minutes, attendu de -2147483648 à 2147483647 minutes
tous    | 4 -128 0 -1491308   | 0     | "Cela fait -2147483648 minutes." |
tous    | 4 -129 0 -1491308   | 2     | vide    | total hors limites : -2147483649 minutes, attendu de -2147483648 à 2147483647 minutes
tous    | 4 -1440 0 1491309   | 0     | "Cela fait 2147483520 minutes." |
tous    | 4 0 0 1491309       | 2     | vide    | total hors limites : 2147484960 minutes, attendu de -2147483648 à 2147483647 minutes
tous    | 4 0 0 2000000       | 2     | vide    | total hors limites : 2880000000 minutes, attendu de -2147483648 à 2147483647 minutes
tous    | -n 1 3661           | 0     | "0 1 1 1" |
tous    | --nombres 1 -90061  | 0     | "-1 -1 -1 -1" |
tous    | -n 2 1 1 1 1        | 0     | "90061" |
tous    | -n 3 1441           | 0     | "1 0 1" |
tous    | -n 3 -2147483648    | 0     | "-1491308 -2 -8" |
tous    | -n 4 1 1 1          | 0     | "1501" |
tous    | -n 4 -128 0 -1491308 | 0    | "-2147483648" |
tous    | -n 4 128 0 1491308  | 2     | vide    | total hors limites : 2147483648 minutes, attendu de -2147483648 à 2147483647 minutes
tous    | -n                  | 2     | vide    | un choix doit suivre "-n", attendu 1, 2, 3 ou 4
tous    | --nombres --help    | 2     | vide    | choix inconnu : "--help", attendu 1, 2, 3 ou 4
tous    | -n -n 1 5           | 2     | vide    | choix inconnu : "-n", attendu 1, 2, 3 ou 4
tous    | -n 5 1              | 2     | vide    | choix inconnu : "5", attendu 1, 2, 3 ou 4
tous    | -n 3 1 2            | 2     | vide    | le choix 3 attend 1 nombre, MINUTES, mais en a reçu 2
tous    | -n 3 x              | 2     | vide    | nombre refusé pour MINUTES : "x", attendu un entier de -2147483648 à 2147483647
tous    | 3 1441 -n           | 2     | vide    | le choix 3 attend 1 nombre, MINUTES, mais en a reçu 2
tous    | --version -n        | 2     | vide    | argument en trop : "-n"
tous    | -N 1 5              | 2     | vide    | argument inconnu : "-N"
posix   | --                  | 0     | dialogueMinutes | | "3\n1441\n0\n"
tous    | -- 1 3661           | 0     | "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes." |
tous    | -- -1441 0 1        | 2     | vide    | choix inconnu : "-1441", attendu 1, 2, 3 ou 4
tous    | -n -- 3 1441        | 0     | "1 0 1" |
tous    | --nombres -- 3 -    | 0     | "0 0 5" | | "5\n"
tous    | -- -n 3 1441        | 2     | vide    | choix inconnu : "-n", attendu 1, 2, 3 ou 4
tous    | -- --help           | 2     | vide    | choix inconnu : "--help", attendu 1, 2, 3 ou 4
tous    | -- --version        | 2     | vide    | choix inconnu : "--version", attendu 1, 2, 3 ou 4
windows | -- /?               | 2     | vide    | choix inconnu : "/?", attendu 1, 2, 3 ou 4
tous    | -- --               | 2     | vide    | choix inconnu : "--", attendu 1, 2, 3 ou 4
tous    | -- -                | 2     | vide    | choix inconnu : "-", attendu 1, 2, 3 ou 4
tous    | -n --               | 2     | vide    | un choix doit suivre "-n", attendu 1, 2, 3 ou 4
tous    | -- -n               | 2     | vide    | choix inconnu : "-n", attendu 1, 2, 3 ou 4
tous    | 3 -- 1441           | 2     | vide    | le choix 3 attend 1 nombre, MINUTES, mais en a reçu 2
tous    | 3 --                | 2     | vide    | nombre refusé pour MINUTES : "--", attendu un entier de -2147483648 à 2147483647
tous    | --help --           | 2     | vide    | argument en trop : "--"
tous    | --version --        | 2     | vide    | argument en trop : "--"
tous    | 1 - 5               | 2     | vide    | le choix 1 attend 1 nombre, SECONDES, mais en a reçu 2
tous    | 2 1 - 3 4           | 2     | vide    | nombre refusé pour MINUTES : "-", attendu un entier de -2147483648 à 2147483647
tous    | 5 -                 | 2     | vide    | choix inconnu : "5", attendu 1, 2, 3 ou 4
tous    | 1 -                 | 0     | "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes.\n-90061 secondes font -1 jours, -1 heures, -1 minutes et -1 secondes." | | "3661\n-90061\n"
tous    | 2 -                 | 0     | "Cela fait 90061 secondes.\nCela fait -30 secondes." | | "1 1 1 1\n30 -1 0 0\n"
tous    | 3 -                 | 0     | "1441 minutes font 1 jours, 0 heures et 1 minutes." | | "1441"
tous    | 4 -                 | 0     | "Cela fait 1501 minutes.\nCela fait 4441 minutes." | | "1 1\n1\n1 2 3"
tous    | -n 1 -              | 0     | "0 1 1 1\n1 1 1 1" | | "3661 90061\n"
tous    | --nombres 2 -       | 0     | "90061" | | "1 1 1 1"
tous    | -n 3 -              | 0     | "0 0 1\n0 0 2\n0 0 3\n0 0 4\n0 0 5\n0 0 6\n0 0 7" | | " \t1\t2\v3\f4\r5\r\n6\n\n 7 \r\n"
tous    | -n 4 -              | 0     | "2147483647\n-2147483648" | | "127 0 1491308 -128 0 -1491308"
tous    | 1 -                 | 0     | vide    | | "\c"
tous    | 1 -                 | 0     | vide    | | " \t\n\v\f\r\n\n"
tous    | 3 -                 | 0     | "2147483647 minutes font 1491308 jours, 2 heures et 7 minutes." | | "+0002147483647\n"
tous    | 3 -                 | 2     | "0 minutes font 0 jours, 0 heures et 0 minutes." | ligne 3 : nombre refusé pour MINUTES : "x", attendu un entier de -2147483648 à 2147483647 | "0\n\nx\n1\n"
tous    | 3 -                 | 2     | "0 minutes font 0 jours, 0 heures et 0 minutes." | ligne 2 : nombre refusé pour MINUTES : "12abc", attendu un entier de -2147483648 à 2147483647 | "0\r\n12abc 5\r\n"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "2147483648", attendu un entier de -2147483648 à 2147483647 | "2147483648"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "-2147483649", attendu un entier de -2147483648 à 2147483647 | "-2147483649"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "+", attendu un entier de -2147483648 à 2147483647 | "+ 5"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "-", attendu un entier de -2147483648 à 2147483647 | "-\n"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "12.5", attendu un entier de -2147483648 à 2147483647 | "12.5"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1,000", attendu un entier de -2147483648 à 2147483647 | "1,000"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "0x10", attendu un entier de -2147483648 à 2147483647 | "0x10"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1\x1b[2J", attendu un entier de -2147483648 à 2147483647 | "1\x1b[2J"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1\x00", attendu un entier de -2147483648 à 2147483647 | "1\x00 2"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"…, attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1000000000000000000000000000000000000000"…, attendu un entier de -2147483648 à 2147483647 | "10000000000000000000000000000000000000000000000000000000000000"
windows | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1000000000000000000000000000000000000000"., attendu un entier de -2147483648 à 2147483647 | "10000000000000000000000000000000000000000000000000000000000000"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"…, attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa€"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa€"…, attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa€a"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "\x9b1;1H", attendu un entier de -2147483648 à 2147483647 | "\x9b1;1H"
tous    | 1 -                 | 2     | vide    | ligne 1 : nombre refusé pour SECONDES : "\xef\xbb\xbf3661", attendu un entier de -2147483648 à 2147483647 | "\xef\xbb\xbf3661\r\n"
tous    | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "1\\x1b\"2", attendu un entier de -2147483648 à 2147483647 | "1\\x1b"2\n"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xe2\x80\x8b"…, attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xe2\x80\x8bb"
windows | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xe2\x80\x8b"., attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xe2\x80\x8bb"
posix   | 3 -                 | 2     | vide    | ligne 1 : nombre refusé pour MINUTES : "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\"…, attendu un entier de -2147483648 à 2147483647 | "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\\\"
tous    | 3 -                 | 2     | "0 minutes font 0 jours, 0 heures et 0 minutes." | ligne 1 : nombre refusé pour MINUTES : "x", attendu un entier de -2147483648 à 2147483647 | "0 x\n" ouverte
tous    | 2 -                 | 2     | "Cela fait 90061 secondes." | ligne 3 : l'entrée finit avant HEURES JOURS ; le choix 2 attend SECONDES MINUTES HEURES JOURS | "1 1 1 1\n5\n6\n\n"
tous    | 4 -                 | 2     | vide    | ligne 1 : l'entrée finit avant JOURS ; le choix 4 attend MINUTES HEURES JOURS | "1 2"
tous    | 2 -                 | 2     | "Cela fait 2147483647 secondes." | ligne 2 : total hors limites : 2147483648 secondes, attendu de -2147483648 à 2147483647 secondes | "11647 0 0 24855\n11648 0 0 24855\n1 1 1 1\n"
tous    | 4 -                 | 2     | "Cela fait -2147483648 minutes." | ligne 3 : total hors limites : -2147483649 minutes, attendu de -2147483648 à 2147483647 minutes | "-128 0 -1491308\n-129 0\n-1491308\n"
tous    | -n 2 -              | 2     | vide    | ligne 1 : total hors limites : 2147558400 secondes, attendu de -2147483648 à 2147483647 secondes | "0 0 0 24856"
windows | -n 3 -              | 0     | "0 0 5" | | "5\r\n\x1a6\r\n"
posix   | -n 3 -              | 2     | "0 0 5" | ligne 2 : nombre refusé pour MINUTES : "\x1a6", attendu un entier de -2147483648 à 2147483647 | "5\r\n\x1a6\r\n"
posix   | 1 -                 | 1     | vide    | impossible de lire l'entrée standard : c'est un dossier | dossier
posix   | 1 -                 | 1     | vide    | impossible de lire l'entrée standard : elle est fermée | fermee
windows | 1 -                 | 1     | vide    | impossible de lire l'entrée standard : le système la refuse | dossier
windows | 1 -                 | 1     | vide    | impossible de lire l'entrée standard : le système la refuse | fermee
posix   | 1 -                 | 1     | pleine  | impossible d'écrire sur la sortie standard : plus de place sur le support | "5\n"
posix   | -n 3 -              | 1     | pleine  | impossible d'écrire sur la sortie standard : plus de place sur le support | "5\n" ouverte
posix   | 1 -                 | 1     | "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes." | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "3661 12" coupee
posix   | 1 -                 | 1     | "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes.\n12 secondes font 0 jours, 0 heures, 0 minutes et 12 secondes." | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "3661 12 " coupee
posix   | -n 2 -              | 1     | "90061" | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "1 1 1 1\n30 -1 0 0" coupee
posix   | -n 3 -              | 1     | "0 0 1" | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "1\n12ab" coupee
posix   |                     | 1     | dialogueSecondesZero | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "1\n36" coupee
posix   | --                  | 1     | dialogueSecondesZero | impossible de lire l'entrée standard : elle ne peut pas attendre (mode non bloquant) | "1\n-2147483648" coupee
EOF
)

tmp=$(mktemp -d)
ecrivain=''
trap '[[ -n $ecrivain ]] && kill "$ecrivain" 2>/dev/null; rm -rf "$tmp"' EXIT
printf '3\n1441\n0\n' >"$tmp/entree"
mkdir "$tmp/dossier"
attendu() { printf '%s' "$1" | commeLeProgramme; }

faute() { echo "durees $mots: $*"; echec=1; }
# A row that breaks the table's rules: named by its line, then the script
# goes on with the next row.
malformee() { echo "row $numero of the table is malformed ($*): $ligne"; echec=1; }
rogner() { # NAME...: each variable without its blanks around
    local -n v
    for v; do v=${v#"${v%%[! ]*}"} v=${v%"${v##*[! ]}"}; done
}

hote=posix aide='durees --help'
[[ $windows -eq 1 ]] && hote=windows aide='durees /?'
echec=0 numero=0
set -f  # "/?" is an argument, not a pattern
while IFS= read -r ligne; do
    numero=$((numero + 1))
    ((numero == 1)) && continue  # the column names
    separateurs=${ligne//[^|]/}
    if [[ ${#separateurs} -ne 4 && ${#separateurs} -ne 5 ]]; then
        malformee "$((${#separateurs} + 1)) fields"; continue
    fi
    IFS='|' read -r ou mots statut sortie erreur entree <<<"$ligne"
    entree=${entree-}
    rogner ou mots statut sortie erreur entree
    if [[ ${#separateurs} -eq 5 && -z $entree ]]; then
        malformee "a sixth field, empty"; continue
    fi
    [[ $ou == @(tous|posix|windows) ]] || { malformee "ou is \"$ou\""; continue; }
    [[ $statut == +([0-9]) ]] || { malformee "statut is \"$statut\""; continue; }
    if [[ $sortie != \"*\" && $sortie != pleine && ! ( -n $sortie && -v textes[$sortie] ) ]]; then
        malformee "sortie is neither a text's name nor quoted"; continue
    fi
    donnees=''
    mode=$entree
    if [[ $entree =~ ^\"(.*)\"(\ +(ouverte|coupee))?$ ]]; then
        donnees=${BASH_REMATCH[1]} mode=fichier
        [[ -n ${BASH_REMATCH[2]} ]] && mode=${BASH_REMATCH[3]}
    elif [[ $entree != @(|ouverte|fermee|dossier) ]]; then
        malformee "entree is \"$entree\""; continue
    fi
    [[ $ou == tous || $ou == "$hote" ]] || continue

    vers=$tmp/sortie
    if [[ $sortie == pleine ]]; then
        vers=/dev/full
        : >"$tmp/sortie-attendue"
        : >"$tmp/sortie"
    elif [[ $sortie == \"*\" ]]; then
        sortie=${sortie#\"} sortie=${sortie%\"}
        printf '%b\n' "$sortie" | commeLeProgramme >"$tmp/sortie-attendue"
    else
        attendu "${textes[$sortie]}" >"$tmp/sortie-attendue"
    fi
    if [[ -n $erreur ]]; then
        suite=''
        [[ $statut == 2 ]] && suite=" (voir $aide)"
        attendu "durees : $erreur$suite"$'\n' >"$tmp/erreur-attendue"
    else
        : >"$tmp/erreur-attendue"
    fi
    eval "arguments=($mots)"

    devant=()
    if [[ $mode == coupee ]]; then
        devant=("${DUREES_ENTREE_COUPEE-}")
        [[ -x ${devant[0]} ]] || { faute "DUREES_ENTREE_COUPEE names no program"; continue; }
    fi
    lancer() { timeout 30 "${devant[@]}" "${lanceur[@]}" "$programme" "${arguments[@]}" >"$vers" 2>"$tmp/erreur"; }
    # The run, with its input as the row gives it; made once more only as
    # relancerSousWine says.
    executer() {
        case $mode in
        ouverte)
            # A writer that never closes the pipe: a program that read past what
            # it needs would wait until the time-out.
            [[ -p $tmp/tube ]] || mkfifo "$tmp/tube"
            { printf '%b' "$donnees"; exec sleep 3600; } >"$tmp/tube" &
            ecrivain=$!
            (lancer; echo $? >"$tmp/statut") <"$tmp/tube"
            kill "$ecrivain"
            wait "$ecrivain" 2>/dev/null
            ecrivain=''
            ;;
        fichier | coupee)
            printf '%b' "$donnees" >"$tmp/donnees"
            (lancer; echo $? >"$tmp/statut") <"$tmp/donnees"
            ;;
        fermee) (lancer; echo $? >"$tmp/statut") <&- ;;
        dossier) (lancer; echo $? >"$tmp/statut") <"$tmp/dossier" ;;
        *)
            # What the program leaves of its input, read after it by cat.
            (lancer; echo $? >"$tmp/statut"; cat >"$tmp/reste") <"$tmp/entree"
            cmp -s "$tmp/reste" "$tmp/entree" || faute "standard input was read"
            ;;
        esac
        obtenu=$(<"$tmp/statut")
    }
    executer
    relancerSousWine "$statut" "$tmp/erreur-attendue" "$obtenu" "$tmp/erreur" && executer

    [[ $obtenu == "$statut" ]] || faute "exit status $obtenu, expected $statut"
    cmp -s "$tmp/sortie" "$tmp/sortie-attendue" ||
        { faute "standard output, expected then got:"; cat -A "$tmp/sortie-attendue" "$tmp/sortie"; }
    cmp -s "$tmp/erreur" "$tmp/erreur-attendue" ||
        { faute "standard error, expected then got:"; cat -A "$tmp/erreur-attendue" "$tmp/erreur"; }
    # Whatever a row expects, a refusal writes one whole line on standard
    # error, and a refused argument nothing on standard output.
    if [[ $obtenu == 2 ]]; then
        [[ -n $entree || ! -s $tmp/sortie ]] || faute "a refusal wrote on standard output"
        [[ $(wc -l <"$tmp/erreur") -eq 1 && $(tail -c 1 "$tmp/erreur" | od -An -c) == *'\n' ]] ||
            faute "a refusal did not write exactly one line on standard error"
    fi
done <<<"$table"
set +f

exit $echec
