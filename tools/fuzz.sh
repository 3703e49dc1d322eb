#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a few seconds, so that
# they keep compiling and a crash on their corpus shows: tools/fuzz.sh [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_FUZZ=ON \
  -DTW_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
targets=()
for src in "$here"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$here/build-fuzz" -j"$jobs" --target "${targets[@]}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for t in "${targets[@]}"; do
  work="$(mktemp -d)"
  # A corpus of its own each run: the fuzzer writes new inputs into it.
  if [ -d "$here/fuzz/corpus/$t" ]; then cp -r "$here/fuzz/corpus/$t/." "$work/"; fi
  log="$work.log"
  if ! (cd "$work" && ASAN_OPTIONS=detect_leaks=0 "$here/build-fuzz/fuzz/$t" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "$work" >"$log" 2>&1); then
    tail -40 "$log"
    echo "fuzz: $t failed" >&2
    exit 1
  fi
  echo "fuzz: $t $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') executions"
  rm -rf "$work" "$log"
done
