#!/usr/bin/env bash
# The launcher's first start for a new user, with a stand-in for the
# program (no window, no network): the settings it seeds, the q95.bat it
# makes, and that it leaves existing settings alone.
#   bash test_launcher.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset XDG_DATA_HOME XDG_CONFIG_HOME

failures=0
check() { # check MESSAGE COMMAND...
    local message=$1
    shift
    if "$@"; then echo "ok: $message"; else echo "FAIL: $message"; failures=$((failures + 1)); fi
}

# An installed tree whose program only says where it ran and with what.
prefix="$tmp/pre fix"
mkdir -p "$prefix/bin" "$prefix/lib/dravimor" "$prefix/share/dravimor"
cp "$source_dir/packaging/dravimor.sh" "$prefix/bin/dravimor"
printf '#!/bin/sh\npwd >"$HOME/ran-in"\nprintf "%%s\\n" "$@" >"$HOME/ran-with"\n' \
    >"$prefix/lib/dravimor/dravimor"
chmod +x "$prefix/bin/dravimor" "$prefix/lib/dravimor/dravimor"
for file in qping.bat qping.pif dravimor.txt slist.txt; do
    cp "$source_dir/data/$file" "$prefix/share/dravimor/"
done

# A game client that logs what it is started with.
fakebin="$tmp/fake bin"
mkdir -p "$fakebin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"$CLIENT_LOG"\n' >"$fakebin/ezquake"
chmod +x "$fakebin/ezquake"

# --- A new user -------------------------------------------------------------
home="$tmp/new home"
mkdir -p "$home"
(cd "$home" && HOME="$home" timeout -k 5 10 "$prefix/bin/dravimor" qw://127.0.0.1:27500) 2>"$tmp/err"
conf="$home/.config/Dravimor/Dravimor.conf"
quake="$home/.local/share/Dravimor/quake"
check "settings seeded" test -f "$conf"
check "masters ticked" grep -qx 'usemasters=1' "$conf"
expected_dir=$(printf '%s\\' "$quake" | tr '/' '\\' | sed 's/\\/\\\\/g')
check "Quake directory in the data folder" grep -qxF "quakedir=\"$expected_dir\"" "$conf"
check "q95.bat made there" test -f "$quake/q95.bat"
check "program ran in the data folder" test "$(cat "$home/ran-in")" = "$home/.local/share/Dravimor"
check "the link reached the program" test "$(cat "$home/ran-with")" = "qw://127.0.0.1:27500"

# q95.bat hands its arguments to the first client it finds.
(cd "$quake" && PATH="$fakebin:$PATH" CLIENT_LOG="$tmp/client.log" timeout -k 5 10 \
    /bin/sh q95.bat +connect 127.0.0.1:27500)
check "q95.bat starts the client with its arguments" \
    test "$(cat "$tmp/client.log")" = "$(printf '+connect\n127.0.0.1:27500')"

# --- Settings already there stay as they are -----------------------------------
home="$tmp/old home"
mkdir -p "$home/.config/Dravimor"
printf '[Startup]\nquakedir=c:\\\\quake_sw\\\\\n' >"$home/.config/Dravimor/Dravimor.conf"
cp "$home/.config/Dravimor/Dravimor.conf" "$tmp/old.conf"
(cd "$home" && HOME="$home" timeout -k 5 10 "$prefix/bin/dravimor")
check "existing settings untouched" cmp -s "$tmp/old.conf" "$home/.config/Dravimor/Dravimor.conf"
check "no Quake folder made for them" test ! -e "$home/.local/share/Dravimor/quake"

# XDG folders are honoured.
home="$tmp/xdg home"
mkdir -p "$home"
(cd "$home" && HOME="$home" XDG_CONFIG_HOME="$tmp/xdg config" XDG_DATA_HOME="$tmp/xdg data" \
    timeout -k 5 10 "$prefix/bin/dravimor")
check "XDG_CONFIG_HOME holds the seeded settings" test -f "$tmp/xdg config/Dravimor/Dravimor.conf"
check "XDG_DATA_HOME holds the Quake folder" test -f "$tmp/xdg data/Dravimor/quake/q95.bat"

# --- A start folder that holds a qping.bat ----------------------------------
# The launcher stays there only when the folder and the script are the
# user's alone; otherwise it says what it refused and works in the data
# folder, whose qping.bat is the installed one.
#   start_folder NAME FOLDER_MODE SCRIPT_MODE STAYS REASON [as-nobody]
# as-nobody: this script (root) makes the folder and the launcher runs as
# the user nobody, for whom the folder is another user's.
start_folder() {
    local name=$1 folder_mode=$2 script_mode=$3 stays=$4 reason=$5 as=${6:-}
    local base="$tmp/start $name" runner=()
    mkdir -p "$base/home" "$base/start"
    printf '#!/bin/sh\n' >"$base/start/qping.bat"
    chmod "$script_mode" "$base/start/qping.bat"
    chmod "$folder_mode" "$base/start"
    if [ "$as" = as-nobody ]; then
        chmod 755 "$tmp" "$base"
        chown nobody "$base/home"
        runner=(setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups --)
    fi
    (cd "$base/start" && HOME="$base/home" timeout -k 5 10 "${runner[@]}" "$prefix/bin/dravimor") \
        2>"$base/err"
    if [ "$stays" = stays ]; then
        check "$name: the program ran in the start folder" test "$(cat "$base/home/ran-in")" = "$base/start"
        check "$name: nothing said" test ! -s "$base/err"
    else
        check "$name: the program ran in the data folder" \
            test "$(cat "$base/home/ran-in")" = "$base/home/.local/share/Dravimor"
        check "$name: the installed qping.bat is there" \
            cmp -s "$source_dir/data/qping.bat" "$base/home/.local/share/Dravimor/qping.bat"
        check "$name: the refusal names the script" \
            grep -qF "Dravimor does not run $base/start/qping.bat: " "$base/err"
        check "$name: and says why" grep -qF "$reason" "$base/err"
    fi
}
start_folder "own folder" 755 644 stays ""
start_folder "own private folder" 700 700 stays ""
start_folder "folder anyone may change" 777 644 refused "other users may change the folder"
start_folder "folder the group may change" 775 644 refused "other users may change the folder"
start_folder "script the group may change" 755 664 refused "other users may change it"
if [ "$(id -u)" -eq 0 ]; then
    start_folder "another user's folder" 755 644 refused "belongs to another user" as-nobody
else
    echo "SKIP   : test_launcher: a folder of another user needs root to be made"
fi

# --- No client installed: the launcher and q95.bat say which packages -------------
# /usr/games hidden in a mount namespace of its own: root makes one, anyone
# else one of their own user namespace.
namespace=()
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    namespace=(unshare -m)
elif unshare -rm true 2>/dev/null; then
    namespace=(unshare -rm)
fi
if [ ${#namespace[@]} -gt 0 ]; then
    home="$tmp/bare home"
    mkdir -p "$home"
    bare_path=/usr/sbin:/usr/bin:/sbin:/bin
    HOME="$home" PATH=$bare_path timeout -k 5 10 "${namespace[@]}" sh -c \
        'mount -t tmpfs none /usr/games && mount -t tmpfs none /usr/local/games 2>/dev/null;
         cd "$HOME" && "$0" 2>"$HOME/launcher.err";
         cd "$HOME/.local/share/Dravimor/quake" && /bin/sh q95.bat +connect 127.0.0.1:1 2>"$HOME/q95.err";
         echo $? >"$HOME/q95.status"' "$prefix/bin/dravimor"
    check "the launcher names the packages" grep -q "ezquake, quakespasm or darkplaces" "$home/launcher.err"
    check "q95.bat names the packages" grep -q "ezquake, quakespasm or darkplaces" "$home/q95.err"
    check "q95.bat fails" test "$(cat "$home/q95.status")" = 127
else
    echo "SKIP   : test_launcher: hiding /usr/games needs a mount namespace"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all launcher checks passed"
