# bash completion for uptree-nodelist: option letters, the fields of -w, file names for -i and
# for the nodelists. -z, -r, -n and -a take a number or an address, for which nothing is offered.

_uptree_nodelist() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local words=
  COMPREPLY=()

  case ${COMP_WORDS[COMP_CWORD - 1]} in
    -[zrna]) return ;;
    -w) words='host system place sysop' ;;
    *) [[ $cur == -* ]] && words='-h -z -r -n -a -i -w' ;;
  esac
  if [[ -n $words ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
    return
  fi
  compopt -o filenames 2>/dev/null  # quote and mark folders; fails only outside completion
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _uptree_nodelist uptree-nodelist
