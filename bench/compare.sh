#!/bin/sh
# Compares the speed of this tree with an older commit: builds both in release beside each
# other, runs cpu_bench and machine_bench of each in turn for several rounds (the order
# swapped every round, so that a drift of the host's load hits both alike), and prints the
# median and the best of every figure and the ratios new/old.
#
#   sh bench/compare.sh COMMIT [ROUNDS]      ROUNDS defaults to 5
#
# The older commit is taken with git archive, the tree as it is (uncommitted changes too).
# Both are built in a temporary folder that is removed at the end; with PLIXA_BENCH_DIR set,
# they are built there and kept, so that the next run only rebuilds what changed. JOBS sets
# the build's parallel jobs (default 6).
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: sh bench/compare.sh COMMIT [ROUNDS]" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse --verify "$1^{commit}") || {
  echo "compare.sh: $1 is not a commit" >&2
  exit 2
}
rounds=${2:-5}
case $rounds in
'' | *[!0-9]* | 0) echo "compare.sh: ROUNDS must be a positive number" >&2; exit 2 ;;
esac
jobs=${JOBS:-6}

# The shared data (stbench, the TOS image) as this tree's build finds it.
shared=${PLIXA_SHARED_DIR:-$repo/../shared}
[ -d "$shared" ] || { echo "compare.sh: no shared data at $shared" >&2; exit 2; }
shared=$(cd "$shared" && pwd)

if [ -n "${PLIXA_BENCH_DIR:-}" ]; then
  work=$PLIXA_BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/plixa-compare.XXXXXX")
  trap 'rm -rf "$work"' EXIT INT TERM
fi

# The old sources, extracted again only when the commit changed.
if [ "$(cat "$work/old-commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$work/old-src" "$work/old-build"
  mkdir -p "$work/old-src"
  git -C "$repo" archive "$commit" | tar -x -C "$work/old-src"
  echo "$commit" >"$work/old-commit"
fi

build() {  # SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DPLIXA_TESTS=OFF \
    -DPLIXA_SHARED_DIR="$shared" >"$2.log" 2>&1 &&
    cmake --build "$2" -j "$jobs" --target cpu_bench machine_bench >>"$2.log" 2>&1 || {
    echo "compare.sh: building $1 failed; see $2.log" >&2
    exit 1
  }
}
echo "building this tree and $(git -C "$repo" log -1 --format='%h %s' "$commit")"
build "$repo" "$work/new-build"
build "$work/old-src" "$work/old-build"

# One run of both benchmarks of SIDE (new or old), their figures appended to SIDE.txt as
# "name value" lines.
run_side() {
  b=$work/$1-build/bench
  "$b/cpu_bench" >"$work/out" || { echo "compare.sh: $1 cpu_bench failed" >&2; cat "$work/out" >&2; exit 1; }
  awk '/^MIPS:/ { print "cpu-MIPS", $2 }
       /^real-time factor:/ { print "cpu-rtf", $3 }' "$work/out" >>"$work/$1.txt"
  "$b/machine_bench" >"$work/out" 2>/dev/null || {
    echo "compare.sh: $1 machine_bench failed" >&2; cat "$work/out" >&2; exit 1; }
  awk '/real-time factor/ && / frames in / { print $1 "-rtf", $NF }' "$work/out" >>"$work/$1.txt"
}

rm -f "$work/new.txt" "$work/old.txt"
i=1
while [ "$i" -le "$rounds" ]; do
  echo "round $i of $rounds"
  if [ $((i % 2)) -eq 1 ]; then run_side new; run_side old; else run_side old; run_side new; fi
  i=$((i + 1))
done

# Medians per figure (and the best round: on a loaded host the least disturbed one); stbench
# in the machine against the core alone on the same build.
awk '
  function median(list, n,   a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function best(list, n,   a, i, m) {
    n = split(list, a, " ")
    m = a[1]
    for (i = 2; i <= n; i++) if (a[i] + 0 > m + 0) m = a[i]
    return m
  }
  FNR == 1 { side = FILENAME ~ /new.txt$/ ? "new" : "old" }
  { v[side, $1] = v[side, $1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "%-14s %10s %10s %10s   %10s %10s %10s\n", "median of", "new", "old", "new/old",
           "best new", "best old", "new/old"
    for (k = 1; k <= n; k++) {
      name = order[k]
      nv = (("new", name) in v) ? median(v["new", name]) : ""
      ov = (("old", name) in v) ? median(v["old", name]) : ""
      nb = (("new", name) in v) ? best(v["new", name]) : ""
      ob = (("old", name) in v) ? best(v["old", name]) : ""
      if (nv != "") { nm[name] = nv; nbest[name] = nb }
      if (ov != "") { om[name] = ov; obest[name] = ob }
      printf "%-14s %10s %10s %10s   %10s %10s %10s\n", name, nv == "" ? "-" : sprintf("%.2f", nv),
             ov == "" ? "-" : sprintf("%.2f", ov),
             nv == "" || ov == "" || ov == 0 ? "-" : sprintf("%.3f", nv / ov),
             nb == "" ? "-" : sprintf("%.2f", nb), ob == "" ? "-" : sprintf("%.2f", ob),
             nb == "" || ob == "" || ob == 0 ? "-" : sprintf("%.3f", nb / ob)
    }
    ratio("machine stbench / cpu_bench", "stbench-rtf", "cpu-rtf")
    ratio("TOS desktop monochrome / colour", "tos-mono-rtf", "tos-col-rtf")
  }
  # A over B on each side, of the medians and of the best rounds.
  function ratio(title, a, b) {
    if (!(a in nm) || !(b in nm)) return
    printf "%s: new %.3f (best %.3f)", title, nm[a] / nm[b], nbest[a] / nbest[b]
    if ((a in om) && (b in om)) printf ", old %.3f (best %.3f)", om[a] / om[b], obest[a] / obest[b]
    printf "\n"
  }' "$work/new.txt" "$work/old.txt"
