#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the build's own throwaway world:
#   wine-run.sh STATE_DIR program.exe [args...]   run a program
#   wine-run.sh STATE_DIR --setup                 make sure prefix, display and server are up
#   wine-run.sh STATE_DIR --teardown              stop the wineserver and the display
#   wine-run.sh STATE_DIR --env                   print the environment, for a shell to eval
#
# STATE_DIR (inside the build folder) holds the 64-bit prefix, HOME and the XDG folders, so a run
# never touches the user's own prefix, home or trash. The prefix is made once, by the first caller,
# under a lock; later callers reuse it. A persistent wineserver keeps each start short.
set -u
state=$1; shift
mkdir -p "$state"
state=$(cd "$state" && pwd)

export WINEPREFIX="$state/prefix"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG_TESTS:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME="$state/home"
export XDG_DATA_HOME="$state/home/.local/share"
export XDG_CONFIG_HOME="$state/home/.config"
export XDG_CACHE_HOME="$state/home/.cache"
export XDG_RUNTIME_DIR="$state/home/.runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# WINE_RUN_DISPLAY names a display to use (a desktop's own) in place of the build's Xvfb.
display_up() {
    [ -n "${WINE_RUN_DISPLAY:-}" ] && return 0
    [ -f "$state/xvfb.pid" ] && [ -f "$state/display" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null
}

start_display() {
    display_up && return 0
    rm -f "$state/display.tmp"
    rm -f "$state/display" "$state/xvfb.pid"
    # -displayfd picks a free display number and writes it to fd 3 once the server is ready.
    exec 3>"$state/display.tmp"
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 9>&- &
    echo $! >"$state/xvfb.pid"
    exec 3>&-
    # A loaded machine can take more than a few seconds to bring it up; one that ended is reported
    # at once.
    for _ in $(seq 1 600); do
        [ -s "$state/display.tmp" ] && break
        kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$state/display.tmp" ] || { echo "wine-run: Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; return 1; }
    mv "$state/display.tmp" "$state/display"
}

current_display() {
    if [ -n "${WINE_RUN_DISPLAY:-}" ]; then echo "$WINE_RUN_DISPLAY"; else echo ":$(cat "$state/display")"; fi
}

# Writes one string value into the prefix's registry. A Wine program started right after the
# server has been seen to end at once with exit code 1 on a loaded machine, so a failed write is
# tried again; one that keeps failing is reported with the log.
reg_add() {
    for _ in 1 2 3 4 5; do
        wine reg add "$1" /v "$2" /t REG_SZ /d "$3" /f </dev/null >>"$state/wineboot.log" 2>&1 9>&- &&
            return 0
        echo "wine-run: writing $1\\$2 failed (exit code $?)" >>"$state/wineboot.log"
        sleep 1
    done
    echo "wine-run: could not write $1\\$2 into the test prefix; its log:" >&2
    tail -n 40 "$state/wineboot.log" >&2
    return 1
}

make_prefix() {
    [ -f "$WINEPREFIX/.ready" ] && return 0
    rm -rf "$WINEPREFIX"
    wineboot -i </dev/null >"$state/wineboot.log" 2>&1 9>&- || true
    "$WINESERVER" -w
    [ -d "$WINEPREFIX/drive_c/windows" ] || { echo "wine-run: wineboot failed" >&2; cat "$state/wineboot.log" >&2; return 1; }
    # No window manager runs under Xvfb: let Wine draw captions itself, which also makes a
    # window's destruction quick.
    reg_add 'HKCU\Software\Wine\X11 Driver' Managed N || return 1
    "$WINESERVER" -w
    touch "$WINEPREFIX/.ready"
}

# What the programs' faces need; the number goes up with every change, so that a prefix made by
# an earlier version of this script gets it too. Runs with the persistent server up.
fonts_version=1
fonts_current() {
    [ "$(cat "$WINEPREFIX/.fonts" 2>/dev/null)" = "$fonts_version" ]
}

set_up_fonts() {
    fonts_current && return 0
    # Wine does not pick up Debian's fonts-wine by itself here: without Tahoma and Marlett dialog
    # metrics and caption glyphs come out wrong. MS Sans Serif comes with them.
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # No Arial exists here: its texts, laid out for its widths, would take a wider face. Liberation
    # Sans (fonts-liberation2, found through fontconfig) has Arial's metrics.
    reg_add 'HKCU\Software\Wine\Fonts\Replacements' Arial 'Liberation Sans' || return 1
    echo "$fonts_version" >"$WINEPREFIX/.fonts"
}

# A crash starts Wine's debugger on its own, whose crash dialog then waits for a click that never
# comes, until the test's time limit; and its automatic mode ends the program with exit code 0 as
# often as not. Attached with a detach for its only command, the debugger prints the exception and
# the backtrace on the program's output and lets it go, so that the program ends at once with the
# exception's code. Versioned as the fonts are.
debugger_version=1
debugger_current() {
    [ "$(cat "$WINEPREFIX/.debugger" 2>/dev/null)" = "$debugger_version" ]
}

set_up_debugger() {
    debugger_current && return 0
    reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger \
        'winedbg --command detach %ld %ld' || return 1
    echo "$debugger_version" >"$WINEPREFIX/.debugger"
}

# The server outlives this script: it must hold none of our files open, or whoever reads our
# output would wait for it.
# Wine's own services start with the first program and then stay: start them here, with no
# output of ours inherited.
# The first program after a fresh server start has been seen to end at once with exit code 1 on a
# loaded machine, so the warm-up is repeated until a program really runs.
start_server() {
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 9>&-
    for _ in 1 2 3 4 5; do
        wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1 9>&- && break
        sleep 1
    done
    wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1 9>&-
}

setup() {
    (
        flock 9
        start_display || exit 1
        export DISPLAY=$(current_display)
        make_prefix || exit 1
        start_server
        set_up_fonts || exit 1
        set_up_debugger || exit 1
    ) 9>"$state/.lock"
}

teardown() {
    (
        flock 9
        "$WINESERVER" -k 2>/dev/null
        "$WINESERVER" -w 2>/dev/null
        if [ -f "$state/xvfb.pid" ]; then
            kill "$(cat "$state/xvfb.pid")" 2>/dev/null
            rm -f "$state/xvfb.pid" "$state/display"
        fi
    ) 9>"$state/.lock"
}

case "${1:-}" in
    --setup) setup; exit $? ;;
    --teardown) teardown; exit 0 ;;
esac

display_up && [ -f "$WINEPREFIX/.ready" ] && fonts_current && debugger_current || setup || exit 1
export DISPLAY=$(current_display)

if [ "${1:-}" = "--env" ]; then
    for v in WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES HOME XDG_DATA_HOME XDG_CONFIG_HOME \
             XDG_CACHE_HOME XDG_RUNTIME_DIR DISPLAY; do
        printf 'export %s=%q\n' "$v" "${!v}"
    done
    exit 0
fi

# wineserver -p keeps running once started; start it again if an earlier teardown stopped it.
"$WINESERVER" -p </dev/null >/dev/null 2>&1
# The program runs as this script's child rather than in its place. In full test runs, a test
# program put in the script's place ended now and then within a fifth of a second, with an error
# code and not a word printed (three programs in two of three runs, here); run as a child, none
# did in five runs. The cause is not known: such an end is reported, so that it can be told apart.
started=$(date +%s%N)
wine "$@"
status=$?
elapsed=$((($(date +%s%N) - started) / 1000000))
if [ $status -ne 0 ] && [ $elapsed -lt 500 ]; then
    echo "wine-run: $1 ended after $elapsed ms with exit code $status" >&2
fi
exit $status
