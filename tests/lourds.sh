#!/usr/bin/env bash
# Hostile input in bulk, on the real program: each case must end by itself
# with the status expected (0, but for a word refused), and its peak memory
# stay within a small constant of a small session of the same form: a
# three-line dialogue, or a few bytes through `durees 3 -`.
#
#   lourds.sh PROGRAMME HASARD CAS
set -u
programme=$1 hasard=$2 cas=$3
source "$(dirname "$0")/outils.sh"
outils /usr/bin/time time
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

marge_kio=512
arguments=() statut_attendu=0
lancer() { # standard input to the program, its output to $1, its standard
    # error to $tmp/erreur, peak memory to $tmp/memoire, its exit status to
    # $tmp/statut (the writer of a pipe may die of SIGPIPE when the program
    # has read enough: that is not ours)
    /usr/bin/time -f %M -o "$tmp/memoire" timeout 240 "$programme" "${arguments[@]}" >"$1" 2>"$tmp/erreur"
    echo $? >"$tmp/statut"
}
case $cas in
mot-chiffres)
    arguments=(3 -)
    printf '7777777777' | lancer /dev/null ;;
*) printf '3\n1441\n0\n' | lancer /dev/null ;;
esac
base=$(tail -n 1 "$tmp/memoire")  # after "Command exited with non-zero status", if any

# Big inputs must give exactly what their small equivalents give (the
# transcripts pin those down).
petit() { printf '%b' "$1" | "$programme" >"$tmp/attendu"; }
case $cas in
aleatoire) # ends on the first 0 it reads as an answer
    "$hasard" $((256 << 20)) | lancer /dev/null ;;
aleatoire-sans-zero) # no 0 ever: the whole input is read, to its end
    "$hasard" $((256 << 20)) 0 | lancer "$tmp/sortie" ;;
chiffres) # one number of 512 Mi digits: out of range, so 0
    petit '1\n99999999999\n0\n'
    { echo 1; head -c $((512 << 20)) /dev/zero | tr '\0' 7; printf '\n0\n'; } | lancer "$tmp/sortie" ;;
lettres) # one line of 512 MiB of letters: an unreadable choice
    petit 'abc\n0\n'
    { head -c $((512 << 20)) /dev/zero | tr '\0' a; printf '\n0\n'; } | lancer "$tmp/sortie" ;;
mot-chiffres) # `durees 3 -`, one word of 256 Mi digits, read through to be
    # refused: only its first bytes are kept, for the quote
    statut_attendu=2
    head -c $((256 << 20)) /dev/zero | tr '\0' 7 | lancer "$tmp/sortie"
    printf 'durees : ligne 1 : nombre refusé pour MINUTES : "%s"…, attendu un entier de -2147483648 à 2147483647 (voir durees --help)\n' \
        "$(printf '7%.0s' {1..40})" >"$tmp/erreur-attendue"
    : >"$tmp/attendu" ;;
*) echo "unknown case $cas" >&2; exit 2 ;;
esac
statut=$(cat "$tmp/statut")

echec=0
if [[ $statut -ne $statut_attendu ]]; then
    echo "exit status $statut, expected $statut_attendu"; echec=1
fi
if [[ -f $tmp/erreur-attendue ]] && ! cmp -s "$tmp/erreur-attendue" "$tmp/erreur"; then
    echo "standard error, expected then got:"; cat "$tmp/erreur-attendue" "$tmp/erreur"; echec=1
fi
pic=$(tail -n 1 "$tmp/memoire")
echo "peak memory: $pic KiB (small session: $base KiB)"
if ((pic > base + marge_kio)); then
    echo "more than $marge_kio KiB above the small session"; echec=1
fi
if [[ -f $tmp/attendu ]] && ! cmp -s "$tmp/attendu" "$tmp/sortie"; then
    echo "output differs from the small equivalent:"
    diff <(tail -c 2000 "$tmp/attendu") <(tail -c 2000 "$tmp/sortie")
    echec=1
fi
if [[ $cas == aleatoire-sans-zero ]] && [[ $(tail -n 1 "$tmp/sortie") != "Voulez continuer ?(tapez 1 si oui, tapez 0 si non)" ]]; then
    echo "the dialogue did not end on its question"; echec=1
fi
exit $echec
