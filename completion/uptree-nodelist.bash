# bash completion for uptree-nodelist: option letters, the fields of -w, file names for -i and
# for the nodelists. -z, -r, -n and -a take a number or an address, for which nothing is offered.

_uptree_nodelist() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  case $prev in
    -[zrna]) return ;;
    -w)
      mapfile -t COMPREPLY < <(compgen -W 'host system place sysop' -- "$cur")
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h -z -r -n -a -i -w' -- "$cur")
  else
    compopt -o filenames 2>/dev/null  # quote and mark folders; fails only outside completion
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _uptree_nodelist uptree-nodelist
