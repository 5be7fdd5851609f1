#!/usr/bin/env bash
# Checks the bash completion of uptree: options after "-", file names after -f, -g and -i and
# attached to them (also at the end of a cluster), nothing for the address of -a or after the
# options.
#   bash check_completion.sh <completion/uptree.bash>
set -u
source "$1"
source "$(dirname "$0")/completion_checks.sh"
complete_with=_uptree
cd "$work" && touch links.lst paths.lst "my hosts.lst" && mkdir nets && touch nets/zone1.lst nets/zone2.lst

all_options=$(printf '%s\n' -a -f -g -h -i -t)
all_files=$(printf '%s\n' links.lst "my hosts.lst" nets paths.lst)

expect "$all_options" uptree -
expect "-f" uptree -t -f
expect "$all_files" uptree -f ""
expect "$all_files" uptree -g ""
expect "$all_files" uptree -i ""
expect "links.lst" uptree -f l
expect "my hosts.lst" uptree -f links.lst -i m
expect "paths.lst" uptree -tg p
expect "$all_files" uptree -thi ""
expect "-flinks.lst" uptree -fl
expect "-tgpaths.lst" uptree -tgp
expect "-imy hosts.lst" uptree -f links.lst -im
expect "-fnets/" uptree -fne
expect "$(printf '%s\n' -gnets/zone1.lst -gnets/zone2.lst)" uptree -gnets/
expect "-fnets/zone2.lst" uptree -fnets/zone2
expect "" uptree -fx
expect "" uptree -a2:50
expect "" uptree -a ""
expect "" uptree -a -
expect "" uptree -f links.lst ""
expect "" uptree -f links.lst x

report_failures
