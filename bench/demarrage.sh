#!/usr/bin/env bash
# What a start costs: each way that a script calls durees once, against a
# plain C program that writes the same bytes, one process a call.
#
#   bench/demarrage.sh BUILD [CALLS]    (BUILD: a build folder of the bench preset)
#
#   durees 3 1441                  against bench/ligne 3 1441
#   durees --version               against bench/ligne --version
#   durees, one conversion piped   against bench/reference, the same input
#   durees 1 -, one value piped    against bench/valeurs, the same input
#
# For each: the instructions of one call (callgrind: the same count whatever
# the machine's load), the wall time of CALLS calls from a shell loop, the
# two programs in turn, ten rounds each, paired (the machine is shared:
# only ratios measured in one run mean anything), system calls (strace -c),
# page faults and peak memory (/usr/bin/time). Reports the figures and the
# ratios; asserts none of them. Fails only when the two programs do not
# write the same bytes.
set -eu
build=$1
appels=${2:-300}
durees=$build/durees
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '3\n1441\n0\n' >"$tmp/dialogue"
printf '3661\n' >"$tmp/valeur"
: >"$tmp/rien"

# name|input|durees and its words|yardstick and its words
cas=(
    "durees 3 1441|rien|$durees 3 1441|$build/bench/ligne 3 1441"
    "durees --version|rien|$durees --version|$build/bench/ligne --version"
    "dialogue piped|dialogue|$durees|$build/bench/reference"
    "durees 1 -|valeur|$durees 1 -|$build/bench/valeurs"
)

# CALLS runs of a command (its words split on purpose), its input each time.
enSerie() {
    local entree=$1 i
    shift
    for ((i = 0; i < appels; i++)); do "$@" <"$tmp/$entree" >/dev/null; done
}

instructions() {
    local entree=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$tmp/$entree" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

appelsSysteme() {
    local entree=$1
    shift
    strace -f -c -o "$tmp/strace" "$@" <"$tmp/$entree" >/dev/null
    awk '$NF == "total" { print $(NF - 1) ~ /^[0-9]+$/ && $(NF - 2) ~ /^[0-9]+$/ ? $(NF - 2) : $(NF - 1) }' "$tmp/strace"
}

printf '%-18s %12s %12s %6s %9s %9s %6s %8s %8s %8s %8s\n' "" instr "C instr" ratio "us/call" "C us" ratio syscalls "C" faults "C"
for c in "${cas[@]}"; do
    IFS='|' read -r nom entree commande etalon <<<"$c"
    # The words of the commands are split on purpose.
    if ! cmp -s <($commande <"$tmp/$entree") <($etalon <"$tmp/$entree"); then
        echo "$nom: durees and its yardstick do not write the same bytes" >&2
        exit 1
    fi
    i=$(instructions "$entree" $commande)
    ic=$(instructions "$entree" $etalon)
    td=0 tc=0
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        debut=$EPOCHREALTIME
        enSerie "$entree" $commande
        milieu=$EPOCHREALTIME
        enSerie "$entree" $etalon
        fin=$EPOCHREALTIME
        td=$((td + ${milieu/./} - ${debut/./}))
        tc=$((tc + ${fin/./} - ${milieu/./}))
    done
    s=$(appelsSysteme "$entree" $commande)
    sc=$(appelsSysteme "$entree" $etalon)
    read -r f m < <({ /usr/bin/time -f '%R %M' $commande <"$tmp/$entree" >/dev/null; } 2>&1)
    read -r fc mc < <({ /usr/bin/time -f '%R %M' $etalon <"$tmp/$entree" >/dev/null; } 2>&1)
    awk -v n="$nom" -v i="$i" -v ic="$ic" -v td="$td" -v tc="$tc" -v a="$((appels * 10))" -v s="$s" -v sc="$sc" \
        -v f="$f" -v fc="$fc" -v m="$m" -v mc="$mc" 'BEGIN {
        printf "%-18s %12d %12d %6.2f %9.0f %9.0f %6.2f %8d %8d %8d %8d   peak %d KiB, C %d KiB\n",
            n, i, ic, i / ic, td / a, tc / a, td / tc, s, sc, f, fc, m, mc
    }'
done
printf 'stripped size of durees: %d bytes\n' "$(strip -o "$tmp/durees" "$durees" && stat -c %s "$tmp/durees")"
