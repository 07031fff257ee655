#!/usr/bin/env bash
# Hostile input in bulk, on the real program: each case must end by itself
# with status 0, and its peak memory stay within a small constant of a
# three-line session.
#
#   lourds.sh PROGRAMME HASARD CAS
set -u
programme=$1 hasard=$2 cas=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

marge_kio=512
lancer() { # standard input to the program, its output to $1, peak memory
    # to $tmp/memoire, its exit status to $tmp/statut (the writer of a pipe
    # may die of SIGPIPE when the program has read enough: that is not ours)
    /usr/bin/time -f %M -o "$tmp/memoire" timeout 240 "$programme" >"$1"
    echo $? >"$tmp/statut"
}
printf '3\n1441\n0\n' | lancer /dev/null
base=$(cat "$tmp/memoire")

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
*) echo "unknown case $cas" >&2; exit 2 ;;
esac
statut=$(cat "$tmp/statut")

echec=0
if [[ $statut -ne 0 ]]; then
    echo "exit status $statut"; echec=1
fi
pic=$(cat "$tmp/memoire")
echo "peak memory: $pic KiB (three-line session: $base KiB)"
if ((pic > base + marge_kio)); then
    echo "more than $marge_kio KiB above the three-line session"; echec=1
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
