#!/usr/bin/env bash
# Checks a Windows executable: its format, and that it imports nothing but
# the system's own DLLs, so that it runs alone, copied anywhere.
#
#   executable.sh OBJDUMP EXE PE32|PE32+
set -u
objdump=$1 exe=$2 attendu=$3
entetes=$("$objdump" -p "$exe") || exit 1
echec=0

magie=$(awk '$1 == "Magic" { print $3 }' <<<"$entetes")
if [[ $magie != "($attendu)" ]]; then
    echo "format: expected $attendu, got $magie"
    echec=1
fi

dlls=$(awk '/DLL Name:/ { print $3 }' <<<"$entetes")
[[ -n $dlls ]] || { echo "no import table found"; echec=1; }
for dll in $dlls; do
    case ${dll,,} in
    kernel32.dll | msvcrt.dll) ;;
    *) echo "imports $dll, which is not part of Windows"; echec=1 ;;
    esac
done
exit $echec
