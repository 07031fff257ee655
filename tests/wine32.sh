#!/usr/bin/env bash
# Runs a 32-bit Windows program here, as `wine` would:
#
#   wine32.sh --preparer                 prepares, once
#   wine32.sh --route                    says which route runs it: systeme,
#                                        natif or qemu
#   wine32.sh PROGRAMME [ARGUMENTS...]   runs it, once prepared
#
# The route follows what the machine does, not what it has installed:
#
#   systeme  the system's own 32-bit Wine runs (wine32:i386 installed on a
#            kernel that runs 32-bit x86 code): it serves as it is.
#   natif    otherwise, a 32-bit Wine of our own, from Debian's i386
#            packages unpacked into a private folder. When the kernel runs
#            its static preloader, the tree runs on the kernel, with its own
#            dynamic loader, libraries and DLLs: nothing i386 of the host.
#   qemu     when the kernel refuses 32-bit code, the same tree runs under
#            qemu user-mode emulation.
#
# Nothing i386 is ever installed on the system, and the host does not
# change: apt reads the i386 package lists and downloads the packages with a
# state of its own, inside the tree, which needs no root. The folder is kept
# in DUREES_WINE32, by default ~/.cache/durees-wine32/VERSION, outside any
# build so that every clone and every build reuses it; VERSION is the
# system's Wine version, which the 32-bit half must match. The tree is laid
# out for one of the last two routes, recorded in its file "pret"; when the
# kernel asks for the other one, --preparer lays it out again.
#
# The script empties or lays out again only a tree that it made: the folder
# carries its record, durees-wine32.txt, from the moment it is made, and its
# lock. A DUREES_WINE32 that names a folder holding anything else is left as
# it is.
set -euo pipefail

# The i386 packages the 32-bit half needs: the loader, its preloader, the
# built-in DLLs, their C library, and FreeType (without it, Wine complains on
# standard error at every start).
paquets=(wine32 wine32-preloader libwine libc6 libgcc-s1 libfreetype6 libpng16-16 libbrotli1 zlib1g)

# The system's own 32-bit Wine, when it runs: that is the only trial needed.
if [[ -x /usr/lib/wine/wine ]] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    case ${1:-} in
    --preparer) exit 0 ;;
    --route) echo systeme; exit 0 ;;
    esac
    exec wine "$@"
fi

version=$(dpkg-query -W -f '${Version}' wine64)
racine=${DUREES_WINE32:-${XDG_CACHE_HOME:-$HOME/.cache}/durees-wine32/$version}
# Wine's folders inside the tree: where the loaders are, where the DLLs are,
# where the C library keeps its character set converters.
binaires=$racine/usr/lib/wine
dlls=$racine/usr/lib/i386-linux-gnu/wine
bibliotheques=$racine/lib/i386-linux-gnu:$racine/usr/lib/i386-linux-gnu
gconv=$racine/usr/lib/i386-linux-gnu/gconv
marque=$racine/durees-wine32.txt
# apt's state for the i386 packages: i386 alone as the architecture, the
# lists, the cache and an empty status of dpkg in the tree; the host's
# sources are read, nothing of the host written. Every apt call takes these
# options. The private configuration drops the host's hooks after an update,
# which would refresh its own caches.
etat=$racine/.apt
apt=(-c "$etat/apt.conf" -o APT::Architecture=i386 -o APT::Architectures::=i386
    -o "Dir::State::Lists=$etat/listes" -o "Dir::Cache=$etat/cache" -o "Dir::State::status=$etat/status")
# As root, apt would hand the downloads to its own user, who may not write
# here.
[[ $(id -u) -eq 0 ]] && apt+=(-o APT::Sandbox::User=root)

faute() { echo "wine32.sh: $*" >&2; exit 2; }

# What the kernel does with 32-bit x86 code, asked of the tree's static
# preloader, which needs nothing else: run, it prints its usage and exits 1;
# refused, the shell says 126.
routeDuNoyau() {
    local code=0
    "$binaires/wine-preloader" >/dev/null 2>&1 || code=$?
    if ((code == 126)); then echo qemu; else echo natif; fi
}

# The tree's layout for a route. Wine 8 starts a process of the other
# bitness only from its own folder's "wine" or "wine64", its own folder being
# where the running executable is: the preloader's folder for the 32-bit
# half. Next to the loaders: a copy of the system's wine64 (a link would lead
# back to the system's folder, which has no 32-bit half), and the system's
# server, shared by both halves. The real 32-bit loader is kept in i386/,
# pointed at the tree's own dynamic loader rather than the host's
# /lib/ld-linux.so.2, which a machine need not have.
#   natif: "wine" is that loader, which wine64 starts through the preloader.
#   qemu:  wine64's native start of the preloader fails, and it runs "wine"
#          itself: a wrapper running the real loader under qemu and through
#          the preloader, which reserves the memory Wine needs at fixed
#          addresses.
disposer() {
    case $1 in
    natif) cp "$binaires/i386/wine" "$binaires/wine.neuf" ;;
    qemu)
        command -v qemu-i386-static >/dev/null || faute "qemu-i386-static is missing (package qemu-user-static)"
        printf '#!/usr/bin/env bash\nexec qemu-i386-static -L %q %q %q "$@"\n' \
            "$racine" "$binaires/wine-preloader" "$binaires/i386/wine" >"$binaires/wine.neuf"
        chmod +x "$binaires/wine.neuf"
        ;;
    esac
    mv -f "$binaires/wine.neuf" "$binaires/wine"
    echo "$1" >"$racine/pret"
}

# The route the tree is laid out for, or nothing: not prepared, or prepared
# by an older form of this script.
routeDuDossier() {
    local route=
    [[ -f $racine/pret ]] && route=$(<"$racine/pret")
    case $route in natif | qemu) echo "$route" ;; esac
}

preparer() {
    local fait
    fait=$(routeDuDossier)
    [[ -n $fait && $fait == "$(routeDuNoyau)" ]] && return
    command -v patchelf >/dev/null || faute "patchelf is missing (package patchelf)"
    local zlib=/usr/i686-w64-mingw32/lib/zlib1.dll
    [[ -f $zlib ]] || faute "$zlib is missing (package libz-mingw-w64)"

    # The folder is ours once it carries the record: made here, or found
    # empty. One preparation at a time, by a lock inside it; the tree counts
    # only once it is complete.
    if [[ ! -f $marque ]]; then
        if [[ -e $racine || -L $racine ]]; then
            [[ -d $racine && ! -L $racine && -z $(ls -A "$racine") ]] ||
                faute "$racine holds files that this script did not put there (no durees-wine32.txt): left as it is; name an empty or new folder in DUREES_WINE32"
        fi
        mkdir -p "$racine"
        echo "a 32-bit Wine tree made by durees's tests/wine32.sh" >"$marque"
    fi
    exec 9>"$racine/verrou"
    flock 9
    fait=$(routeDuDossier)
    if [[ -n $fait ]]; then
        # Unpacked already, for the other route: only the loader changes.
        [[ $fait == "$(routeDuNoyau)" ]] || disposer "$(routeDuNoyau)"
        return
    fi

    # Whatever an interrupted preparation left, but the record and the lock.
    find "$racine" -mindepth 1 -maxdepth 1 ! -name durees-wine32.txt ! -name verrou -exec rm -rf {} +
    # The i386 package lists, in the tree's own state; apt must know the
    # packages at the system's Wine version.
    mkdir -p "$etat/listes/partial" "$etat/cache/archives/partial" "$racine/.paquets"
    : >"$etat/status"
    printf '#clear %s;\n' APT::Update::Pre-Invoke APT::Update::Post-Invoke APT::Update::Post-Invoke-Success >"$etat/apt.conf"
    apt-get "${apt[@]}" update -qq >&2 || faute "apt-get update of the i386 lists failed"
    apt-cache "${apt[@]}" show "libwine:i386=$version" >/dev/null 2>&1 || faute "no libwine:i386 $version to download"
    local noms=() p
    for p in "${paquets[@]}"; do
        case $p in
        wine32 | wine32-preloader | libwine) noms+=("$p:i386=$version") ;;
        *) noms+=("$p:i386") ;;
        esac
    done
    (cd "$racine/.paquets" && apt-get "${apt[@]}" download -qq "${noms[@]}" >&2) || faute "apt-get download failed"
    local deb
    for deb in "$racine"/.paquets/*.deb; do dpkg -x "$deb" "$racine"; done
    rm -rf "$racine/.paquets" "$etat" "$racine/usr/share/doc" "$racine/usr/share/man" "$racine/usr/share/lintian"

    mkdir "$binaires/i386"
    mv "$binaires/wine" "$binaires/i386/wine"
    patchelf --set-interpreter "$racine/lib/ld-linux.so.2" "$binaires/i386/wine"
    cp /usr/lib/wine/wine64 "$binaires/wine64"
    ln -sf /usr/lib/wine/wineserver64 "$binaires/wineserver"

    # zlib1.dll, made as the libwine package's own maintainer script makes it
    # at installation (which dpkg -x does not run): the MinGW DLL, marked as a
    # Wine built-in.
    {
        head -c 64 "$zlib"
        printf 'Wine builtin DLL'
        head -c 16 /dev/zero
        tail -c +97 "$zlib"
    } >"$dlls/i386-windows/zlib1.dll"

    # Under qemu, the 32-bit dynamic loader reads /etc/ld.so.cache from the
    # tree when there is one: the tree's own, naming the tree's libraries by
    # their real paths, so that no 32-bit library of the system is mixed in.
    # On the kernel, LD_LIBRARY_PATH names them first (below).
    mkdir -p "$racine/etc"
    printf '%s\n' "${bibliotheques//:/$'\n'}" >"$racine/etc/ld.so.conf"
    PATH=$PATH:/usr/sbin:/sbin ldconfig -X -C "$racine/etc/ld.so.cache" -f "$racine/etc/ld.so.conf"
    disposer "$(routeDuNoyau)"
    echo "wine32.sh: 32-bit Wine prepared in $racine, route $(<"$racine/pret")" >&2
}

case ${1:-} in
--preparer)
    preparer
    exit 0
    ;;
esac
fait=$(routeDuDossier)
[[ -n $fait ]] ||
    faute "the 32-bit Wine is not prepared in $racine: run bash tests/wine32.sh --preparer"
route=$(routeDuNoyau)
[[ $fait == "$route" ]] ||
    faute "the 32-bit Wine in $racine is laid out for the route $fait, but this kernel needs $route: run bash tests/wine32.sh --preparer"
if [[ ${1:-} == --route ]]; then
    echo "$route"
    exit 0
fi

# The 64-bit half finds the 32-bit built-in DLLs only through WINEDLLPATH.
export WINEDLLPATH=$dlls:/usr/lib/x86_64-linux-gnu/wine
export WINEDEBUG=${WINEDEBUG-fixme-all}
case $route in
natif)
    # The tree's libraries before any of the host's, and its converters
    # before the C library's own folder, which holds none here.
    export LD_LIBRARY_PATH=$bibliotheques${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
    export GCONV_PATH=$gconv
    ;;
qemu)
    export WINELOADERNOEXEC=1 # or ntdll re-executes itself, which the kernel refuses
    ;;
esac
exec "$binaires/wine" "$@"
