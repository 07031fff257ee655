#!/usr/bin/env bash
# Reproducible builds: the committed HEAD, cloned twice at paths of different
# lengths and built one after the other, with different umasks, time zones,
# locales, source file dates and (when run as root) users, must give
# bit-identical programs and packages, the Windows installers included.
#
#   reproductible.sh [FOLDER]
#
# FOLDER (build/reproductible by default) is emptied, then holds both copies;
# they are kept there when something differs, for a closer look.
set -euo pipefail

# What is compared, relative to a copy: one file for each pattern.
motifs=(build/default/durees build/windows/durees.exe build/windows-x64/durees.exe
    build/default/*.deb build/default/*.tar.gz build/windows/*.zip build/windows-x64/*.zip
    build/windows/durees-*-win32.exe build/windows-x64/durees-*-win64.exe)
artefacts() {
    # shellcheck disable=SC2068 # the patterns are expanded here, in a copy
    ls ${motifs[@]}
}

# --construire COPY: builds the three presets in COPY and packages them,
# writing the artefacts' hashes to COPY/build/empreintes.
if [[ ${1:-} == --construire ]]; then
    cd "$2"
    for preset in default windows windows-x64; do
        mkdir -p build
        {
            cmake --preset "$preset" -DDUREES_TESTS=OFF &&
                cmake --build --preset "$preset" -j 2 &&
                (cd "build/$preset" && cpack)
        } >"build/$preset.log" 2>&1 || { cat "build/$preset.log"; echo "$2: $preset fails"; exit 1; }
    done
    artefacts | xargs sha256sum >build/empreintes
    exit 0
fi

source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$source" rev-parse HEAD)
dossier=$(realpath -m "${1:-$source/build/reproductible}")
rm -rf "$dossier"
mkdir -p "$dossier"
# The date every copy takes is the commit's, as for anyone who rebuilds.
unset SOURCE_DATE_EPOCH

copie() { # COPY [DATE]: a clone of HEAD, its files dated DATE
    git clone -q --no-checkout "$source" "$1"
    git -C "$1" checkout -q --detach "$commit"
    [[ -z ${2:-} ]] || find "$1" -path "$1/.git" -prune -o -exec touch -h -d "$2" {} +
}

a=$dossier/a b=$dossier/copie-numero-deux
debut=$(date +%s)
copie "$a"
(umask 022; TZ=UTC LC_ALL=C bash "$0" --construire "$a")
# A longer path, older sources, a stricter umask, another zone and locale,
# a later start and, where possible, another user.
copie "$b" 2001-02-03
utilisateur=()
if ((EUID == 0)) && id nobody >/dev/null 2>&1; then
    chown -R nobody: "$b"
    utilisateur=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$b")
fi
(umask 077; TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 "${utilisateur[@]}" bash "$0" --construire "$b")
echo "two builds in $(($(date +%s) - debut)) s${utilisateur:+, the second as nobody}"

# The verdict: each artefact that differs, named, with what differs in it.
join -j 2 -o 1.1,2.1,0 <(sort -k 2 "$a/build/empreintes") <(sort -k 2 "$b/build/empreintes") >"$dossier/paires"
liste() { # ARTEFACT: what can be told of it without diffoscope
    case $1 in
    *.deb) ar tv "$1"; dpkg-deb -c "$1" ;;
    *.tar.gz) tar -tv --full-time -zf "$1" ;;
    *.zip) zipinfo -v "$1" | grep -v '^Archive:' ;;
    *) objdump -p "$1" ;;
    esac
}
echec=0
while read -r h1 h2 nom <&3; do
    [[ $h1 == "$h2" ]] && continue
    echo "DIFFERS: $nom"
    if command -v diffoscope >/dev/null; then
        diffoscope --no-progress --text - "$a/$nom" "$b/$nom" | head -n 40 || true
    else
        diff <(liste "$a/$nom" 2>&1) <(liste "$b/$nom" 2>&1) | head -n 40 || true
        cmp "$a/$nom" "$b/$nom" || true
    fi
    echec=1
done 3<"$dossier/paires"
if [[ $(wc -l <"$dossier/paires") -ne ${#motifs[@]} ]]; then
    echo "expected the same ${#motifs[@]} artefacts in each copy:"
    cat "$a/build/empreintes" "$b/build/empreintes"
    echec=1
fi
if ((echec)); then
    echo "both copies are kept in $dossier"
else
    cat "$a/build/empreintes"
    echo "all ${#motifs[@]} artefacts are identical"
    rm -rf "$dossier"
fi
exit $echec
