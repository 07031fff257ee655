#!/usr/bin/env bash
# The bash completion of durees: what Tab offers after what is typed.
#
#   completion.sh FICHIER
#
# FICHIER is the completion script. Each row: the words typed before the
# cursor, the word being typed (between quotes), then what is offered,
# sorted, or nothing.
set -u
source "$1"

echec=0
while IFS='|' read -r avant mot offert; do
    read -r -a mots <<<"$avant"
    [[ $mot =~ ^\ *\"(.*)\"\ *$ ]] || { echo "malformed row: $avant|$mot|$offert"; echec=1; continue; }
    mot=${BASH_REMATCH[1]} offert=${offert# }
    COMP_WORDS=("${mots[@]}" "$mot")
    COMP_CWORD=${#mots[@]}
    COMPREPLY=()
    _durees
    obtenu=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
    if [[ $obtenu != "$offert" ]]; then
        echo "\"${mots[*]} $mot\": offered \"$obtenu\", expected \"$offert\""
        echec=1
    fi
done <<'EOF_TABLE'
durees             | ""   | -- --help --nombres --version -h -n 1 2 3 4
durees             | "-"  | -- --help --nombres --version -h -n
durees             | "--" | -- --help --nombres --version
durees             | "--n" | --nombres
durees             | "3"  | 3
durees             | "5"  |
durees -n          | ""   | -- 1 2 3 4
durees --nombres   | ""   | -- 1 2 3 4
durees -n          | "-"  | --
durees --          | ""   | 1 2 3 4
durees --          | "-"  |
durees -n --       | ""   | 1 2 3 4
durees --nombres -- | "4" | 4
durees -- 3        | ""   | -
durees -n -- 2     | ""   | -
durees --nombres -- 1 | "" | -
durees -- -n       | ""   |
durees -- --       | ""   |
durees -- 3 -      | ""   |
durees 3 --        | ""   |
durees 1           | ""   | -
durees 4           | ""   | -
durees -n 2        | ""   | -
durees --nombres 3 | "-"  | -
durees 3           | "1"  |
durees 5           | ""   |
durees -n 5        | ""   |
durees 3 -         | ""   |
durees 2 1         | ""   |
durees --help      | ""   |
durees --version   | ""   |
durees -n -n       | ""   |
EOF_TABLE

# Registered for the command durees, by the function above.
[[ $(complete -p durees) == 'complete -F _durees durees' ]] || { echo "not registered: $(complete -p durees)"; echec=1; }
exit $echec
