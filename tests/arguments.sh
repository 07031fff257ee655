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

Convertit des durées entre jours, heures, minutes et secondes. Sans
argument, le dialogue commence : choisir une conversion dans le menu,
taper des nombres entiers, lire le résultat, et recommencer tant que la
réponse n'est pas 0.

Options :
  -h, --help   afficher cette aide (sous Windows, /? aussi)
  --version    afficher la version et la licence

Le manuel : man durees. Le fichier README.md accompagne aussi le programme.
"
textes[aideWindows]="Utilisation : durees [/? | --help | --version]

Convertit des durées entre jours, heures, minutes et secondes. Sans
argument, le dialogue commence : choisir une conversion dans le menu,
taper des nombres entiers, lire le résultat, et recommencer tant que la
réponse n'est pas 0.

Options :
  /?, -h, --help   afficher cette aide
  --version        afficher la version et la licence

Le mode d'emploi : le fichier README.md, livré avec durees.exe.
"
textes[version]="durees $version
Copyright 2026 The durees developers. Logiciel libre sous licence MIT.
"
textes[vide]=''

# ou: the builds where the row holds (tous, posix, windows). The arguments
# are split as the shell splits words: '' is one empty argument.
# erreur: when not empty, standard error holds exactly one line,
# "durees : ERREUR (voir durees --help)"; otherwise it holds nothing.
table=$(cat <<'EOF'
ou      | arguments        | statut | sortie  | erreur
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
tous    | 3 1441 0         | 2      | vide    | argument inconnu : "3"
tous    | --help --help    | 2      | vide    | argument en trop : "--help"
tous    | --version foo    | 2      | vide    | argument en trop : "foo"
tous    | -h --version     | 2      | vide    | argument en trop : "--version"
EOF
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '3\n1441\n0\n' >"$tmp/entree"
attendu() { printf '%s' "$1" | commeLeProgramme; }

faute() { echo "durees $mots: $*"; echec=1; }

hote=posix
[[ $windows -eq 1 ]] && hote=windows
echec=0 lignes=0
set -f  # "/?" is an argument, not a pattern
while IFS='|' read -r ou mots statut sortie erreur; do
    ou=${ou// /} statut=${statut// /} sortie=${sortie// /}
    mots=${mots# } mots=${mots%"${mots##*[! ]}"} erreur=${erreur# } erreur=${erreur%"${erreur##*[! ]}"}
    [[ $ou == ou ]] && continue
    [[ $ou == tous || $ou == "$hote" ]] || continue
    lignes=$((lignes + 1))
    eval "arguments=($mots)"

    attendu "${textes[$sortie]}" >"$tmp/sortie-attendue"
    if [[ -n $erreur ]]; then
        attendu "durees : $erreur (voir durees --help)"$'\n' >"$tmp/erreur-attendue"
    else
        : >"$tmp/erreur-attendue"
    fi
    # What the program leaves of its input, read after it by cat.
    (timeout 30 "${lanceur[@]}" "$programme" "${arguments[@]}" >"$tmp/sortie" 2>"$tmp/erreur"
        echo $? >"$tmp/statut"
        cat >"$tmp/reste") <"$tmp/entree"
    obtenu=$(<"$tmp/statut")

    [[ $obtenu == "$statut" ]] || faute "exit status $obtenu, expected $statut"
    cmp -s "$tmp/sortie" "$tmp/sortie-attendue" ||
        { faute "standard output is not \"$sortie\":"; cat -A "$tmp/sortie"; }
    cmp -s "$tmp/erreur" "$tmp/erreur-attendue" ||
        { faute "standard error, expected then got:"; cat -A "$tmp/erreur-attendue" "$tmp/erreur"; }
    cmp -s "$tmp/reste" "$tmp/entree" || faute "standard input was read"
done <<<"$table"
set +f

((lignes >= 10)) || { echo "only $lignes rows were run"; echec=1; }
exit $echec
