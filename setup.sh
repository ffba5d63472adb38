#!/bin/sh
# Installs what plixa needs on Debian, builds it, and either starts it or runs every test.
#   sh setup.sh run [arguments]  build the release programs and start plixa with the
#                                arguments, which are relative to the folder it is called from
#   sh setup.sh test    build with sanitizers and run the whole test suite, then fuzz every
#                       reader for 20 seconds (tests/fuzz/run.sh; any finding fails)
set -eu
userdir=$(pwd)
cd "$(dirname "$0")"
root=$(pwd)

packages="build-essential cmake pkg-config libx11-dev libxext-dev libxxf86vm-dev zlib1g-dev
  libminizip-dev librtaudio-dev libasound2-dev libgtest-dev xvfb binutils-m68k-linux-gnu
  pulseaudio pulseaudio-utils libasound2-plugins libxtst-dev xfonts-base clang libclang-rt-14-dev mtools"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi

jobs=$(nproc 2>/dev/null || echo 4)
case "${1:-run}" in
run)
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPLIXA_TESTS=OFF
  cmake --build build -j "$jobs"
  if [ $# -gt 0 ]; then shift; fi
  # Started by its absolute path, plixa keeps its settings in build/.
  cd "$userdir"
  exec "$root/build/plixa" "$@"
  ;;
test)
  cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIXA_SANITIZE=ON
  cmake --build build-test -j "$jobs"
  (cd build-test && ctest --output-on-failure -j "$jobs" --timeout 600)
  exec sh tests/fuzz/run.sh 20
  ;;
*)
  echo "usage: sh setup.sh run [arguments] | sh setup.sh test"
  exit 2
  ;;
esac
