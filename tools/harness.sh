#!/usr/bin/env bash
# The Wine harness shared by `make run` and every test under Wine.
#
#   tools/harness.sh start        prepare the prefix, X display, audio and a
#                                 persistent wineserver; write build/harness/env
#   tools/harness.sh stop         end exactly what `start` started
#   tools/harness.sh run CMD...   start, run CMD with the environment, stop
#
# TOLVA_DPI=144 gives the run's programs a screen of 144 DPI (default 96).
#
# Everything lives under build/: a private WINEPREFIX, the state of the run.
# Processes are stopped by the pids recorded here, never by name.
# TOLVA_SCREEN sets the size of the private X screen (default 1280x1024), to
# look at the program on another screen, for one 1920x1080.
# TOLVA_WM=openbox runs openbox on a private X screen (never on a display
# the caller already has) and lets it manage Wine's windows: the tests of
# captions, maximise buttons and double clicks as a desktop has them. Every
# other run has no window manager, and Wine places its windows itself.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
state="$root/build/harness"
# shellcheck source=tools/wine_env.sh
. "$root/tools/wine_env.sh"

log() { echo "harness: $*" >&2; }

display_usable() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
}

start_xvfb() {
  mkdir -p "$state"
  local fifo="$state/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  # -displayfd lets Xvfb choose a free display number itself: no race with
  # another harness on the same machine.
  Xvfb -displayfd 3 -screen 0 "${TOLVA_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$fifo" </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  local n
  read -r n <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$n"
  echo "$DISPLAY" >"$state/display"
}

start_pulse() {
  # A private PulseAudio with a null sink plays audio in real time, so MCI
  # playback really runs and really notifies its end on a machine without a
  # sound card. ALSA's null device would end playback about four times early;
  # with no audio at all every playback "ends" at once with a failure.
  if ! command -v pulseaudio >/dev/null 2>&1; then
    log "no pulseaudio: audio tests will fail (tools/setup.sh installs it)"
    return 0
  fi
  local dir="$state/pulse-home"
  local socket="$dir/runtime/native"
  mkdir -p "$dir/runtime"
  chmod 700 "$dir/runtime"
  # A socket left by a daemon that did not stop would pass for the new one.
  rm -f "$socket"
  cat >"$state/pulse.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
load-module module-null-sink sink_name=tolva_null
set-default-sink tolva_null
PA
  HOME="$dir" XDG_RUNTIME_DIR="$dir/runtime" \
    pulseaudio -n -F "$state/pulse.pa" --daemonize=no --exit-idle-time=-1 \
      --disable-shm=yes --use-pid-file=no </dev/null >"$state/pulse.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$state/pulse.pid"
  for _ in $(seq 50); do
    [ -S "$socket" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$socket" ]; then
    log "PulseAudio did not start (see $state/pulse.log): audio tests will fail"
    kill "$pid" 2>/dev/null
    rm -f "$state/pulse.pid"
    return 0
  fi
  export PULSE_SERVER="unix:$socket"
}

start_wm() {
  if ! command -v openbox >/dev/null 2>&1; then
    log "no openbox: the window-manager tests will fail (tools/setup.sh installs it)"
    return 0
  fi
  # Its own configuration folder: no user's rc.xml or autostart.
  local home="$state/openbox-home"
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home" openbox --sm-disable </dev/null >"$state/openbox.log" 2>&1 &
  echo $! >"$state/openbox.pid"
  # Ready once it has claimed the screen for the window-manager hints.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  log "openbox did not start (see $state/openbox.log)"
}

prepare_prefix() {
  if [ ! -f "$WINEPREFIX/.tolva-ready" ]; then
    log "creating the Wine prefix in $WINEPREFIX (once)"
    rm -rf "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.tolva-ready"
  fi
  add_symbol_font
}

# Wine draws the caption buttons with the symbols of the Marlett font; with
# no Marlett it falls back to a text font and they show as "0 1 r". Debian's
# fonts-wine has marlett.ttf in /usr/share/wine/fonts, but Debian's Wine 8
# looks for that folder as Z:\usr\share\wine\../fonts: an NT path does not
# split at "/", so the folder is not found and none of its fonts is loaded.
# The prefix's own Fonts folder is read at every start: Marlett goes there.
# Only Marlett, the one font that nothing else stands in for: the fonts of
# text stay what every test has measured.
add_symbol_font() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ ! -f "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
  fi
}

cmd_start() {
  # A start over a running harness first ends what that one started, so no
  # display or audio server is left behind without its pid file.
  cmd_stop
  mkdir -p "$state"
  if [ -n "${TOLVA_WM:-}" ] || ! display_usable; then
    start_xvfb
  fi
  [ -n "${TOLVA_WM:-}" ] && start_wm
  start_pulse
  prepare_prefix
  # One persistent wineserver for the whole run: without it every Wine
  # process start costs up to two seconds.
  wineserver -k >/dev/null 2>&1
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
  # Start the prefix's background services now, outside any caller's lock
  # or time limit: the first program of a run would otherwise pay for them.
  # The same call sets the screen's DPI for the run: 96 unless TOLVA_DPI
  # says otherwise (a look at the program at 144, say), whatever a test
  # that set its own and died left behind.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${TOLVA_DPI:-96}" /f \
    </dev/null >/dev/null 2>&1
  # With no window manager on Xvfb, a managed window takes about two seconds
  # to be destroyed; unmanaged ones go at once. Under openbox the windows
  # are managed, so that it gives them its frames and window commands.
  local managed=N
  [ -n "${TOLVA_WM:-}" ] && managed=Y
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f </dev/null >/dev/null 2>&1
  {
    echo "export WINEPREFIX='$WINEPREFIX'"
    echo "export WINEDEBUG='$WINEDEBUG' WINEARCH='$WINEARCH' WINEDLLOVERRIDES='$WINEDLLOVERRIDES'"
    echo "export DISPLAY='$DISPLAY'"
    [ -n "${PULSE_SERVER:-}" ] && echo "export PULSE_SERVER='$PULSE_SERVER'"
    # The tests that need the window manager look for it here.
    [ -n "${TOLVA_WM:-}" ] && echo "export TOLVA_WM='$TOLVA_WM'"
  } >"$state/env"
  log "ready: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
}

cmd_stop() {
  [ -d "$state" ] || return 0
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  for f in pulse openbox xvfb; do
    if [ -f "$state/$f.pid" ]; then
      kill "$(cat "$state/$f.pid")" 2>/dev/null
      rm -f "$state/$f.pid"
    fi
  done
  rm -f "$state/env"
}

case "${1:-}" in
  start) cmd_start ;;
  stop) cmd_stop ;;
  run)
    shift
    cmd_start
    trap cmd_stop EXIT
    # shellcheck disable=SC1091
    . "$state/env"
    "$@"
    exit $?
    ;;
  *) echo "usage: $0 start|stop|run CMD..." >&2; exit 2 ;;
esac
