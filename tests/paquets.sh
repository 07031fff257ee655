#!/usr/bin/env bash
# Installation, manual pages and packages, checked from the outside.
#
#   paquets.sh CAS SOURCE BUILD [LANCEUR]
#
# CAS: installation (cmake --install, stripped or not, bash-completion
# finding the completion, then the uninstall),
# manuels (the pages render without a warning, in the C locale too),
# debian (the Debian package, lintian, the program's hardening) and archive
# (the .tar.gz), zip (a Windows build's .zip; its installer has a test of
# its own, installateur.sh). LANCEUR runs the build's program here: Wine
# for a Windows build, qemu for a Linux one of another architecture
# (armhf).
# Each package carries the licence: LICENSE (where DUREES_INSTALL_LICENCEDIR
# says), in a Windows package LICENSE.txt with CR LF, or in the Debian
# package the copyright file, in Debian's machine-readable format.
# The tools that each case needs are checked first (tests/outils.sh).
set -u
cas=$1 source=$2 build=$3 lanceur=${4:-}
source "$source/tests/outils.sh"
case $cas in
installation) outils readelf binutils /usr/share/bash-completion/bash_completion bash-completion ;;
manuels) outils groff groff-base man man-db ;;
debian) outils dpkg-deb dpkg dpkg-shlibdeps dpkg-dev dpkg-architecture dpkg-dev dpkg-parsechangelog dpkg-dev \
    lintian lintian readelf binutils groff groff-base man man-db ;;
zip) outils zip zip iconv libc-bin ;;
esac
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echec=0
faute() { echo "$*"; echec=1; }
present() { # LISTING PATH...: each path is a line of the listing
    local liste=$1; shift
    for chemin in "$@"; do
        grep -qxF "$chemin" "$liste" || faute "missing: $chemin"
    done
}
# A short session of PROGRAMME against its transcript; the other arguments
# go to transcript.sh.
seance() {
    local programme=$1
    shift
    bash "$source/tests/transcript.sh" --version "$version" ${lanceur:+--lanceur "$lanceur"} "$@" \
        "$source/tests/transcripts/commun/dialogue.txt" minutes-puis-fin \
        "$programme" || faute "$programme does not give the transcript"
}
# The pages: rendered with every warning on, and none may come, in a UTF-8
# locale and in the C locale, whose terminal has only ASCII.
sans_avertissement() {
    for page in "$@"; do
        groff -k -ww -z -man <(zcat -f "$page") 2>"$tmp/groff" || faute "groff fails on $page"
        for locale in C.UTF-8 C; do
            LC_ALL=$locale man --warnings -l "$page" 2>>"$tmp/groff" >/dev/null || faute "man fails on $page ($locale)"
        done
        if [[ -s $tmp/groff ]]; then
            faute "warnings in $page:"
            cat "$tmp/groff"
        fi
    done
}
# libedit, which the program loads with dlopen, named in its ELF note
# (.note.dlopen) with the soname that the build found, as recommended.
note_dlopen() { # PROGRAMME
    local soname texte
    soname=$(sed -n 's/^DUREES_LIBEDIT:INTERNAL=//p' "$build/CMakeCache.txt")
    readelf -nW "$1" | grep -qE '^ +FDO +0x[0-9a-f]+.*0x407c0c0a' || faute "$1: no FDO note of type 0x407c0c0a"
    texte=$(readelf -p .note.dlopen "$1" 2>&1 | sed -n 's/^ *\[ *[0-9a-f]*\]  \(\[.*\]\)$/\1/p')
    [[ $texte == '[{"soname":["'"$soname"'"],"feature":"'*'","description":"'*'","priority":"recommended"}]' ]] ||
        faute "$1: .note.dlopen reads \"$texte\", not $soname recommended"
}
paquet() { # GENERATOR: makes the package in $tmp, prints its path
    cpack -G "$1" -B "$tmp/paquets" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
        { cat "$tmp/cpack.log" >&2; return 1; }
    ls "$tmp"/paquets/*."${2:-${1,,}}"
}
# The version the program writes, as every package and page must carry it.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
# The licence's folder, relative to the prefix.
licences=$(sed -n 's/^DUREES_INSTALL_LICENCEDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

case $cas in
installation)
    # The prefix already holds an empty folder and a folder with someone
    # else's file, and someone else's file lands in a folder that the
    # installation made: the uninstall takes away all the rest. It reads a
    # record of its own, not the build folder's.
    export DUREES_INSTALLATION=$tmp/installation.txt
    mkdir -p "$tmp/p/bin" "$tmp/p/share/man/man1"
    echo autre >"$tmp/p/share/man/man1/autre.1"
    (cd "$tmp/p" && find . && printf '%s\n' ./share/man/fr ./share/man/fr/man1 ./share/man/fr/man1/autre.1) |
        sort >"$tmp/attendu"
    cmake --install "$build" --prefix "$tmp/p" >/dev/null || faute "cmake --install fails"
    echo autre >"$tmp/p/share/man/fr/man1/autre.1"
    (cd "$tmp/p" && find . -type f | sort) >"$tmp/liste"
    present "$tmp/liste" ./bin/durees ./share/doc/durees/README.md "./$licences/LICENSE" \
        ./share/man/man1/durees.1 ./share/man/fr/man1/durees.1 ./share/bash-completion/completions/durees
    seance "$tmp/p/bin/durees"
    # bash-completion finds it by the command's name, with the prefix's data
    # folder in XDG_DATA_DIRS, as a shell of a session started there would.
    chargeur=/usr/share/bash-completion/bash_completion
    trouvee=$(HOME=$tmp XDG_DATA_DIRS=$tmp/p/share bash -c \
        "source $chargeur && __load_completion durees && complete -p durees" 2>&1)
    [[ $trouvee == 'complete -F _durees durees' ]] || faute "bash-completion does not find it: $trouvee"
    # Installed again over the first, stripped this time: still undone whole.
    cmake --install "$build" --prefix "$tmp/p" --strip >/dev/null || faute "cmake --install --strip fails"
    readelf -S "$tmp/p/bin/durees" | grep -E '\.(debug_|symtab)' && faute "stripped, yet the program keeps the sections above"
    note_dlopen "$tmp/p/bin/durees"
    seance "$tmp/p/bin/durees"
    (cd "$build" && cmake -P "$source/cmake/desinstaller.cmake") >/dev/null || faute "the uninstall fails"
    (cd "$tmp/p" && find . | sort) >"$tmp/apres"
    diff "$tmp/attendu" "$tmp/apres" || faute "after the uninstall, the prefix holds other things (above)"
    [[ -e $DUREES_INSTALLATION ]] && faute "the uninstall keeps its record"
    ;;
manuels)
    sans_avertissement "$build/man/en/durees.1" "$build/man/fr/durees.1"
    programme=$($lanceur "$build/durees" </dev/null | sed -n 3p)
    [[ $programme == "Version $version" ]] || faute "the program says \"$programme\", the project $version"
    for page in "$build/man/en/durees.1" "$build/man/fr/durees.1"; do
        grep -q "^\.TH DUREES 1 .* \"durees $version\"" "$page" || faute "$page does not carry version $version"
    done
    ;;
debian)
    deb=$(paquet DEB deb) || exit 1
    dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$tmp/liste"
    present "$tmp/liste" ./usr/bin/durees ./usr/share/doc/durees/README.md \
        ./usr/share/doc/durees/copyright ./usr/share/doc/durees/changelog.gz \
        ./usr/share/man/man1/durees.1.gz ./usr/share/man/fr/man1/durees.1.gz \
        ./usr/share/bash-completion/completions/durees
    grep -q '/LICENSE$' "$tmp/liste" && faute "LICENSE besides the copyright file"
    [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || faute "package version $(dpkg-deb -f "$deb" Version)"
    # For the architecture that the build's compiler makes programs for:
    # this machine's, or another in a cross build.
    compilateur=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
    architecture=$(dpkg-architecture -t"$("$compilateur" -dumpmachine)" -qDEB_HOST_ARCH 2>/dev/null)
    [[ $(basename "$deb") == "durees_${version}_$architecture.deb" ]] || faute "package file $(basename "$deb")"
    [[ $(dpkg-deb -f "$deb" Architecture) == "$architecture" ]] || faute "package architecture $(dpkg-deb -f "$deb" Architecture)"
    # libc6 computed by dpkg-shlibdeps from what the binary links (in a
    # cross build, found among the cross compiler's libraries, it is named
    # with its architecture); libedit2, which the program loads only to edit
    # at a terminal and can do without, recommended by the build.
    libc=libc6
    [[ $architecture == "$(dpkg --print-architecture)" ]] || libc=libc6:$architecture
    depends=$(dpkg-deb -f "$deb" Depends) recommends=$(dpkg-deb -f "$deb" Recommends)
    [[ $depends == *"$libc (>="* && $depends != *libedit* ]] || faute "Depends: $depends"
    [[ $recommends == 'libedit2 (>='* ]] || faute "Recommends: $recommends"
    lintian -I --fail-on error "$deb" >"$tmp/lintian" 2>&1 || faute "lintian reports errors"
    grep -v 'running with root privileges' "$tmp/lintian"
    # Hardened as Debian's own programs: no hardening tag, even as
    # information, unless overridden in the package with its reason.
    grep -q ' hardening-' "$tmp/lintian" && faute "lintian finds the program less hardened than Debian's"
    dpkg -x "$deb" "$tmp/racine"
    note_dlopen "$tmp/racine/usr/bin/durees"
    # The override's reason names each function that lintian counts as
    # unchecked (its data file) and the program imports.
    verifiables=/usr/share/lintian/data/binaries/hardened-functions
    [[ -f $verifiables ]] || faute "lintian's list of checked functions is not $verifiables"
    raison=$(grep '^#' "$tmp/racine/usr/share/lintian/overrides/durees")
    for fonction in $(readelf --dyn-syms -W "$tmp/racine/usr/bin/durees" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' |
        sort -u | comm -12 - <(grep -v '^#' "$verifiables" | sort -u)); do
        grep -qw "$fonction" <<<"$raison" || faute "the lintian override's reason does not name $fonction"
    done
    # The changelog is NEWS's: the same versions, newest first and this one
    # on top, each with the same lines.
    zcat "$tmp/racine/usr/share/doc/durees/changelog.gz" >"$tmp/changelog"
    [[ $(dpkg-parsechangelog -l "$tmp/changelog" -S Version) == "$version" ]] ||
        faute "the changelog's version is not $version"
    [[ $(sed -n 's/^\([0-9][0-9.]*\) (.*)$/\1/p' "$source/NEWS" | head -n 1) == "$version" ]] ||
        faute "NEWS does not begin with version $version"
    cmp -s <(sed -n 's/^\([0-9][0-9.]*\) (.*)$/\1/p; /^  /p' "$source/NEWS") \
        <(sed -n 's/^durees (\(.*\)) unstable; .*/\1/p; /^  /p' "$tmp/changelog") ||
        faute "the changelog is not NEWS's"
    # Each override says why, in a comment just before it.
    surcharges=$tmp/racine/usr/share/lintian/overrides/durees
    if [[ -f $surcharges ]]; then
        awk '!/^#/ && NF && precedente !~ /^#/ { print "override without its reason: " $0; echec = 1 }
             { precedente = $0 } END { exit echec }' "$surcharges" || faute "lintian overrides without a reason"
    fi
    # The stack protector, and relocations bound at start then read-only
    # (full RELRO); PIE and a stack that cannot run code, as before.
    programme=$tmp/racine/usr/bin/durees
    readelf -dW "$programme" >"$tmp/dynamique"
    readelf -lW "$programme" >"$tmp/segments"
    grep -qE '\(FLAGS\) +.*BIND_NOW|Flags: .*NOW' "$tmp/dynamique" || faute "$programme: no BIND_NOW"
    grep -qE 'Flags: .*PIE' "$tmp/dynamique" || faute "$programme: not PIE"
    grep -q GNU_RELRO "$tmp/segments" || faute "$programme: no RELRO segment"
    grep -qE 'GNU_STACK .* RW +0x' "$tmp/segments" || faute "$programme: its stack can run code"
    readelf --dyn-syms -W "$programme" | grep -q ' __stack_chk_fail' || faute "$programme: no stack protector"
    copyright=$tmp/racine/usr/share/doc/durees/copyright
    grep -qx 'License: Expat' "$copyright" || faute "the copyright file names no Expat licence"
    # The same words as LICENSE, in the format's indented paragraphs.
    mots() { tr -s ' \n' '\n\n' | grep -vxE '[.]?'; }
    cmp -s <(sed '1,/^License: Expat$/d' "$copyright" | mots) <(sed -n '/^Permission/,$p' "$source/LICENSE" | mots) ||
        faute "the copyright file's licence text differs from LICENSE"
    seance "$tmp/racine/usr/bin/durees"
    sans_avertissement "$tmp/racine/usr/share/man/man1/durees.1.gz" "$tmp/racine/usr/share/man/fr/man1/durees.1.gz"
    ;;
archive)
    tgz=$(paquet TGZ tar.gz) || exit 1
    tar tzf "$tgz" >"$tmp/liste"
    racine=durees-$version-Linux
    present "$tmp/liste" "$racine/bin/durees" "$racine/share/doc/durees/README.md" \
        "$racine/$licences/LICENSE" \
        "$racine/share/man/man1/durees.1.gz" "$racine/share/man/fr/man1/durees.1.gz" \
        "$racine/share/bash-completion/completions/durees"
    tar xzf "$tgz" -C "$tmp"
    seance "$tmp/$racine/bin/durees"
    ;;
zip)
    zip=$(paquet ZIP zip) || exit 1
    (cd "$tmp" && cmake -E tar tf "$zip") >"$tmp/liste"
    racine=$(basename "$zip" .zip)
    [[ $racine == durees-$version-win* ]] || faute "unexpected name $racine.zip"
    present "$tmp/liste" "$racine/durees.exe" "$racine/LISEZMOI.txt" "$racine/LICENSE.txt"
    [[ $(wc -l <"$tmp/liste") -eq 3 ]] || { faute "more than the program, LISEZMOI.txt and LICENSE.txt:"; cat "$tmp/liste"; }
    (cd "$tmp" && cmake -E tar xf "$zip")
    # The guide as Notepad must read it: UTF-8 behind a byte order mark,
    # every line ended by CR LF (no LF alone, no CR alone, none missing at
    # the end), naming the version built.
    lisezmoi=$tmp/$racine/LISEZMOI.txt
    [[ $(head -c 3 "$lisezmoi" | od -An -tx1) == ' ef bb bf' ]] || faute "LISEZMOI.txt lacks the byte order mark"
    LC_ALL=C grep -qv $'\r$' "$lisezmoi" && faute "LISEZMOI.txt has a line end without CR"
    LC_ALL=C grep -q $'\r.' "$lisezmoi" && faute "LISEZMOI.txt has a CR without LF"
    [[ $(tail -c 1 "$lisezmoi" | od -An -tx1) == ' 0a' ]] || faute "LISEZMOI.txt does not end with a line end"
    iconv -f UTF-8 -t UTF-8 "$lisezmoi" >/dev/null || faute "LISEZMOI.txt is not UTF-8"
    grep -qF "durees $version " "$lisezmoi" || faute "LISEZMOI.txt does not name version $version"
    # The licence that a double-click opens in Notepad: LICENSE's text, each
    # line ended by CR LF.
    licence=$tmp/$racine/LICENSE.txt
    LC_ALL=C grep -qv $'\r$' "$licence" && faute "LICENSE.txt has a line end without CR"
    cmp -s <(tr -d '\r' <"$licence") "$source/LICENSE" || faute "LICENSE.txt is not LICENSE's text"
    if [[ -n $lanceur ]]; then
        seance "$tmp/$racine/durees.exe" --windows
    fi
    ;;
*)
    echo "unknown case $cas" >&2
    exit 2
    ;;
esac
exit $echec
