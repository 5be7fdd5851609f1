# bash completion for uptree: option letters, and file names for the files that -f, -g and -i
# name, in the next word or attached to the letter (-flinks.lst). -a takes an address, for
# which nothing is offered.

# File names that begin with $2, each behind the option word $1 (-f, -tg, ...). The prefix
# keeps bash from seeing folders, so they are marked here, and nothing follows a lone folder.
_uptree_attached_file_names() {
  local option=$1 name
  while IFS= read -r name; do
    [[ -d $name ]] && name+=/
    COMPREPLY+=("$option$name")
  done < <(compgen -f -- "$2")
  compopt -o filenames 2>/dev/null  # quote the replies; fails only outside completion
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace 2>/dev/null
  fi
}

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
  elif [[ $cur =~ ^(-[ht]*[fgi])(.+)$ ]]; then
    _uptree_attached_file_names "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-h -t -f -g -a -i' -- "$cur")
  fi
}

complete -F _uptree uptree
