#!/usr/bin/env bash
# Checks the bash completion of uptree-nodelist: options after "-", the fields after -w,
# nothing for the part of -z, -r, -n and -a, file and folder names everywhere else.
#   bash check_nodelist_completion.sh <completion/uptree-nodelist.bash>
set -u
source "$1"
source "$(dirname "$0")/completion_checks.sh"
complete_with=_uptree_nodelist
cd "$work" && touch NODELIST.362 "pnt 5020.lst" && mkdir nodelists

all_files=$(printf '%s\n' NODELIST.362 nodelists "pnt 5020.lst")

expect "$(printf '%s\n' -a -h -i -n -r -w -z)" uptree-nodelist -
expect "$(printf '%s\n' host place sysop system)" uptree-nodelist -i hosts.lst -w ""
expect "$(printf '%s\n' sysop system)" uptree-nodelist -w s
expect "" uptree-nodelist -n ""
expect "" uptree-nodelist -a 2
expect "$all_files" uptree-nodelist ""
expect "$all_files" uptree-nodelist -i ""
expect "nodelists" uptree-nodelist -n 2:5020 n
expect "pnt 5020.lst" uptree-nodelist NODELIST.362 p

report_failures
