#!/bin/sh
# Starts Dravimor in a folder of its own. The program works in the folder
# that is current at start: its server list, ping script and help text live
# there. Started from a folder that already holds a qping.bat, it stays in
# that folder, as long as the folder and the script are the user's alone
# (owned by the user, writable by no one else): a shared folder or an
# unpacked archive must not make Dravimor run anyone's script as the user.
# Otherwise it works in $XDG_DATA_HOME/Dravimor (by default
# ~/.local/share/Dravimor), where the companion files that are missing are
# first copied from the package. Files already there are the user's and are
# never replaced.
#
# A user without settings gets a first set that works: the server list
# comes from the master servers, and the Quake directory is a folder in
# the data folder whose q95.bat starts the game client installed here.
set -eu

self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
prefix=$(dirname -- "$(dirname -- "$self")")
share=$prefix/share/dravimor
program=$prefix/lib/dravimor/dravimor

# The game clients that join a server named on their command line, in the
# order they are preferred, and the Debian packages that provide them.
clients="ezquake fteqw quakespasm vkquake ironwail darkplaces darkplaces-sdl"
client_packages="ezquake, quakespasm or darkplaces"

absolute_or() { # absolute_or VALUE FALLBACK: VALUE when it is an absolute path
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$2" ;;
    esac
}

# A text as a quoted value of Dravimor.conf: backslashes and quotes escaped.
ini_quoted() {
    printf '"%s"\n' "$(printf '%s' "$1" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')"
}

# The first game client installed, as a path; empty when there is none.
first_client() {
    PATH=$PATH:/usr/games:/usr/local/games
    for client in $clients; do
        if found=$(command -v -- "$client" 2>/dev/null) && [ -n "$found" ]; then
            printf '%s\n' "$found"
            return 0
        fi
    done
}

no_client_message() {
    echo "Dravimor: no Quake client is installed. Install one of the packages $client_packages" \
        "(for example: apt install ezquake), then press Quake! again."
}

# The q95.bat of the seeded Quake directory: it looks for a client each
# time, so one installed later is found, and hands Dravimor's arguments
# (+connect ADDRESS) on to it.
write_q95() {
    cat >"$1" <<SCRIPT
#!/bin/sh
# Made by Dravimor for a new user: starts the first Quake client installed
# here with the arguments Dravimor gives (such as +connect ADDRESS).
# Edit it to start another game.
PATH=\$PATH:/usr/games:/usr/local/games
for client in $clients; do
    if command -v -- "\$client" >/dev/null 2>&1; then
        exec "\$client" "\$@"
    fi
done
message='$(no_client_message)'
echo "\$message" >&2
command -v notify-send >/dev/null 2>&1 && notify-send -a Dravimor "Dravimor" "\$message"
exit 127
SCRIPT
}

# seed_settings CONFIG_FILE DATA_FOLDER: only for a user without settings.
seed_settings() {
    config_file=$1
    quake=$2/quake
    [ -e "$config_file" ] || [ -L "$config_file" ] && return 0
    mkdir -p -- "$(dirname -- "$config_file")" "$quake"
    [ -e "$quake/q95.bat" ] || [ -L "$quake/q95.bat" ] || write_q95 "$quake/q95.bat"
    # The Quake directory as the Settings tab writes it: backslashes and a
    # closing backslash.
    quake_dir=$(printf '%s\\' "$quake" | tr '/' '\\')
    {
        printf '[Network]\nusemasters=1\n\n[Startup]\nquakedir=%s\n' "$(ini_quoted "$quake_dir")"
    } >"$config_file"
    [ -n "$(first_client)" ] || no_client_message >&2
}

# Why the current folder's qping.bat may not run; nothing when it may.
# Links are followed to the file they name.
refusal_here() {
    if [ ! -O . ]; then
        echo "the folder $PWD belongs to another user"
    elif [ -n "$(find . -maxdepth 0 -perm /022)" ]; then
        echo "other users may change the folder $PWD"
    elif [ ! -f qping.bat ]; then
        echo "it is not a plain file"
    elif [ ! -O qping.bat ]; then
        echo "it belongs to another user"
    elif [ -n "$(find -L qping.bat -maxdepth 0 -perm /022)" ]; then
        echo "other users may change it"
    fi
}

home=${HOME:?HOME is not set}
data=$(absolute_or "${XDG_DATA_HOME:-}" "$home/.local/share")
config=$(absolute_or "${XDG_CONFIG_HOME:-}" "$home/.config")
folder=$data/Dravimor
seed_settings "$config/Dravimor/Dravimor.conf" "$folder"

stay=no
if [ -e qping.bat ] || [ -L qping.bat ]; then
    refused=$(refusal_here)
    if [ -z "$refused" ]; then
        stay=yes
    else
        echo "Dravimor does not run $PWD/qping.bat: $refused." \
            "It works in $folder with the installed qping.bat instead." >&2
    fi
fi
if [ $stay = no ]; then
    # What is made here only the user may change, whatever the umask.
    (
        umask 022
        mkdir -p -- "$folder"
        for file in qping.bat qping.pif dravimor.txt slist.txt; do
            if [ ! -e "$folder/$file" ] && [ ! -L "$folder/$file" ] && [ -f "$share/$file" ]; then
                cp -- "$share/$file" "$folder/$file"
            fi
        done
    )
    cd -- "$folder"
fi
exec "$program" "$@"
