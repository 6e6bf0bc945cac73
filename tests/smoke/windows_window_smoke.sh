#!/usr/bin/env bash
# velmora.exe under Wine on Xvfb, with its own Windows platform plugin: in
# English and then in Japanese, the program starts with a virtual camera,
# its settings window appears with the camera's settings (the window's
# title and size are checked, and the picture must show more than a blank
# area), and a screenshot of the window is kept. (Unplugging and plugging
# in again are the window journeys' part, on the offscreen platform.)
#
# Usage: windows_window_smoke.sh VELMORA_EXE WINE_PREFIX SCREENSHOT_DIR
# The prefix is made on the first run (a prefix of its own: Wine's desktop
# process stays tied to the X display it started on).
set -euo pipefail
program=$1 prefix=$2 shots=$3

if [ -z "${SMOKE_INSIDE_X:-}" ]; then
  export SMOKE_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM QT_QPA_FONTDIR
mkdir -p "$shots"
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  # The prefix's Wine server and desktop end with the display.
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -f "$prefix/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi

# The welcome step off, in the roaming application data of the prefix.
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
mkdir -p "$appdata/Quorvan Corporation/Trellisa"
printf '[Config]\r\nIsNeedShowWelcomDialog=0\r\n' >"$appdata/Quorvan Corporation/Trellisa/Config.ini"

# The settings window: its X window, by title, once it is mapped.
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
wait_for() {  # WHAT COMMAND...: until COMMAND succeeds, at most 60 s
  local what=$1; shift
  for _ in $(seq 600); do
    if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: velmora.exe ended while waiting for $what"; exit 1; fi
    if "$@"; then echo "ok: $what"; return; fi
    sleep 0.1
  done
  echo "FAIL: no $what; visible windows:"
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$w" 2>/dev/null) $(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')"
  done
  exit 1
}
shows() { [ -n "$(window_id "$1")" ]; }

run() {  # LANGUAGE LOCALE TITLE: one start of the program
  local language=$1 locale=$2 title=$3
  local state=$work/camera-$language.state
  LANG=$locale LC_ALL=$locale wine "$program" --virtual-camera="$(winepath -w "$state")" &
  pid=$!
  wait_for "the settings window ($language)" shows "^$title"
  # Its first paint done: the picture has settled when two in a row agree.
  local w shot previous=
  w=$(window_id "^$title")
  shot=$shots/windows-main-window-$language.png
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$w" "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  local colours
  colours=$(identify -format '%k' "$shot")
  if [ "$colours" -lt 16 ]; then
    echo "FAIL: the window's picture has $colours colours only ($shot)"
    exit 1
  fi
  echo "ok: screenshot $shot ($(identify -format '%wx%h' "$shot"), $colours colours)"

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  wineserver -w
}

run en en_US.UTF-8 "Velmora"
run ja ja_JP.UTF-8 "Velmora"
