#!/bin/sh
# Starts Dravimor in a folder of its own. The program works in the folder
# that is current at start: its server list, ping script and help text live
# there. Started from a folder that already holds a qping.bat, it stays in
# that folder; otherwise it works in $XDG_DATA_HOME/Dravimor (by default
# ~/.local/share/Dravimor), where the companion files that are missing are
# first copied from the package. Files already there are the user's and are
# never replaced.
set -eu

self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
prefix=$(dirname -- "$(dirname -- "$self")")
share=$prefix/share/dravimor
program=$prefix/lib/dravimor/dravimor

if [ ! -f qping.bat ]; then
    data=${XDG_DATA_HOME:-}
    case $data in
    /*) ;;
    *) data=${HOME:?HOME is not set}/.local/share ;;
    esac
    folder=$data/Dravimor
    mkdir -p -- "$folder"
    for file in qping.bat qping.pif dravimor.txt slist.txt; do
        if [ ! -e "$folder/$file" ] && [ ! -L "$folder/$file" ] && [ -f "$share/$file" ]; then
            cp -- "$share/$file" "$folder/$file"
        fi
    done
    cd -- "$folder"
fi
exec "$program" "$@"
