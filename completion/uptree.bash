# bash completion for uptree: option letters, and file names for the files that -f, -g and -i
# name. -a takes an address, for which nothing is offered.

_uptree() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # The word after a letter that takes an argument is that argument, whatever it begins with;
  # the letter may end a cluster (-tf names a file as -f does).
  if [[ $prev =~ ^-[ht]*[fgi]$ ]]; then
    compopt -o filenames 2>/dev/null  # quote and mark folders; fails only outside completion
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  elif [[ $prev =~ ^-[ht]*a$ ]]; then
    return
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h -t -f -g -a -i' -- "$cur")
  fi
}

complete -F _uptree uptree
