#!/usr/bin/env bash
# A Windows build's installer, as a person or a deployment script uses it,
# under Wine: a table of steps, each with what must then hold. The steps
# follow one another on one machine: a Wine prefix of this test's own, made
# new at each run in BUILD/installateur/, with the menu builder off (nothing
# is written to the desktop's menus) and a server that ends with its last
# program, so that `wineserver -w` waits for whatever a step started.
#
#   installateur.sh SOURCE BUILD WINDRES LANCEUR...
#
# WINDRES reads the version resource back from the installed program;
# LANCEUR runs a Windows program (wine, or tests/wine32.sh for a 32-bit
# build). The installer is made here by cpack from BUILD, as it is shipped.
set -u
[[ $# -ge 4 ]] || { echo "usage: $0 SOURCE BUILD WINDRES LANCEUR..." >&2; exit 2; }
source=$1 build=$2 windres=$3
shift 3
lanceur=("$@")

travail=$build/installateur
export WINEPREFIX=$travail/wine WINEDEBUG=-all
# Neither Mono nor Gecko is offered, and no menu entry reaches the desktop.
export WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
# A server left by an interrupted run goes first, then the whole folder.
if [[ -d $WINEPREFIX ]]; then
    wineserver -k 2>/dev/null
    wineserver -w
fi
rm -rf "$travail"
mkdir -p "$travail"

# What the build says: the version, the publisher.
option() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"; }
version=$(option CPACK_PACKAGE_VERSION) editeur=$(option CPACK_PACKAGE_VENDOR)

# installateur DOSSIER [CPACK-OPTION...]: makes an installer into DOSSIER,
# prints its path.
installateur() {
    local dossier=$1
    shift
    cpack -G NSIS -B "$dossier" --config "$build/CPackConfig.cmake" "$@" >"$dossier.log" 2>&1 ||
        { cat "$dossier.log" >&2; return 1; }
    ls "$dossier"/durees-*.exe
}
mkdir -p "$travail/paquet" "$travail/ancien"
installateur=$(installateur "$travail/paquet") || { echo "cpack cannot make the installer"; exit 1; }
# The same installer, as an older version would be.
ancien=$(installateur "$travail/ancien" -D CPACK_PACKAGE_VERSION=0.9) ||
    { echo "cpack cannot make the older installer"; exit 1; }

# lancer PROGRAMME ARGUMENTS...: runs a Windows program, then waits for the
# server, so for every program it started, to end; its outputs go to a log.
lancer() {
    "${lanceur[@]}" "$@" </dev/null >>"$travail/wine.log" 2>&1
    local statut=$?
    wineserver -w
    return $statut
}
echo "wineboot --init" >"$travail/wine.log"
lancer wineboot --init || { echo "wineboot fails:"; cat "$travail/wine.log"; exit 1; }

# Where Windows puts a 32-bit program's folder and keys: on a 64-bit
# Windows, Program Files (x86) and the registry's 32-bit view.
programmes='C:\Program Files' logiciels='Software'
if [[ $installateur == *-win32.exe && -d $WINEPREFIX/drive_c/Program\ Files\ \(x86\) ]]; then
    programmes='C:\Program Files (x86)' logiciels='Software\Wow6432Node'
fi
defaut="$programmes\\durees"
desinstallation="$logiciels\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs

unix() { # C:\A\B: its path here
    local chemin=${1#[Cc]:\\}
    echo "$WINEPREFIX/drive_c/${chemin//\\//}"
}
# valeur KEY NAME: the value NAME (@ for the key's own) of the HKLM key KEY
# (written with single backslashes), as Wine keeps it in system.reg once its
# server has ended: a string without its quotes and escapes, or
# dword:NNNNNNNN.
valeur() {
    local cle=${1//\\/\\\\} nom="\"$2\"="
    [[ $2 == @ ]] && nom=@=
    # (Given through the environment: awk -v would read the backslashes.)
    entete="[$cle]" nom=$nom awk '
        BEGIN { entete = ENVIRON["entete"]; nom = ENVIRON["nom"] }
        $0 == entete || index($0, entete " ") == 1 { dedans = 1; next }
        dedans && /^\[/ { exit }
        dedans && index($0, nom) == 1 { print substr($0, length(nom) + 1); exit }
    ' "$WINEPREFIX/system.reg" | sed -e 's/^"\(.*\)"$/\1/' -e 's/\\\(.\)/\1/g'
}
# entrees: the Uninstall entries named durees, one line each: KEY VERSION.
entrees() {
    local prefixe="[${desinstallation//\\/\\\\}\\\\"
    prefixe=$prefixe awk '
        BEGIN { prefixe = ENVIRON["prefixe"] }
        /^\[/ { cle = ""; if (index($0, prefixe) == 1) { cle = substr($0, length(prefixe) + 1); sub(/\] [0-9]+$/, "", cle) } }
        cle != "" && $0 == "\"DisplayName\"=\"durees\"" { nomme[cle] = 1 }
        cle != "" && index($0, "\"DisplayVersion\"=") == 1 { version[cle] = $0 }
        END { for (c in nomme) { v = version[c]; gsub(/"/, "", v); sub(/^DisplayVersion=/, "", v); print c, v } }
    ' "$WINEPREFIX/system.reg"
}

faute() { fautes+="    $*"$'\n'; }
egal() { # WHAT GOT EXPECTED
    [[ $2 == "$3" ]] || faute "$1: \"$2\", expected \"$3\""
}

# The checks that more than one row makes.

# installe DOSSIER: durees is installed in DOSSIER, and only there, with the
# files of a Windows user, the entry and the menu that point to it.
installe() {
    local dossier=$1 ici
    ici=$(unix "$dossier")
    egal "files in $dossier" "$(cd "$ici" 2>/dev/null && ls -A | tr '\n' ' ')" \
        'LICENSE.txt LISEZMOI.txt Uninstall.exe durees.exe '
    egal "InstallLocation" "$(valeur "$desinstallation\\durees" InstallLocation)" "$dossier"
    egal "UninstallString" "$(valeur "$desinstallation\\durees" UninstallString)" "\"$dossier\\Uninstall.exe\""
    egal "Uninstall entries named durees" "$(entrees)" "durees $version"
    egal "Start-menu folders" "$(find "$menu" -maxdepth 1 -iname '*durees*' -printf '%f ')" 'durees '
    local autre
    for autre in 'C:\Program Files\durees' 'C:\Program Files (x86)\durees' 'C:\Outils\durees' 'C:\Autre\durees'; do
        [[ ${autre,,} == "${dossier,,}" ]] && continue
        [[ -e $(unix "$autre") ]] && faute "$autre is still there"
    done
}
# rien_de_durees: nothing of durees on the machine, Temp aside (where the
# uninstaller copies itself to run), neither a file nor a folder nor a
# registry key or value.
rien_de_durees() {
    local reste
    reste=$(find "$WINEPREFIX/drive_c" -iname temp -prune -o -iname '*durees*' -print)
    [[ -z $reste ]] || faute "left on the disk: $reste"
    reste=$(grep -i durees "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg")
    [[ -z $reste ]] || faute "left in the registry: $reste"
}
# desinstalle DOSSIER: the uninstaller of DOSSIER, silent. It copies itself
# to Temp, starts that copy and ends at once: lancer waits for the server,
# which ends after the copy.
desinstalle() {
    lancer "$1\\Uninstall.exe" /S || faute "$1\\Uninstall.exe /S fails"
}

# The rows, in order: each a step and what must then hold.

installation_par_defaut() {
    lancer "$installateur" /S || faute "$(basename "$installateur") /S fails"
    installe "$defaut"
}
fichiers() {
    local ici texte
    ici=$(unix "$defaut")
    # The licence and the guide as Notepad must read them: every line ended
    # by CR LF; the licence is LICENSE's text.
    for texte in LICENSE.txt LISEZMOI.txt; do
        LC_ALL=C grep -qv $'\r$' "$ici/$texte" && faute "$texte has a line end without CR"
        LC_ALL=C grep -q $'\r.' "$ici/$texte" && faute "$texte has a CR without LF"
    done
    cmp -s <(tr -d '\r' <"$ici/LICENSE.txt") "$source/LICENSE" || faute "LICENSE.txt is not LICENSE's text"
    grep -qF "durees $version " "$ici/LISEZMOI.txt" || faute "LISEZMOI.txt does not name version $version"
}
raccourcis() {
    # The folder holds the three shortcuts; each link keeps its target as a
    # whole string, and the folder it starts in as a UTF-16 one.
    egal "shortcuts" "$(cd "$menu/durees" && ls -A | tr '\n' '|')" 'Désinstaller durees.lnk|LISEZMOI.lnk|durees.lnk|'
    local lien cible
    for lien in durees:durees.exe LISEZMOI:LISEZMOI.txt 'Désinstaller durees:Uninstall.exe'; do
        cible="$defaut\\${lien#*:}"
        lien="$menu/durees/${lien%%:*}.lnk"
        strings -a -n 4 "$lien" | grep -qixF "$cible" || faute "$(basename "$lien") does not open $cible"
        strings -a -el -n 4 "$lien" | grep -qixF "$defaut" || faute "$(basename "$lien") does not start in $defaut"
    done
}
registre() {
    local cle="$desinstallation\\durees"
    egal DisplayName "$(valeur "$cle" DisplayName)" durees
    egal DisplayVersion "$(valeur "$cle" DisplayVersion)" "$version"
    egal Publisher "$(valeur "$cle" Publisher)" "$editeur"
    egal DisplayIcon "$(valeur "$cle" DisplayIcon)" "$defaut\\durees.exe"
    egal UninstallString "$(valeur "$cle" UninstallString)" "\"$defaut\\Uninstall.exe\""
    egal QuietUninstallString "$(valeur "$cle" QuietUninstallString)" "\"$defaut\\Uninstall.exe\" /S"
    # The publisher's key keeps the folders chosen, for the next
    # installation and for the uninstaller.
    egal "the installation's folder" "$(valeur "$logiciels\\$editeur\\durees" @)" "$defaut"
    egal "the Start-menu folder" "$(valeur "$logiciels\\$editeur\\durees" 'Start Menu Folder')" durees
}
programme() {
    "${lanceur[@]}" "$defaut\\durees.exe" 3 1441 </dev/null >"$travail/sortie" 2>>"$travail/wine.log"
    egal "status of durees 3 1441" $? 0
    cmp -s "$travail/sortie" <(printf '1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n') ||
        faute "durees 3 1441 writes: $(od -c "$travail/sortie" | head -n 5)"
    wineserver -w
}
ressource() {
    local exe texte parties nombres
    exe=$(unix "$defaut\\durees.exe")
    texte=$("$windres" -i "$exe" -O rc | grep -v '^  0x') || { faute "$windres cannot read $exe"; return; }
    # The version's four numbers, the missing ones 0.
    IFS=. read -r -a parties <<<"$version.0.0.0"
    nombres="${parties[0]}, ${parties[1]}, ${parties[2]}, ${parties[3]}"
    local ligne
    # As windres writes them back: the strings of the French block (its é
    # in octal), the numbers, the icon, the manifest's level and first
    # Windows.
    for ligne in " FILEVERSION $nombres" " PRODUCTVERSION $nombres" '    BLOCK "040C04B0"' \
        '      VALUE "FileDescription", L"Convertisseur de dur\351es"' \
        "      VALUE \"FileVersion\", \"$version\"" "      VALUE \"ProductVersion\", \"$version\"" \
        '      VALUE "ProductName", "durees"' '      VALUE "OriginalFilename", "durees.exe"' \
        "      VALUE \"LegalCopyright\", \"Copyright 2026 $editeur. Logiciel libre sous licence MIT.\"" \
        '    VALUE "Translation", 0x40c, 1200' '1 14 /* RT_GROUP_ICON */' '1 24 /* RT_MANIFEST */'; do
        grep -qxF -- "$ligne" <<<"$texte" || faute "the resources lack: $ligne"
    done
    grep -qF 'level=""asInvoker""' <<<"$texte" || faute "the manifest does not ask for asInvoker"
    grep -qF '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' <<<"$texte" || faute "the manifest does not name Windows 7"
    grep -qi '<activeCodePage' <<<"$texte" && faute "the manifest sets activeCodePage"
}
desinstallation() {
    desinstalle "$defaut"
}
rien_ne_reste() {
    rien_de_durees
}
installation_ailleurs() {
    # /D= comes last, and bare: Wine would quote a path with a space.
    lancer "$installateur" /S '/D=C:\Outils\durees' || faute "/S /D=C:\\Outils\\durees fails"
    installe 'C:\Outils\durees'
    strings -a -n 4 "$menu/durees/durees.lnk" | grep -qixF 'C:\Outils\durees\durees.exe' ||
        faute "the shortcut does not open C:\\Outils\\durees\\durees.exe"
    desinstalle 'C:\Outils\durees'
    rien_de_durees
}
installation_repetee() {
    # An older version, this one over it, then this one again: one
    # installation, one entry, this version's. Then elsewhere with /D=:
    # the installation moves there, whole.
    lancer "$ancien" /S || faute "the older installer fails"
    egal "the older version's entry" "$(entrees)" "durees 0.9"
    lancer "$installateur" /S || faute "the installer fails over the older version"
    installe "$defaut"
    lancer "$installateur" /S || faute "the installer fails over itself"
    installe "$defaut"
    lancer "$installateur" /S '/D=C:\Autre\durees' || faute "the installer fails with /D= over itself"
    installe 'C:\Autre\durees'
}
autre_programme() {
    # Another program of the same publisher keeps its key when durees goes.
    printf '\n[%s] 0\n"Version"="1"\n' "${logiciels//\\/\\\\}\\\\${editeur}\\\\autre" >>"$WINEPREFIX/system.reg"
    desinstalle 'C:\Autre\durees'
    grep -qxF "\"Version\"=\"1\"" "$WINEPREFIX/system.reg" || faute "the publisher's other program lost its key"
    grep -i durees "$WINEPREFIX/system.reg" | grep -vF "\\\\$editeur]" | grep -vF "\\\\$editeur\\\\autre]" |
        grep -q . && faute "left in the registry: $(grep -i durees "$WINEPREFIX/system.reg")"
    [[ -e $(unix 'C:\Autre\durees') ]] && faute "C:\\Autre\\durees is still there"
}

lignes=(
    installation_par_defaut "silent installation (/S) into $defaut"
    fichiers "the files and their line ends"
    raccourcis "the Start-menu shortcuts' targets"
    registre "the Uninstall entry's values"
    programme "the installed program converts"
    ressource "the installed program's version resource, icon and manifest"
    desinstallation "silent uninstallation (Uninstall.exe /S), then the server's end"
    rien_ne_reste "nothing of durees is left, Temp aside"
    installation_ailleurs "silent installation with /D=C:\\Outils\\durees, then its uninstallation"
    installation_repetee "an older version, then this one twice, then with /D=: one installation, one entry"
    autre_programme "uninstalled, durees leaves the publisher's key to another program"
)
echec=0
for ((i = 0; i < ${#lignes[@]}; i += 2)); do
    fautes=
    "${lignes[i]}"
    if [[ -n $fautes ]]; then
        echo "FAIL $((i / 2 + 1)). ${lignes[i + 1]}"
        printf %s "$fautes"
        echec=1
    else
        echo "ok   $((i / 2 + 1)). ${lignes[i + 1]}"
    fi
done
((echec)) && echo "(Wine's messages: $travail/wine.log)"
exit $echec
