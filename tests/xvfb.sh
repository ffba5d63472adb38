#!/bin/sh
# Starts or stops the Xvfb server that the X tests share: xvfb.sh start|stop :N
set -u
action=$1
display=$2
num=${display#:}
pidfile=${TMPDIR:-/tmp}/plixa-xvfb-$num.pid
case $action in
start)
  if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then exit 0; fi
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  echo $! >"$pidfile"
  i=0
  while [ $i -lt 100 ]; do
    [ -e "/tmp/.X11-unix/X$num" ] && exit 0
    kill -0 "$(cat "$pidfile")" 2>/dev/null || { echo "Xvfb $display did not start"; exit 1; }
    sleep 0.1
    i=$((i + 1))
  done
  echo "Xvfb $display did not come up"
  exit 1
  ;;
stop)
  [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
  rm -f "$pidfile"
  exit 0
  ;;
esac
echo "usage: xvfb.sh start|stop :N"
exit 2
