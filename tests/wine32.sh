#!/usr/bin/env bash
# Runs a 32-bit Windows program here, as `wine` would:
#
#   wine32.sh --preparer                 prepares, once
#   wine32.sh PROGRAMME [ARGUMENTS...]   runs it, once prepared
#
# Where 32-bit Linux code runs and the system's 32-bit Wine is installed,
# that Wine serves. Elsewhere (a kernel without IA-32 emulation) a 32-bit
# Wine runs under qemu user-mode emulation: Debian's i386 packages, unpacked
# into a private folder, nothing i386 installed on the system. The folder is
# kept in DUREES_WINE32, by default ~/.cache/durees-wine32/VERSION, outside
# any build so that every clone and every build reuses it; VERSION is the
# system's Wine version, which the 32-bit half must match. Only --preparer
# may change the host (apt's architectures and package lists, as root);
# running a program never does.
set -euo pipefail

# The i386 packages the 32-bit half needs: the loader, its preloader, the
# built-in DLLs, their C library, and FreeType (without it, Wine complains on
# standard error at every start).
paquets=(wine32 wine32-preloader libwine libc6 libgcc-s1 libfreetype6 libpng16-16 libbrotli1 zlib1g)

# The system's own 32-bit Wine, when it runs: that is the only trial needed.
if [[ -x /usr/lib/wine/wine ]] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    [[ ${1:-} == --preparer ]] && exit 0
    exec wine "$@"
fi

version=$(dpkg-query -W -f '${Version}' wine64)
racine=${DUREES_WINE32:-${XDG_CACHE_HOME:-$HOME/.cache}/durees-wine32/$version}
# Wine's folders inside the tree: where the loaders are, where the DLLs are.
binaires=$racine/usr/lib/wine
dlls=$racine/usr/lib/i386-linux-gnu/wine

faute() { echo "wine32.sh: $*" >&2; exit 2; }

preparer() {
    [[ -f $racine/pret ]] && return
    command -v qemu-i386-static >/dev/null || faute "qemu-i386-static is missing (package qemu-user-static)"
    local zlib=/usr/i686-w64-mingw32/lib/zlib1.dll
    [[ -f $zlib ]] || faute "$zlib is missing (package libz-mingw-w64)"
    # apt must know the i386 packages, at the system's Wine version.
    if ! apt-cache show "libwine:i386=$version" >/dev/null 2>&1; then
        [[ $(id -u) -eq 0 ]] || faute "apt does not know libwine:i386 $version; as root: dpkg --add-architecture i386 && apt-get update"
        dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
        apt-get update -q >&2
        apt-cache show "libwine:i386=$version" >/dev/null 2>&1 || faute "no libwine:i386 $version to download"
    fi

    # One preparation at a time; the tree counts only once it is complete.
    mkdir -p "$(dirname "$racine")"
    exec 9>"$racine.verrou"
    flock 9
    [[ -f $racine/pret ]] && return
    rm -rf "$racine"
    mkdir -p "$racine/.paquets"
    local noms=() p
    for p in "${paquets[@]}"; do
        case $p in
        wine32 | wine32-preloader | libwine) noms+=("$p:i386=$version") ;;
        *) noms+=("$p:i386") ;;
        esac
    done
    # As root, apt would hand the download to its own user, who may not
    # write here.
    local sansBac=()
    [[ $(id -u) -eq 0 ]] && sansBac=(-o APT::Sandbox::User=root)
    (cd "$racine/.paquets" && apt-get download -qq "${sansBac[@]}" "${noms[@]}" >&2) || faute "apt-get download failed"
    local deb
    for deb in "$racine"/.paquets/*.deb; do dpkg -x "$deb" "$racine"; done
    rm -rf "$racine/.paquets" "$racine/usr/share/doc" "$racine/usr/share/man" "$racine/usr/share/lintian"

    # Wine 8 starts a process of the other bitness only from its own folder's
    # "wine" or "wine64", its own folder being where the running executable
    # is: the preloader's folder for the 32-bit half. So "wine" there is a
    # wrapper running the real loader, moved one folder down and still named
    # wine, under qemu and through the preloader, which reserves the memory
    # Wine needs at fixed addresses. Next to it: a copy of the system's wine64
    # (a link would lead back to the system's folder, which has no 32-bit
    # half), and the system's server, shared by both halves.
    mkdir "$binaires/i386"
    mv "$binaires/wine" "$binaires/i386/wine"
    printf '#!/usr/bin/env bash\nexec qemu-i386-static -L %q %q %q "$@"\n' \
        "$racine" "$binaires/wine-preloader" "$binaires/i386/wine" >"$binaires/wine"
    chmod +x "$binaires/wine"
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

    # The 32-bit dynamic loader reads /etc/ld.so.cache, which qemu takes from
    # the tree when there is one: the tree's own, naming the tree's libraries
    # by their real paths, so that no 32-bit library of the system is mixed in.
    mkdir -p "$racine/etc"
    printf '%s\n' "$racine/lib/i386-linux-gnu" "$racine/usr/lib/i386-linux-gnu" >"$racine/etc/ld.so.conf"
    PATH=$PATH:/usr/sbin:/sbin ldconfig -X -C "$racine/etc/ld.so.cache" -f "$racine/etc/ld.so.conf"
    touch "$racine/pret"
    echo "wine32.sh: 32-bit Wine prepared in $racine" >&2
}

if [[ ${1:-} == --preparer ]]; then
    preparer
    exit 0
fi
[[ -f $racine/pret ]] ||
    faute "the 32-bit Wine is not prepared in $racine: run bash tests/wine32.sh --preparer (as root if apt does not know the i386 packages yet)"

export WINELOADERNOEXEC=1  # or ntdll re-executes itself, which the kernel refuses
# The 64-bit half finds the 32-bit built-in DLLs only through WINEDLLPATH.
export WINEDLLPATH=$dlls:/usr/lib/x86_64-linux-gnu/wine
export WINEDEBUG=${WINEDEBUG-fixme-all}
exec "$binaires/wine" "$@"

