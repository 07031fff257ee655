# Bash completion for durees, installed as bash-completion/completions/durees
# under the data folder, where bash-completion finds it by the command's name.
#
# First word: the menu's choices and the options. After -n or --nombres: the
# choices, or --, the end of the options. After --: the choices. After a
# choice: "-", the numbers read from standard input.
_durees()
{
    local mot=${COMP_WORDS[COMP_CWORD]}
    local -a avant=("${COMP_WORDS[@]:1:COMP_CWORD-1}")
    local propositions=''
    case ${#avant[@]}:${avant[*]} in
    0:) propositions='1 2 3 4 -h --help --version -n --nombres --' ;;
    1:-n | 1:--nombres) propositions='1 2 3 4 --' ;;
    1:-- | 2:-n\ -- | 2:--nombres\ --) propositions='1 2 3 4' ;;
    1:[1-4] | 2:-n\ [1-4] | 2:--nombres\ [1-4] | 2:--\ [1-4] | 3:-n\ --\ [1-4] | 3:--nombres\ --\ [1-4])
        propositions='-' ;;
    esac
    mapfile -t COMPREPLY < <(compgen -W "$propositions" -- "$mot")
}
complete -F _durees durees
