#!/usr/bin/env bash
# The whole-process benchmark: a batch of cycles mixing the four conversions,
# piped into durees and into the plain C yardstick (bench/reference.c); then
# what a script pays, one process per conversion: CALLS calls in a row of
# `durees 3 1441`, and of `durees --version`, each a fork and exec, against
# the same calls of a plain C program that writes the result line from its
# arguments (bench/ligne.c); last VALUES numbers in one process,
# `durees 1 -`, against a plain C program that reads them with scanf and
# writes the same lines with printf (bench/valeurs.c), and against one that
# reads, formats and writes them with its own loops (bench/boucle.c).
#
#   bench/lot.sh BUILD [CYCLES [CALLS [VALUES]]]    (BUILD: a build folder of the bench preset)
#
# Reports cycles per second of each and their ratio, then the time per call
# and the ratios to the C program (measured in the same run: absolute times
# drift on a shared machine), system calls per output line and reads per KiB
# of piped input (strace), and peak memory; for the values, the middle one
# of eleven paired time ratios, the instructions of durees and of the plain
# C loop on a tenth of them (callgrind), reads and writes counted by strace
# -c, and peak memory for 10 values and for 10 times VALUES. Fails only when
# the programs do not write the same bytes.
set -eu
build=$1
cycles=${2:-100000}
appels=${3:-1000}
valeurs=${4:-1000000}
durees=$build/durees
reference=$build/bench/reference
ligne=$build/bench/ligne
valeursC=$build/bench/valeurs
boucleC=$build/bench/boucle
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

awk -v n="$cycles" 'BEGIN {
    for (i = 0; i < n; i++) {
        x = (i * 7919) % 100000000
        suite = i < n - 1 ? 1 : 0
        c = i % 4
        if (c == 0) printf "1 %d %d\n", x, suite
        else if (c == 1) printf "2 %d %d %d %d %d\n", x % 60, x % 1000, x % 24, x % 365, suite
        else if (c == 2) printf "3 %d %d\n", x, suite
        else printf "4 %d %d %d %d\n", x % 60, x % 24, x % 1000, suite
    }
}' >"$tmp/lot"

"$durees" <"$tmp/lot" >"$tmp/durees.txt"
"$reference" <"$tmp/lot" >"$tmp/reference.txt"
if ! cmp -s "$tmp/durees.txt" "$tmp/reference.txt"; then
    echo "durees and the yardstick do not write the same bytes" >&2
    exit 1
fi
lignes=$(wc -l <"$tmp/durees.txt")
kio=$(($(stat -c %s "$tmp/lot") / 1024))

# Best of five runs each, taken in turns.
meilleur_durees=999999999999 meilleur_reference=999999999999
for _ in 1 2 3 4 5; do
    for prog in durees reference; do
        debut=$EPOCHREALTIME
        "${!prog}" <"$tmp/lot" >/dev/null
        fin=$EPOCHREALTIME
        us=$(((${fin/./} - ${debut/./})))
        var=meilleur_$prog
        ((us < ${!var})) && printf -v "$var" '%d' "$us"
    done
done

for conversion in "1 3661" "2 1 1 1 1" "3 1441" "4 1 1 1" "3 -1441" "1 -90061"; do
    # The words of $conversion are the arguments: unquoted on purpose.
    if [[ $("$durees" $conversion) != "$("$ligne" $conversion)" ]]; then
        echo "durees $conversion and its yardstick do not write the same line" >&2
        exit 1
    fi
done

# CALLS processes in a row; best of three rounds, the three commands in turn.
enSerie() {
    local i
    for ((i = 0; i < appels; i++)); do "$@" >/dev/null; done
}
meilleur_appel=999999999999 meilleur_version=999999999999 meilleur_ligne=999999999999
for _ in 1 2 3; do
    for mesure in appel:"$durees 3 1441" version:"$durees --version" ligne:"$ligne 3 1441"; do
        debut=$EPOCHREALTIME
        enSerie ${mesure#*:}  # a command and its words, split on purpose
        fin=$EPOCHREALTIME
        us=$(((${fin/./} - ${debut/./})))
        var=meilleur_${mesure%%:*}
        ((us < ${!var})) && printf -v "$var" '%d' "$us"
    done
done

cat "$tmp/lot" | strace -o "$tmp/trace" -e trace=read,write "$durees" >/dev/null
ecritures=$(grep -c '^write(1,' "$tmp/trace")
lectures=$(grep -c '^read(0,' "$tmp/trace")
memoire_durees=$(/usr/bin/time -f %M "$durees" <"$tmp/lot" 2>&1 >/dev/null)
memoire_reference=$(/usr/bin/time -f %M "$reference" <"$tmp/lot" 2>&1 >/dev/null)

awk -v c="$cycles" -v td="$meilleur_durees" -v tr="$meilleur_reference" \
    -v l="$lignes" -v w="$ecritures" -v r="$lectures" -v k="$kio" \
    -v md="$memoire_durees" -v mr="$memoire_reference" 'BEGIN {
    printf "batch: %d cycles, %d KiB of input, %d output lines\n", c, k, l
    printf "durees:    %.0f cycles/s (best of 5: %.3f s)\n", c / (td / 1e6), td / 1e6
    printf "reference: %.0f cycles/s (best of 5: %.3f s)\n", c / (tr / 1e6), tr / 1e6
    printf "time ratio durees / reference: %.2f\n", td / tr
    printf "writes per output line: %.3f (%d writes)\n", w / l, w
    printf "reads per KiB of piped input: %.3f (%d reads)\n", r / k, r
    printf "peak memory: durees %d KiB, reference %d KiB\n", md, mr
}'
awk -v n="$appels" -v a="$meilleur_appel" -v v="$meilleur_version" -v l="$meilleur_ligne" 'BEGIN {
    printf "one process a call, %d calls (best of 3):\n", n
    printf "  durees 3 1441:    %.0f us a call\n", a / n
    printf "  durees --version: %.0f us a call\n", v / n
    printf "  ligne 3 1441:     %.0f us a call\n", l / n
    printf "time ratio durees 3 1441 / ligne: %.2f\n", a / l
    printf "time ratio durees --version / ligne: %.2f\n", v / l
}'

# Many values in one process: `durees 1 -` against scanf and printf, and
# against a plain C loop.
nombres() { # N: N numbers in range, both signs, one a line
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print (i * 7919) % 200000000 - 100000000 }'
}
nombres "$valeurs" >"$tmp/valeurs"
"$durees" 1 - <"$tmp/valeurs" >"$tmp/durees-valeurs.txt"
"$valeursC" <"$tmp/valeurs" >"$tmp/c-valeurs.txt"
"$boucleC" <"$tmp/valeurs" >"$tmp/boucle-valeurs.txt"
if ! cmp -s "$tmp/durees-valeurs.txt" "$tmp/c-valeurs.txt" || ! cmp -s "$tmp/durees-valeurs.txt" "$tmp/boucle-valeurs.txt"; then
    echo "durees 1 - and its yardsticks do not write the same bytes" >&2
    exit 1
fi
# Paired: each round runs the three, one after the other, and gives its two
# ratios; the middle one of eleven rounds is told. A run of this size takes
# a few hundredths of a second, where a burst of the machine's other work
# weighs on one round, not on the middle one.
tours=11
ratios_c=() ratios_boucle=() temps_durees=() temps_c=() temps_boucle=()
for ((tour = 0; tour < tours; tour++)); do
    for prog in durees valeursC boucleC; do
        arguments=()
        [[ $prog == durees ]] && arguments=(1 -)
        debut=$EPOCHREALTIME
        "${!prog}" "${arguments[@]}" <"$tmp/valeurs" >/dev/null
        fin=$EPOCHREALTIME
        us=$(((${fin/./} - ${debut/./})))
        case $prog in
        durees) td=$us ;;
        valeursC) tc=$us ;;
        *) tb=$us ;;
        esac
    done
    temps_durees+=("$td") temps_c+=("$tc") temps_boucle+=("$tb")
    ratios_c+=("$(awk -v a="$td" -v b="$tc" 'BEGIN { printf "%.4f", a / b }')")
    ratios_boucle+=("$(awk -v a="$td" -v b="$tb" 'BEGIN { printf "%.4f", a / b }')")
done
milieu() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
# System calls, the input piped and the output to a file, as a script does.
appels() { # PROGRAM ARGS...: "reads writes"
    cat "$tmp/valeurs" | strace -c -o "$tmp/compte" -e trace=read,write "$@" >"$tmp/sortie-strace"
    awk '$NF == "read" { r = $4 } $NF == "write" { w = $4 } END { print r + 0, w + 0 }' "$tmp/compte"
}
read -r lectures_durees ecritures_durees < <(appels "$durees" 1 -)
read -r lectures_c ecritures_c < <(appels "$valeursC")
# The instructions of both on a tenth of the values (callgrind): the same
# count whatever the machine's load, where the times above drift.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$tmp/dixieme" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
head -n $((valeurs / 10)) "$tmp/valeurs" >"$tmp/dixieme"
instructions_durees=$(instructions "$durees" 1 -)
instructions_boucle=$(instructions "$boucleC")
nombres 10 >"$tmp/dix"
memoire_dix=$(/usr/bin/time -f %M "$durees" 1 - <"$tmp/dix" 2>&1 >/dev/null)
nombres $((valeurs * 10)) >"$tmp/beaucoup"
memoire_beaucoup=$(/usr/bin/time -f %M "$durees" 1 - <"$tmp/beaucoup" 2>&1 >/dev/null)
memoire_c=$(/usr/bin/time -f %M "$valeursC" <"$tmp/beaucoup" 2>&1 >/dev/null)
rm "$tmp/beaucoup"

awk -v n="$valeurs" -v tours="$tours" -v td="$(milieu "${temps_durees[@]}")" -v tc="$(milieu "${temps_c[@]}")" \
    -v tb="$(milieu "${temps_boucle[@]}")" -v rdc="$(milieu "${ratios_c[@]}")" -v rdb="$(milieu "${ratios_boucle[@]}")" -v rd="$lectures_durees" -v wd="$ecritures_durees" \
    -v rc="$lectures_c" -v wc="$ecritures_c" -v m10="$memoire_dix" -v mb="$memoire_beaucoup" -v mc="$memoire_c" \
    -v k="$(($(stat -c %s "$tmp/valeurs") / 1024))" -v nb="$((valeurs * 10))" \
    -v id="$instructions_durees" -v ib="$instructions_boucle" -v nd="$((valeurs / 10))" 'BEGIN {
    printf "%d values in one process (%d KiB), %d paired rounds, the middle one:\n", n, k, tours
    printf "  durees 1 -: %.3f s a round\n", td / 1e6
    printf "  scanf and printf: %.3f s a round\n", tc / 1e6
    printf "  plain C loop: %.3f s a round\n", tb / 1e6
    printf "time ratio durees 1 - / scanf and printf: %.2f\n", rdc
    printf "time ratio durees 1 - / plain C loop: %.2f\n", rdb
    printf "instructions for %d values (callgrind): durees 1 - %d, plain C loop %d, ratio %.2f\n", nd, id, ib, id / ib
    printf "system calls, input piped, output to a file: durees %d reads, %d writes; scanf and printf %d reads, %d writes\n", rd, wd, rc, wc
    printf "peak memory of durees 1 -: %d KiB for 10 values, %d KiB for %d values (scanf and printf: %d KiB)\n", m10, mb, nb, mc
}'
