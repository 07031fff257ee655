#!/usr/bin/env bash
# Built as a distribution builds it: HEAD's sources as `git archive` gives
# them (no .git), plain cmake with the distribution's flags in the
# environment, no preset, nothing of ours asked for.
#
#   distribution.sh debian|arch|sans-tests [FOLDER]
#
# debian: dpkg-buildflags' CFLAGS, CXXFLAGS and LDFLAGS, CPPFLAGS appended
#   to the first two (as debhelper does), CMAKE_BUILD_TYPE=None; the whole
#   build, with no compiler warning, each of those flags taken alone (ours
#   left out), then a bare ctest, without the lourd, paquet and aleatoire tests.
# arch: Arch's kind of flags (-Wp,-D_FORTIFY_SOURCE=3, its own prefix map,
#   -z relro -z now), optimised, warnings as errors, the shared C++ runtime
#   and the licence in share/licenses/durees: the program alone; its
#   hardening is the flags', its debug information names
#   /usr/src/debug/durees, it needs libstdc++, installs there and gives the
#   transcripts and the command-line table.
# sans-tests: -DBUILD_TESTING=OFF, configured only: no test target, no test
#   registered, no variable left unused.
#
# FOLDER (build/distribution-CAS by default) is emptied first; the sources
# are FOLDER/durees, the build FOLDER/durees/obj.
set -euo pipefail
cas=$1
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
dossier=$(realpath -m "${2:-$source/build/distribution-$cas}")
rm -rf "$dossier"
mkdir -p "$dossier/durees"
git -C "$source" archive HEAD | tar -x -C "$dossier/durees"
cd "$dossier/durees"
[[ ! -e .git ]]

echec=0
faute() { echo "$cas: $*" >&2; echec=1; }
configurer() { # ARGUMENTS...: cmake's, the output kept in obj.log
    cmake -S . -B obj -G Ninja "$@" >configure.log 2>&1 || { cat configure.log; exit 1; }
    if grep -q 'not used by the project' configure.log; then
        cat configure.log
        faute "a variable given is left unused"
    fi
}
# The compile commands of the program's own sources.
commandes() { ninja -C obj -t commands durees | grep -E ' -c [^ ]*/src/([a-z]+/)?[a-z_]+\.cpp$'; }
# Each compile command holds WORD exactly as often as the flags given do.
autant() { # WORD COUNT
    local ligne
    while read -r ligne; do
        [[ $(grep -oF -- "$1" <<<"$ligne" | wc -l) -eq $2 ]] || { faute "not $2 × $1 in: $ligne"; return; }
    done < <(commandes)
}

case $cas in
debian)
    command -v dpkg-buildflags >/dev/null || { echo "dpkg-buildflags is missing (package dpkg-dev)" >&2; exit 1; }
    # As debhelper's cmake build: from the top of the sources.
    eval "$(dpkg-buildflags --export=sh)"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS
    configurer -DCMAKE_BUILD_TYPE=None
    cmake --build obj -j 2 >build.log 2>&1 || { cat build.log; exit 1; }
    if grep -E 'warning:' build.log; then
        faute "the build warns (above)"
    fi
    # Debian's own choices alone: its level, its stack protector, its map,
    # and relro without now, as dpkg-buildflags gives it.
    autant _FORTIFY_SOURCE 1
    autant -fstack-protector 1
    autant -prefix-map= 1
    ninja -C obj -t commands durees | tail -n 1 | grep -q -- '-z,now' && faute "-z now added to Debian's -z relro"
    # A bare ctest runs what the default preset runs: nothing slow, nothing
    # that needs a packaging tool.
    (cd obj && ctest -N -L 'lourd|paquet|aleatoire') >etendus.log
    grep -qx 'Total Tests: 0' etendus.log || { cat etendus.log; faute "lourd, paquet or aleatoire tests are registered"; }
    (cd obj && ctest --output-on-failure) || faute "the bare ctest fails"
    ;;
arch)
    drapeaux="-O2 -g -Wp,-D_FORTIFY_SOURCE=3 -fstack-clash-protection -fcf-protection -ffile-prefix-map=$PWD=/usr/src/debug/durees"
    export CFLAGS=$drapeaux CXXFLAGS=$drapeaux LDFLAGS="-Wl,-z,relro,-z,now"
    configurer -DCMAKE_BUILD_TYPE=Release -DDUREES_WERROR=ON -DDUREES_RUNTIME_STATIQUE=OFF \
        -DCMAKE_INSTALL_PREFIX=/usr -DDUREES_INSTALL_LICENCEDIR=share/licenses/durees
    cmake --build obj -j 2 --target durees entree_coupee >build.log 2>&1 || { cat build.log; faute "the build fails"; exit 1; }
    autant _FORTIFY_SOURCE 1
    autant _FORTIFY_SOURCE=3 1
    autant -prefix-map= 1
    # Every compile unit of the program under the map given, and the build
    # path nowhere in it.
    readelf --debug-dump=info obj/durees | grep -E 'DW_AT_(name|comp_dir) .*/src/([a-z]+/)?[a-z_]+\.cpp$|DW_AT_comp_dir' >unites.txt
    grep -q ': /usr/src/debug/durees/src/console/console.cpp$' unites.txt || faute "no /usr/src/debug/durees/src/console/console.cpp in the debug information"
    grep -qvE ': /usr/src/debug/durees(/|$)' unites.txt && faute "$(grep -vE ': /usr/src/debug/durees(/|$)' unites.txt)"
    grep -qaF "$PWD" obj/durees && faute "the program names its build path"
    readelf -dW obj/durees >dynamique.txt
    grep -qE 'NEEDED.*libstdc\+\+\.so' dynamique.txt || faute "the program does not take the shared C++ runtime"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' dynamique.txt || faute "no BIND_NOW"
    DESTDIR=$PWD/racine cmake --install obj >/dev/null
    [[ -f racine/usr/share/licenses/durees/LICENSE ]] || faute "the licence is not in /usr/share/licenses/durees"
    [[ -e racine/usr/share/doc/durees/LICENSE ]] && faute "the licence is in the documentation folder too"
    (cd obj && ctest -j 2 --output-on-failure -R '^(transcript\.|arguments$|coprocessus$)') || faute "the program fails its transcripts"
    ;;
sans-tests)
    configurer -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF
    ninja -C obj -t targets all | grep -E '(unit_tests|terminal_test|tmux_test|entree_coupee|hasard):' &&
        faute "test targets are built"
    (cd obj && ctest -N) >ctest.log 2>&1
    grep -qx 'Total Tests: 0' ctest.log || { cat ctest.log; faute "tests are registered"; }
    ;;
*)
    echo "unknown case $cas" >&2
    exit 2
    ;;
esac
if ((echec)); then
    echo "$cas: kept in $dossier" >&2
else
    rm -rf "$dossier"
fi
exit $echec
