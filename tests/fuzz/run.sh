#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ (beside the source tree's
# other builds) and fuzzes each for SECONDS, several at a time. A finding fails the run; its
# input is kept in build-fuzz/findings/NAME/ and the target's log in build-fuzz/logs/NAME.log.
#   tests/fuzz/run.sh SECONDS [NAME...]
# The corpus grows in build-fuzz/corpus/NAME/ from the seeds that make_seeds.sh writes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:?usage: run.sh SECONDS [NAME...]}
shift
build=${PLIXA_FUZZ_BUILD:-$root/build-fuzz}
jobs=${PLIXA_FUZZ_JOBS:-4}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIXA_FUZZ=ON \
  -DPLIXA_TESTS=OFF -DPLIXA_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target plixa_fuzzers -j "$jobs"

"$here/make_seeds.sh" "$build" "$build/corpus"
mkdir -p "$build/logs" "$build/findings"

if [ $# -eq 0 ]; then
  set -- $(cd "$build/tests/fuzz" && ls *_fuzz | sed 's/_fuzz$//')
fi

# One target: SECONDS of fuzzing from its corpus; 0 when nothing was found.
fuzz_one() {
  name=$1
  mkdir -p "$build/findings/$name"
  # Timeouts and memory limits count as findings: a reader must not hang or balloon.
  if "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=1200000 -artifact_prefix="$build/findings/$name/" \
      "$build/corpus/$name" >"$build/logs/$name.log" 2>&1; then
    echo "fuzz $name: no finding in $seconds s"
    return 0
  fi
  echo "fuzz $name: FINDING (log $build/logs/$name.log):"
  grep -E "ERROR|fuzz target:|SUMMARY" "$build/logs/$name.log" | head -5
  return 1
}

status=0
running=0
pids=""
for name in "$@"; do
  fuzz_one "$name" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    for p in $pids; do wait "$p" || status=1; done
    pids=""
    running=0
  fi
done
for p in $pids; do wait "$p" || status=1; done
exit $status
