#!/usr/bin/env bash
# Checks the bash completion of uptree-paths: options after "-", nothing for the tag of -A,
# file and folder names everywhere else.
#   bash check_paths_completion.sh <completion/uptree-paths.bash>
set -u
source "$1"
source "$(dirname "$0")/completion_checks.sh"
complete_with=_uptree_paths
cd "$work" && touch in.pkt "my base.jhr" && mkdir ru.linux

all_files=$(printf '%s\n' in.pkt "my base.jhr" ru.linux)

expect "$(printf '%s\n' -A -h)" uptree-paths -
expect "" uptree-paths -A ""
expect "" uptree-paths -A R
expect "$all_files" uptree-paths ""
expect "$all_files" uptree-paths -A RU.LINUX ""
expect "my base.jhr" uptree-paths in.pkt m
expect "ru.linux" uptree-paths -ARU.LINUX r

report_failures
