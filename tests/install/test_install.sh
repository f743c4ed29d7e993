#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts
# Dravimor from there the way the desktop's menu does, with a temporary
# home, under an X server of its own:
#   tests/support/xserver.sh bash test_install.sh BUILD_DIR
# Every start runs under a time limit and is stopped by its PID.
set -euo pipefail
build=$(cd "$1" && pwd)
export QT_QPA_PLATFORM=xcb
unset XDG_DATA_HOME XDG_CONFIG_HOME
companions=(qping.bat qping.pif dravimor.txt slist.txt)

# Paths with spaces catch a launcher that forgets its quotes.
tmp=$(mktemp -d)
root="$tmp/unpacked root"
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() { # check MESSAGE COMMAND...
    local message=$1
    shift
    if "$@"; then echo "ok: $message"; else fail "$message"; fi
}

# --- The package ------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; exit 1; }
debs=("$tmp"/package/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package built"; cat "$tmp/cpack.log"; exit 1; }

check "package name" test "$(dpkg-deb -f "$deb" Package)" = dravimor
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6network6 iputils-ping xdg-utils libloc1; do
    check "depends on $dep" grep -qE "(^|, )$dep( |,|$)" <<<"$depends"
done
dpkg-deb -e "$deb" "$tmp/control"
for script in preinst postinst prerm postrm; do
    check "no $script script" test ! -e "$tmp/control/$script"
done

dpkg -x "$deb" "$root"
check "the page fetcher beside the program" test -x "$root/usr/lib/dravimor/dravimor-fetch"
desktop="$root/usr/share/applications/dravimor.desktop"
check "desktop entry is valid" desktop-file-validate "$desktop"
for file in "${companions[@]}"; do
    check "share/dravimor/$file" test -f "$root/usr/share/dravimor/$file"
done
for side in 16 32 48 256; do
    icon="$root/usr/share/icons/hicolor/${side}x$side/apps/dravimor.png"
    check "icon at $side" grep -q "PNG image data, $side x $side" <<<"$(file -b "$icon" 2>&1)"
done
man_page="$root/usr/share/man/man1/dravimor.1.gz"
check "manual page renders without warnings" \
    test -z "$(zcat "$man_page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)"

# The menu's command: the entry's Exec line, its program mapped into the root.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
check "Exec takes a link" grep -qE '(^| )%u( |$)' <<<"$exec_line"
check "entry handles qw:// links" grep -qx 'MimeType=x-scheme-handler/qw;' "$desktop"
# Started from the menu, the field code (%u) stands for nothing.
read -r -a menu_command <<<"${exec_line// %u/}"
case ${menu_command[0]} in
/*) menu_command[0]="$root${menu_command[0]}" ;;
*) menu_command[0]="$root/usr/bin/${menu_command[0]}" ;;
esac
shell_command=("$root/usr/bin/dravimor")

# --- Starting it ------------------------------------------------------------
# A settings file whose list host nobody answers on, so the program's first
# update fails fast and never rewrites slist.txt.
make_home() {
    mkdir -p "$1/.config/Dravimor"
    printf '[Network]\nlisthost=127.0.0.1:9\n' >"$1/.config/Dravimor/Dravimor.conf"
}

# start HOME DIR COMMAND...: starts the command in DIR; sets $program to the
# PID of the program the launcher became, once its window titled "Dravimor"
# is shown.
start() {
    local home=$1 dir=$2
    shift 2
    (cd "$dir" && HOME="$home" exec timeout -k 5 60 "$@") >"$tmp/program.log" 2>&1 &
    local limiter=$!
    started+=("$limiter")
    program=
    local deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        program=$(pgrep -P "$limiter" || true)
        if [ -n "$program" ] && window_shown "$program"; then
            return 0
        fi
        kill -0 "$limiter" 2>/dev/null || break
        sleep 0.2
    done
    fail "no window titled \"Dravimor\" from: $*"
    cat "$tmp/program.log"
    stop
    return 1
}

window_shown() { # window_shown PID
    local id
    for id in $(xwininfo -root -tree | awk '/ "Dravimor": / { print $1 }'); do
        if xprop -id "$id" _NET_WM_PID | grep -qx "_NET_WM_PID(CARDINAL) = $1" &&
            xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            return 0
        fi
    done
    return 1
}

stop() { # stops the program started last, and its time limit
    local limiter=${started[-1]}
    if [ -n "$program" ]; then
        kill "$program" 2>/dev/null || true
    fi
    kill "$limiter" 2>/dev/null || true
    wait "$limiter" 2>/dev/null || true
    unset 'started[-1]'
}

cwd_is() { test "$(readlink "/proc/$program/cwd")" = "$1"; }
same_as_package() { cmp -s "$root/usr/share/dravimor/$2" "$1/$2"; }

# From the menu in a new home: the app folder is made and seeded.
home="$tmp/home one"
make_home "$home"
folder="$home/.local/share/Dravimor"
if start "$home" "$home" "${menu_command[@]}"; then
    check "menu start works in ~/.local/share/Dravimor" cwd_is "$folder"
    for file in "${companions[@]}"; do
        check "$file copied into the app folder" same_as_package "$folder" "$file"
    done
    stop
fi

# Again, after the user changed the list and lost a companion file: the
# missing file comes back, the user's list stays.
printf '127.0.0.1,Mine,My Own Server,e1m1,0,8\n' >"$folder/slist.txt"
cp "$folder/slist.txt" "$tmp/users-list"
rm "$folder/qping.pif"
if start "$home" "$home" "${menu_command[@]}"; then
    check "the user's slist.txt is kept" cmp -s "$tmp/users-list" "$folder/slist.txt"
    check "a missing qping.pif is copied again" same_as_package "$folder" qping.pif
    stop
fi

# With XDG_DATA_HOME set, the app folder is made there.
home="$tmp/home two"
make_home "$home"
if start "$home" "$home" env XDG_DATA_HOME="$tmp/data home" "${menu_command[@]}"; then
    check "XDG_DATA_HOME/Dravimor is the app folder" cwd_is "$tmp/data home/Dravimor"
    check "slist.txt copied there" same_as_package "$tmp/data home/Dravimor" slist.txt
    check "nothing made in ~/.local/share" test ! -e "$home/.local/share/Dravimor"
    stop
fi

# From a shell in a folder of its own with a qping.bat: that folder stays.
home="$tmp/home three"
own="$tmp/own folder"
make_home "$home"
mkdir -p "$own"
printf '#!/bin/sh\n# my own ping script\n' >"$own/qping.bat"
cp "$own/qping.bat" "$tmp/users-script"
if start "$home" "$own" "${shell_command[@]}"; then
    check "a folder with its own qping.bat stays current" cwd_is "$own"
    check "its qping.bat is kept" cmp -s "$tmp/users-script" "$own/qping.bat"
    check "no app folder made" test ! -e "$home/.local/share/Dravimor"
    stop
fi

# With a list host that serves the page, the first update fetches it (the
# installed program runs the fetcher beside it) into the app folder's list.
listd_out="$tmp/listd.out"
page_dir="$tmp/page"
mkdir -p "$page_dir"
cp "$(dirname "$0")/../data/pages/three.plan" "$page_dir/page.plan"
timeout -k 5 120 "$build/tools/listd/dravimor-listd" "$page_dir/page.plan" 0 >"$listd_out" 2>&1 &
started+=("$!")
listd_port=
for _ in $(seq 100); do
    listd_port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$listd_out")
    [ -n "$listd_port" ] && break
    sleep 0.1
done
home="$tmp/home four"
mkdir -p "$home/.config/Dravimor"
printf '[Network]\nlisthost=127.0.0.1:%s\n' "$listd_port" >"$home/.config/Dravimor/Dravimor.conf"
folder="$home/.local/share/Dravimor"
fetched() {
    local deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        grep -qx '127.0.0.2,Test Rack 1,Shub.s Pit,dm3,12,16.' "$folder/slist.txt" 2>/dev/null &&
            return 0
        sleep 0.2
    done
    return 1
}
if [ -z "$listd_port" ]; then
    fail "dravimor-listd did not start: $(cat "$listd_out")"
elif start "$home" "$home" "${menu_command[@]}"; then
    check "the installed program fetches the page into slist.txt" fetched
    stop
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all install checks passed"
