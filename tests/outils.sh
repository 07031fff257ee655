# The tools that a test needs besides the build's, sourced by the scripts
# of the lourd and paquet tests, and checked before anything else runs.
#
#   outils OUTIL PAQUET [OUTIL PAQUET]...
#
# OUTIL is a command looked for in PATH, or a file's absolute path. When any
# is missing, the test ends at once with status 77, which ctest reports as
# skipped (SKIP_RETURN_CODE), naming each tool and its package; under
# DUREES_EXIGER=1 (CI and the test presets, which must run everything) it
# fails instead, with status 1.
outils() {
    local manquants=()
    while (($#)); do
        if [[ $1 == /* ]]; then
            [[ -e $1 ]] || manquants+=("$1 (package $2)")
        else
            command -v "$1" >/dev/null || manquants+=("$1 (package $2)")
        fi
        shift 2
    done
    ((${#manquants[@]})) || return 0
    if [[ ${DUREES_EXIGER:-} == 1 ]]; then
        printf 'missing, and DUREES_EXIGER=1: %s\n' "${manquants[@]}"
        exit 1
    fi
    printf 'skipped: missing %s\n' "${manquants[@]}"
    exit 77
}
