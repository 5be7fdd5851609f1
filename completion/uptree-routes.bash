# bash completion for uptree-routes: option letters, then the path files to read. -a takes the
# head address, for which nothing is offered.

_uptree_routes() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # The word after -a is the address, whatever it begins with; -a may end a cluster.
  if [[ $prev =~ ^-h*a$ ]]; then
    return
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h -a' -- "$cur")
  else
    compopt -o filenames 2>/dev/null  # quote and mark folders; fails only outside completion
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _uptree_routes uptree-routes
