#!/usr/bin/env bash
# Reproducible builds: the committed HEAD, cloned twice at paths of different
# lengths and built one after the other, with different umasks, time zones,
# locales and source file dates, must give bit-identical programs and
# packages.
#
#   reproductible.sh [FOLDER]
#
# FOLDER (build/reproductible by default) is emptied, then holds both copies;
# they are kept there when something differs, for a closer look.
set -euo pipefail
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$source" rev-parse HEAD)
dossier=$(realpath -m "${1:-$source/build/reproductible}")
rm -rf "$dossier"
mkdir -p "$dossier"
# The date every copy takes is the commit's, as for anyone who rebuilds.
unset SOURCE_DATE_EPOCH

# What is compared, relative to a copy.
artefacts() {
    ls build/default/durees build/windows/durees.exe build/windows-x64/durees.exe \
        build/default/*.deb build/default/*.tar.gz build/windows/*.zip build/windows-x64/*.zip
}

construire() { # COPY [DATE]: clones HEAD there, dates its files DATE, builds
    local copie=$1 date=${2:-}  # the three presets and packages them
    git clone -q --no-checkout "$source" "$copie"
    git -C "$copie" checkout -q --detach "$commit"
    cd "$copie"
    [[ -z $date ]] || find . -path ./.git -prune -o -exec touch -h -d "$date" {} +
    for preset in default windows windows-x64; do
        {
            cmake --preset "$preset" -DDUREES_TESTS=OFF &&
                cmake --build --preset "$preset" -j 2 &&
                (cd "build/$preset" && cpack)
        } >"$copie.$preset.log" 2>&1 || { cat "$copie.$preset.log"; echo "$copie: $preset fails"; exit 1; }
    done
    artefacts | xargs sha256sum >"$copie.sha256"
}

debut=$(date +%s)
(umask 022; TZ=UTC LC_ALL=C construire "$dossier/a")
# A longer path, a stricter umask, another zone, older sources, a later start.
(umask 077; TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 construire "$dossier/copie-numero-deux" 2001-02-03)
echo "two builds in $(($(date +%s) - debut)) s"

# The verdict: each artefact that differs, named, with what differs in it.
join -j 2 -o 1.1,2.1,0 <(sort -k 2 "$dossier/a.sha256") <(sort -k 2 "$dossier/copie-numero-deux.sha256") >"$dossier/paires"
echec=0
while read -r h1 h2 nom; do
    [[ $h1 == "$h2" ]] && continue
    echo "DIFFERS: $nom"
    echec=1
done <"$dossier/paires"
[[ $(wc -l <"$dossier/paires") -eq 7 ]] || { echo "expected 7 artefacts in each copy:"; cat "$dossier"/*.sha256; echec=1; }
((echec)) || { cat "$dossier/a.sha256"; echo "all 7 artefacts are identical"; rm -rf "$dossier"; }
exit $echec
