#!/usr/bin/env bash
# The real program under Xvfb with the virtual camera: the settings window
# opens, the camera is unplugged (its state file moved away), "Camera
# disconnected" is confirmed with the keyboard, the connection dialog
# appears, the camera is plugged in again and the settings window comes
# back by itself, with the program running throughout.
#
# Usage: replug_smoke.sh PROGRAM   (runs its own Xvfb through xvfb-run)
set -euo pipefail
program=$1

if [ -z "${REPLUG_INSIDE_X:-}" ]; then
  export REPLUG_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work
chmod 700 "$work"
mkdir -p "$XDG_CONFIG_HOME/Quorvan Corporation/Trellisa"
printf '[Config]\nIsNeedShowWelcomDialog=0\n' > "$XDG_CONFIG_HOME/Quorvan Corporation/Trellisa/Config.ini"
state=$work/camera.state

# Sizes of the windows the program shows.
settings=1092x652 notice=480x180 connection=852x523

visible() {  # the sizes of the visible windows, one a line
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}'
  done
}
window_of() {  # the id of the visible window of size $1
  local w
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $1\$"; then echo "$w"; return; fi
  done
}
wait_for() {  # until the visible windows match the condition "$@", at most 30 s
  local what=$1; shift
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the program ended while waiting for $what"; exit 1; fi
    if "$@"; then echo "ok: $what"; return; fi
    sleep 0.1
  done
  echo "FAIL: no $what; visible windows:"; visible; exit 1
}
shows() { visible | grep -qx "$1"; }
hides() { ! visible | grep -qx "$1"; }

"$program" --virtual-camera="$state" &
pid=$!

wait_for "settings window" shows $settings
mv "$state" "$state.away"
wait_for "camera-disconnected notice" shows $notice
notice_window=$(window_of $notice)
xdotool windowfocus --sync "$notice_window" 2>/dev/null || true
xdotool key Return
wait_for "connection dialog" shows $connection
wait_for "notice closed" hides $notice
mv "$state.away" "$state"
wait_for "settings window back" shows $settings
wait_for "connection dialog closed" hides $connection
kill -0 "$pid"
