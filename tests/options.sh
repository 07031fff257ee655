# Sourced by transcript.sh and arguments.sh: the options they share, and what
# a Windows build makes of the text expected on Linux.
#
#   --version V          the version that the program must write (the build's)
#   --lanceur "CMD ..."  a command put in front of the program (an emulator)
#   --windows            expect what a Windows build writes
#
# Sets version, lanceur (an array) and windows (0 or 1), and leaves the other
# arguments in "$@".

lanceur=()
windows=0
version=''
while [[ $# -gt 0 ]]; do
    case $1 in
    --version) version=$2; shift 2 ;;
    --lanceur) read -r -a lanceur <<<"$2"; shift 2 ;;
    --windows) windows=1; shift ;;
    *) break ;;
    esac
done

# Copies standard input to standard output as the build under test writes
# text: with --windows, CR LF line ends and each letter as its byte in code
# page 850 ("é" is 0x82); otherwise unchanged.
commeLeProgramme() {
    if [[ $windows -eq 1 ]]; then
        iconv -f UTF-8 -t CP850 | LC_ALL=C sed -e 's/$/\r/'
    else
        cat
    fi
}

# Whether a Windows build's run is to be made again: Wine, now and then,
# starts a program without its standard handles. It then ends with status 1
# and writes nothing at all, since even its report finds no standard error;
# the program itself, when it ends with 1, always says why there. So a run
# that ends so, where the case expects something else, is made once more,
# and says so.
#
#   relancerSousWine STATUT ERREUR-ATTENDUE OBTENU ERREUR
#
# STATUT and the file ERREUR-ATTENDUE: what the case expects; OBTENU and
# the file ERREUR: what the run gave.
relancerSousWine() {
    [[ $windows -eq 1 && $3 == 1 && ! -s $4 ]] || return 1
    [[ $1 == 1 && ! -s $2 ]] && return 1
    echo "Wine: status 1 and nothing on standard error, as when it starts a program without its standard handles: run once more" >&2
}
