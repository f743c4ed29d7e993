#!/usr/bin/env bash
# Fails when program code could hand data to a shell: system(), popen(),
# exec of "sh -c", or processes started other than through the launcher
# (which passes arguments as a list, never as one command line).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() { echo "$1"; echo "$2"; status=1; }

calls='(^|[^A-Za-z_:.>])(std::)?(system|popen|execl|execlp)[[:space:]]*\(|"-c"'
if hits=$(grep -RnE --include='*.cpp' --include='*.h' "$calls" src tools); then
  report "Shell calls in program code:" "$hits"
fi
if hits=$(grep -RnlE --include='*.cpp' --include='*.h' 'QProcess' src tools \
    | grep -v '^src/platform/processlauncher\.cpp$'); then
  report "Processes started outside src/platform/processlauncher.cpp:" "$hits"
fi
# The launcher itself: a program and an argument list, never one string
# (a lone argument that is an address, &pid, is the started process's id).
if hits=$(grep -nE '\.start(Detached|Command)?\([^,)&][^,)]*\)|startCommand' src/platform/processlauncher.cpp); then
  report "One-string process start in the launcher:" "$hits"
fi
[ $status -eq 0 ] && echo "no shell command lines built from data"
exit $status
