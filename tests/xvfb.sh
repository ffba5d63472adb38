#!/bin/sh
# Starts or stops the Xvfb server that the X tests share: xvfb.sh start|stop :N
set -u
action=$1
display=$2
num=${display#:}
pidfile=${TMPDIR:-/tmp}/plixa-xvfb-$num.pid
# A recorded pid counts only while it is still our Xvfb (pids are reused).
running() {
  [ -f "$pidfile" ] && [ "$(cat "/proc/$(cat "$pidfile")/comm" 2>/dev/null)" = Xvfb ]
}
case $action in
start)
  if running; then
    exit 0
  fi
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "no Xvfb on this host: the X tests skip"
    exit 0
  fi
  # -noreset: without it the server resets whenever its last client leaves, and
  # a test connecting during that reset is refused.
  # The server writes its display number to -displayfd once it takes connections.
  # Screen 0 is true colour; screens 1 and 2 give the 16-bit and 8-bit colour paths.
  ready=$pidfile.ready
  rm -f "$ready"
  Xvfb "$display" -noreset -displayfd 3 -screen 0 1024x768x24 \
    -screen 1 800x600x16 -screen 2 800x600x8 -nolisten tcp \
    >/dev/null 2>&1 3>"$ready" &
  echo $! >"$pidfile"
  i=0
  while [ $i -lt 100 ]; do
    [ -s "$ready" ] && exit 0
    kill -0 "$(cat "$pidfile")" 2>/dev/null || { echo "Xvfb $display did not start"; exit 1; }
    sleep 0.1
    i=$((i + 1))
  done
  echo "Xvfb $display did not come up"
  exit 1
  ;;
stop)
  if running; then
    kill "$(cat "$pidfile")" 2>/dev/null
  fi
  rm -f "$pidfile" "$pidfile.ready"
  exit 0
  ;;
esac
echo "usage: xvfb.sh start|stop :N"
exit 2
