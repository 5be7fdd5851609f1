# bash completion for uptree-paths: option letters, then the mail to read (packets, folders and
# the files of message bases). -A takes an area tag, for which nothing is offered.

_uptree_paths() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # The word after -A is the tag, whatever it begins with; -A may end a cluster.
  if [[ $prev =~ ^-h*A$ ]]; then
    return
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h -A' -- "$cur")
  else
    compopt -o filenames 2>/dev/null  # quote and mark folders; fails only outside completion
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _uptree_paths uptree-paths
