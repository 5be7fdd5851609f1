#!/usr/bin/env bash
# Checks the bash completion of uptree-routes: options after "-", nothing for the address of -a,
# file and folder names everywhere else.
#   bash check_routes_completion.sh <completion/uptree-routes.bash>
set -u
source "$1"
source "$(dirname "$0")/completion_checks.sh"
complete_with=_uptree_routes
cd "$work" && touch paths.lst "more paths.lst" && mkdir bases

all_files=$(printf '%s\n' bases "more paths.lst" paths.lst)

expect "$(printf '%s\n' -a -h)" uptree-routes -
expect "" uptree-routes -a ""
expect "" uptree-routes -a 2
expect "" uptree-routes -ha ""
expect "$all_files" uptree-routes ""
expect "$all_files" uptree-routes -a 2:5020/12000 ""
expect "more paths.lst" uptree-routes paths.lst m
expect "bases" uptree-routes -a2:5020/1 b

report_failures
