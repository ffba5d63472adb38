#!/bin/sh
# Starts or stops the PulseAudio server of the sound output test: pulse.sh start|stop DIR
# The server runs with its own runtime folder DIR and a null sink "nul"; DIR/asoundrc routes
# ALSA's default device to it (give it with ALSA_CONFIG_PATH).
set -u
action=$1
dir=$2
export PULSE_RUNTIME_PATH="$dir/run"
export PULSE_STATE_PATH="$dir/state"
export XDG_RUNTIME_DIR="$dir/run"
export HOME="$dir"
pidfile="$dir/server.pid"
case $action in
start)
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "no pulseaudio on this host: the sound output test skips"
    exit 0
  fi
  mkdir -p "$dir/run" "$dir/state"
  chmod 700 "$dir/run"
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then exit 0; fi
  cat >"$dir/asoundrc" <<CONF
pcm.!default { type pulse server "unix:$dir/run/native" }
ctl.!default { type pulse server "unix:$dir/run/native" }
CONF
  pulseaudio -n --daemonize --exit-idle-time=-1 --use-pid-file=yes \
    --load="module-null-sink sink_name=nul" \
    --load="module-native-protocol-unix socket=$dir/run/native" \
    >"$dir/server.log" 2>&1 || { cat "$dir/server.log"; echo "pulseaudio did not start"; exit 1; }
  i=0
  while [ $i -lt 100 ]; do
    if pactl --server="unix:$dir/run/native" info >/dev/null 2>&1; then
      cp "$dir/run/pid" "$pidfile" 2>/dev/null
      exit 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  cat "$dir/server.log"
  echo "pulseaudio did not come up"
  exit 1
  ;;
stop)
  pactl --server="unix:$dir/run/native" exit >/dev/null 2>&1
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 30 ]; do sleep 0.1; i=$((i + 1)); done
    kill "$pid" 2>/dev/null
  fi
  rm -f "$pidfile"
  exit 0
  ;;
esac
echo "usage: pulse.sh start|stop DIR"
exit 2
