#!/bin/sh
# Pings one Quake server once for Dravimor and leaves the output in
# qping.tmp in the current folder. Run as: sh qping.bat ADDRESS
#
# The reply line is rewritten into the form the program reads:
# "time=12ms", or "time<1ms" below one millisecond. The output is written
# beside qping.tmp and renamed into place, so the program never reads a
# half-written file.

export LC_ALL=C
address=$1
# A Quake address may carry its port ("host:26000"); ping wants the host.
host=${address%:*}

# -n: no reverse look-ups. They add delay, and a host name holding "time"
# would put a false time into the reply line.
part=qping.tmp.$$
ping -n -c 1 -W 2 -- "$host" 2>&1 |
    sed -E 's/time=0\.[0-9]+ ms/time<1ms/; s/time=([0-9]+)(\.[0-9]+)? ms/time=\1ms/' >"$part"
mv -f "$part" qping.tmp
