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

# What the build says: the version, the publisher as Windows shows it, and
# the name of the publisher's registry key.
option() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$build/CPackConfig.cmake"; }
version=$(option CPACK_PACKAGE_VERSION) editeur=$(option CPACK_DUREES_EDITEUR)
cle_editeur=$(option CPACK_PACKAGE_VENDOR)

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
# An older version, its uninstaller as those already released: they check
# nothing, remove what they can and end with 0. It is made from this
# template with the uninstaller's two checks taken out.
mkdir -p "$travail/publie"
perl -0pe '$n += s/  Push "\$INSTDIR"\n  Call un\.Remplacable\n//;
    $n += s/  ; A durees started in between.*?\n  \$\{EndIf\}\n//s;
    END { $n == 2 or die "the uninstaller checks are not where this test takes them out\n" }' \
    "$source/packaging/nsis/NSIS.template.in" >"$travail/publie/NSIS.template.in" || exit 1
ancien=$(installateur "$travail/ancien" -D CPACK_PACKAGE_VERSION=0.9 -D "CPACK_MODULE_PATH=$travail/publie") ||
    { echo "cpack cannot make the older installer"; exit 1; }

# lancer PROGRAMME ARGUMENTS...: runs a Windows program, then waits for the
# server, so for every program it started, to end; its outputs go to a log.
# seul PROGRAMME ARGUMENTS...: only runs it, while a durees held open keeps
# the server going.
seul() {
    "${lanceur[@]}" "$@" </dev/null >>"$travail/wine.log" 2>&1
}
lancer() {
    seul "$@"
    local statut=$?
    wineserver -w
    return $statut
}
echo "wineboot --init" >"$travail/wine.log"
lancer wineboot --init || { echo "wineboot fails:"; cat "$travail/wine.log"; exit 1; }

# Where Windows puts a 32-bit program's folder: on a 64-bit Windows,
# Program Files (x86). Both builds write their keys in the registry's
# 64-bit view; a 64-bit Windows also has a 32-bit one (autres), where the
# 32-bit installers already released wrote theirs.
programmes='C:\Program Files' logiciels='Software' autres=
if [[ -d $WINEPREFIX/drive_c/Program\ Files\ \(x86\) ]]; then
    autres='Software\Wow6432Node'
    [[ $installateur == *-win32.exe ]] && programmes='C:\Program Files (x86)'
fi
defaut="$programmes\\durees"
desinstallation="$logiciels\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
chemins="$logiciels\\Microsoft\\Windows\\CurrentVersion\\App Paths\\durees.exe"
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs

unix() { # C:\A\B: its path here
    local chemin=${1#[Cc]:\\}
    echo "$WINEPREFIX/drive_c/${chemin//\\//}"
}
# valeur KEY NAME: the value NAME (@ for the key's own) of the HKLM key KEY
# (written with single backslashes), as Wine keeps it in system.reg once its
# server has ended: a string without its quotes and escapes, its \xNNNN
# (a character outside ASCII) back in UTF-8, or dword:NNNNNNNN.
valeur() {
    local cle=${1//\\/\\\\} nom="\"$2\"="
    [[ $2 == @ ]] && nom=@=
    # (Given through the environment: awk -v would read the backslashes.)
    entete="[$cle]" nom=$nom awk '
        BEGIN { entete = ENVIRON["entete"]; nom = ENVIRON["nom"] }
        $0 == entete || index($0, entete " ") == 1 { dedans = 1; next }
        dedans && /^\[/ { exit }
        dedans && index($0, nom) == 1 { print substr($0, length(nom) + 1); exit }
    ' "$WINEPREFIX/system.reg" |
        perl -CO -ne 'chomp; s/^"(.*)"$/$1/; s/\\(?:x([0-9a-fA-F]{1,4})|(.))/defined $1 ? chr(hex $1) : $2/ge; print "$_\n"'
}
# entrees: the Uninstall entries named durees, in both views of the
# registry, one line each: KEY VERSION, the key behind "32:" in the 32-bit
# view.
entrees() {
    local prefixe="[${desinstallation//\\/\\\\}\\\\" autre="$autres\\${desinstallation#Software\\}"
    autre="[${autre//\\/\\\\}\\\\"
    prefixe=$prefixe autre=$autre awk '
        BEGIN { prefixe = ENVIRON["prefixe"]; autre = ENVIRON["autre"] }
        /^\[/ {
            cle = ""
            if (index($0, prefixe) == 1) cle = substr($0, length(prefixe) + 1)
            else if (index($0, autre) == 1) cle = "32:" substr($0, length(autre) + 1)
            sub(/\] [0-9]+$/, "", cle)
        }
        cle != "" && $0 == "\"DisplayName\"=\"durees\"" { nomme[cle] = 1 }
        cle != "" && index($0, "\"DisplayVersion\"=") == 1 { version[cle] = $0 }
        END { for (c in nomme) { v = version[c]; gsub(/"/, "", v); sub(/^DisplayVersion=/, "", v); print c, v } }
    ' "$WINEPREFIX/system.reg" | sort
}

faute() { fautes+="    $*"$'\n'; }
egal() { # WHAT GOT EXPECTED
    [[ $2 == "$3" ]] || faute "$1: \"$2\", expected \"$3\""
}

# The checks that more than one row makes.

# installe DOSSIER [VERSION]: durees, this version or VERSION, is installed
# in DOSSIER, and only there, whole: the files of a Windows user, the entry,
# App Paths and the menu that point to it, and nothing in the 32-bit view.
installe() {
    local dossier=$1 attendue=${2:-$version} ici
    ici=$(unix "$dossier")
    egal "files in $dossier" "$(cd "$ici" 2>/dev/null && ls -A | tr '\n' ' ')" \
        'LICENSE.txt LISEZMOI.txt Uninstall.exe durees.exe '
    egal "InstallLocation" "$(valeur "$desinstallation\\durees" InstallLocation)" "$dossier"
    egal "UninstallString" "$(valeur "$desinstallation\\durees" UninstallString)" "\"$dossier\\Uninstall.exe\""
    egal "Uninstall entries named durees" "$(entrees)" "durees $attendue"
    egal "App Paths" "$(valeur "$chemins" @)" "$dossier\\durees.exe"
    egal "Start-menu folders" "$(find "$menu" -maxdepth 1 -iname '*durees*' -printf '%f ')" 'durees '
    egal "shortcuts" "$(cd "$menu/durees" 2>/dev/null && ls -A | tr '\n' '|')" 'Désinstaller durees.lnk|LISEZMOI.lnk|durees.lnk|'
    if [[ -n $autres ]]; then
        egal "keys of durees in the 32-bit view" \
            "$(grep -iF "[${autres//\\/\\\\}\\\\" "$WINEPREFIX/system.reg" | grep -i durees)" ''
    fi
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
# tenir DOSSIER: starts DOSSIER\durees.exe at its menu, its input a FIFO
# that stays open, and returns once the menu is written: the program is
# running, its file in use. lacher closes that input: the dialogue ends,
# then the server, which waited for it.
tenir() {
    rm -f "$travail/entree" "$travail/menu"
    mkfifo "$travail/entree"
    "${lanceur[@]}" "$1\\durees.exe" <"$travail/entree" >"$travail/menu" 2>>"$travail/wine.log" &
    tenu=$!
    exec {garde}>"$travail/entree"
    local essai
    for ((essai = 0; essai < 1200; essai++)); do
        grep -qs 'tapez 1' "$travail/menu" && return 0
        kill -0 "$tenu" 2>/dev/null || break
        sleep 0.1
    done
    faute "$1\\durees.exe does not reach its menu"
    lacher
    return 1
}
lacher() {
    exec {garde}>&-
    wait "$tenu"
    wineserver -w
}
# copie_finie: waits until the uninstaller's copy in Temp, which
# Uninstall.exe /S starts before it ends at once, has ended: no process of
# this prefix (by its environment) runs ~nsuN.tmp\Un.exe, nor the
# Uninstall.exe that it runs in turn. Wine has started the copy by the time
# the first process ends.
copie_finie() {
    local essai pid reste
    for ((essai = 0; essai < 1200; essai++)); do
        reste=
        for pid in $(pgrep -f '~nsu.*[.]tmp.Un[.]exe|Uninstall[.]exe'); do
            { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && reste=$pid
        done
        [[ -z $reste ]] && return 0
        sleep 0.1
    done
    faute "the uninstaller's copy in Temp does not end"
}
# deploie COMMAND...: runs COMMAND's words as one line of a batch file in
# cmd, as a deployment script does (Wine would quote a word with a space);
# the status is the command's.
deploie() {
    printf '@echo off\r\n%s\r\nexit %%ERRORLEVEL%%\r\n' "$*" >"$WINEPREFIX/drive_c/deploiement.bat"
    seul cmd /c 'C:\deploiement.bat'
}
# autre_installation UNINSTALLER: what a released 32-bit installer leaves on
# a 64-bit Windows (for a 64-bit build, the other build's installation; for
# a 32-bit one, an earlier release's), made by hand, as a 32-bit installer
# cannot run beside a 64-bit build's Wine: its folder in Program Files
# (x86), version 0.9, with UNINSTALLER as its Uninstall.exe, and its keys
# in the 32-bit view.
autre_dossier='C:\Program Files (x86)\durees'
autre_installation() {
    local ici
    ici=$(unix "$autre_dossier")
    mkdir -p "$ici"
    cp "$build/durees.exe" "$build/LICENSE.txt" "$build/LISEZMOI.txt" "$ici/"
    cp "$1" "$ici/Uninstall.exe"
    local dossier=${autre_dossier//\\/\\\\} cle=${autres//\\/\\\\}
    printf '\n[%s] 0\n"DisplayName"="durees"\n"DisplayVersion"="0.9"\n"InstallLocation"="%s"\n"UninstallString"="\\"%s\\\\Uninstall.exe\\""\n' \
        "$cle\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\durees" "$dossier" "$dossier" >>"$WINEPREFIX/system.reg"
    printf '\n[%s] 0\n@="%s"\n' "$cle\\\\${cle_editeur}\\\\durees" "$dossier" >>"$WINEPREFIX/system.reg"
}
# autre_intacte: that installation is there, untouched, and nothing else.
autre_intacte() {
    egal "files in $autre_dossier" "$(cd "$(unix "$autre_dossier")" 2>/dev/null && ls -A | tr '\n' ' ')" \
        'LICENSE.txt LISEZMOI.txt Uninstall.exe durees.exe '
    egal "Uninstall entries named durees" "$(entrees)" "32:durees 0.9"
    egal "the 32-bit view's folder" "$(valeur "$autres\\$cle_editeur\\durees" @)" "$autre_dossier"
    [[ ${defaut,,} != "${autre_dossier,,}" && -e $(unix "$defaut") ]] && faute "$defaut is there"
    [[ -e $menu/durees ]] && faute "a Start-menu folder is there"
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
    # What Settings shows as the size: the installed files' bytes, in KiB,
    # rounded up.
    local octets
    octets=$(cat "$(unix "$defaut")"/* | wc -c)
    egal EstimatedSize "$(valeur "$cle" EstimatedSize)" "$(printf 'dword:%08x' $(((octets + 1023) / 1024)))"
    # Win+R and start find durees.exe by its name.
    egal "App Paths" "$(valeur "$chemins" @)" "$defaut\\durees.exe"
    egal "App Paths' Path" "$(valeur "$chemins" Path)" "$defaut"
    # The publisher's key keeps the folders chosen, for the next
    # installation and for the uninstaller.
    egal "the installation's folder" "$(valeur "$logiciels\\$cle_editeur\\durees" @)" "$defaut"
    egal "the Start-menu folder" "$(valeur "$logiciels\\$cle_editeur\\durees" 'Start Menu Folder')" durees
}
programme() {
    "${lanceur[@]}" "$defaut\\durees.exe" 3 1441 </dev/null >"$travail/sortie" 2>>"$travail/wine.log"
    egal "status of durees 3 1441" $? 0
    cmp -s "$travail/sortie" <(printf '1441 minutes font 1 jours, 0 heures et 1 minutes.\r\n') ||
        faute "durees 3 1441 writes: $(od -c "$travail/sortie" | head -n 5)"
    wineserver -w
}
# par_son_nom: the status of `start /wait durees 9`, as Win+R starts a
# program by its name: 2, durees's own for a refused choice, once Windows
# finds durees.exe by its App Paths entry; start's 1 when it does not.
par_son_nom() {
    lancer start /wait durees 9
}
programme_par_son_nom() {
    par_son_nom
    egal "status of start /wait durees 9" $? 2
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
        '      VALUE "CompanyName", L"Les d\351veloppeurs de durees"' \
        '      VALUE "LegalCopyright", L"Copyright 2026 Les d\351veloppeurs de durees. Logiciel libre sous licence MIT."' \
        '    VALUE "Translation", 0x40c, 1200' '1 14 /* RT_GROUP_ICON */' '1 24 /* RT_MANIFEST */'; do
        grep -qxF -- "$ligne" <<<"$texte" || faute "the resources lack: $ligne"
    done
    grep -qF 'level=""asInvoker""' <<<"$texte" || faute "the manifest does not ask for asInvoker"
    grep -qF '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' <<<"$texte" || faute "the manifest does not name Windows 7"
    grep -qi '<activeCodePage' <<<"$texte" && faute "the manifest sets activeCodePage"
}
desinstallateur() {
    # The uninstaller says what it is, in its own version information.
    local exe texte ligne
    exe=$(unix "$defaut\\Uninstall.exe")
    texte=$("$windres" -i "$exe" -O rc) || { faute "$windres cannot read $exe"; return; }
    for ligne in '      VALUE "FileDescription", L"D\351sinstallation de durees, le convertisseur de dur\351es"' \
        '      VALUE "CompanyName", L"Les d\351veloppeurs de durees"' "      VALUE \"ProductVersion\", \"$version\""; do
        grep -qxF -- "$ligne" <<<"$texte" || faute "the uninstaller's resources lack: $ligne"
    done
}
desinstallation_ouverte() {
    # Uninstalled while durees runs: nothing goes, and the form that waits
    # says so by its status.
    tenir "$defaut" || return
    deploie "\"$defaut\\Uninstall.exe\" /S _?=$defaut"
    egal "status of Uninstall.exe /S _?= while durees is open" $? 2
    # The usual form, whose copy in Temp finds durees open too.
    seul "$defaut\\Uninstall.exe" /S
    copie_finie
    lacher
    installe "$defaut"
}
desinstallation() {
    desinstalle "$defaut"
}
rien_ne_reste() {
    rien_de_durees
    par_son_nom
    egal "status of start /wait durees 9, uninstalled" $? 1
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
portable_ouvert() {
    # durees from the zip runs in the folder given by /D=: nothing is
    # written there, nor in the registry or the menu.
    local ici
    ici=$(unix 'C:\Outils\durees')
    mkdir -p "$ici"
    cp "$build/durees.exe" "$ici/"
    tenir 'C:\Outils\durees' || return
    seul "$installateur" /S '/D=C:\Outils\durees'
    egal "status of the installer while durees is open in the folder of /D=" $? 2
    lacher
    egal "files in C:\Outils\durees" "$(ls -A "$ici" | tr '\n' ' ')" 'durees.exe '
    egal "Uninstall entries named durees" "$(entrees)" ''
    [[ -e $menu/durees ]] && faute "a Start-menu folder is there"
    rm -r "$ici"
    rien_de_durees
}
mise_a_jour_ouverte() {
    # An older version runs while this one is installed over it, silently,
    # in its folder or another: the installer changes nothing and ends with
    # 2; once durees is closed, it replaces the older version.
    lancer "$ancien" /S || faute "the older installer fails"
    tenir "$defaut" || return
    seul "$installateur" /S
    egal "status of the installer while durees is open" $? 2
    # Elsewhere too: the older version would go first.
    seul "$installateur" /S '/D=C:\Autre\durees'
    egal "status of the installer with /D= while durees is open" $? 2
    lacher
    installe "$defaut" 0.9
    lancer "$installateur" /S || faute "the installer fails once durees is closed"
    installe "$defaut"
    desinstalle "$defaut"
    rien_de_durees
}
autre_build_ouverte() {
    # The other build, installed by a released 32-bit installer, runs: the
    # installer changes nothing.
    autre_installation "$desinstallateur"
    tenir "$autre_dossier" || return
    seul "$installateur" /S
    egal "status of the installer while the other build's durees is open" $? 2
    lacher
    autre_intacte
}
autre_build_remplacee() {
    # Closed, it goes by its own uninstaller, with its keys in the 32-bit
    # view: one installation, one entry, one menu.
    lancer "$installateur" /S || faute "the installer fails over the other build"
    installe "$defaut"
    desinstalle "$defaut"
    rien_de_durees
}
autre_build_rebelle() {
    # An uninstaller of the other build that leaves durees.exe (released
    # ones end with 0 whatever they leave): the installer stops with 2 and
    # changes nothing more.
    autre_installation "$build/durees.exe"
    lancer "$installateur" /S
    egal "status of the installer when the other build stays" $? 2
    autre_intacte
    rm -r "$(unix "$autre_dossier")"
}
autre_programme() {
    # Another program of the same publisher keeps its key when durees goes.
    printf '\n[%s] 0\n"Version"="1"\n' "${logiciels//\\/\\\\}\\\\${cle_editeur}\\\\autre" >>"$WINEPREFIX/system.reg"
    desinstalle 'C:\Autre\durees'
    grep -qxF "\"Version\"=\"1\"" "$WINEPREFIX/system.reg" || faute "the publisher's other program lost its key"
    grep -i durees "$WINEPREFIX/system.reg" | grep -vF "\\\\$cle_editeur]" | grep -vF "\\\\$cle_editeur\\\\autre]" |
        grep -q . && faute "left in the registry: $(grep -i durees "$WINEPREFIX/system.reg")"
    [[ -e $(unix 'C:\Autre\durees') ]] && faute "C:\\Autre\\durees is still there"
}

lignes=(
    installation_par_defaut "silent installation (/S) into $defaut"
    fichiers "the files and their line ends"
    raccourcis "the Start-menu shortcuts' targets"
    registre "the Uninstall entry's values"
    programme "the installed program converts"
    programme_par_son_nom "start durees (as Win+R) finds it by its name"
    ressource "the installed program's version resource, icon and manifest"
    desinstallateur "the uninstaller's own version resource"
    desinstallation_ouverte "Uninstall.exe /S _?=, then /S, while durees runs: status 2, nothing removed"
    desinstallation "silent uninstallation (Uninstall.exe /S), then the server's end"
    rien_ne_reste "nothing of durees is left, Temp aside"
    installation_ailleurs "silent installation with /D=C:\\Outils\\durees, then its uninstallation"
    portable_ouvert "durees from the zip runs where /D= points: the installer ends with 2, writes nothing"
    mise_a_jour_ouverte "an older version runs: the installer (/S) ends with 2 and changes nothing, then replaces it once closed"
)
# The other build's rows need a 64-bit Windows, where the two views differ.
if [[ -n $autres ]]; then
    # The other build's uninstaller, a released one.
    desinstallateur=$(find "$travail/ancien" -name Uninstall.exe -print -quit)
    lignes+=(
        autre_build_ouverte "the other build installed in the 32-bit view, running: the installer ends with 2, changes nothing"
        autre_build_remplacee "the other build installed, closed: replaced, one entry and one menu in the 64-bit view"
        autre_build_rebelle "the other build's uninstaller leaves durees.exe: the installer ends with 2, changes nothing"
    )
fi
# Last, as they leave the publisher's key to another program.
lignes+=(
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
