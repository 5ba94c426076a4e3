#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60), seeded with the
# committed test vectors and, for the chunk and whole-message targets, with valid input made by
# fuzz_seeds (streams under the chunk target's key, some past a pipeline block; messages under
# the whole-message target's password). The build folder is $FUZZ_BUILD_DIR (default build-fuzz,
# relative to the repository). Exits non-zero when a target finds a crash.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-build-fuzz}
case $build in /*) ;; *) build=$root/$build ;; esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUARDA_BUILD_FUZZERS=ON -DQUARDA_BUILD_TESTS=OFF -DQUARDA_BUILD_BENCHMARKS=OFF >/dev/null
targets=(fuzz_header fuzz_chunks fuzz_armor fuzz_headerless)
ninja -C "$build" "${targets[@]}" fuzz_seeds

seeds=$build/fuzz-seeds
rm -rf "$seeds"
"$build/fuzz/fuzz_seeds" "$seeds"
vectors=$root/tests/engines/vectors
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  inputs=("$corpus")
  options=()
  case $target in
    fuzz_chunks) inputs+=("$seeds/$target"); options+=(-max_len=$((5 << 20))) ;;
    fuzz_headerless) inputs+=("$seeds/$target"); options+=(-max_len=$((256 << 10))) ;;
    *) inputs+=("$vectors") ;;
  esac
  echo "== $target for ${seconds}s"
  (cd "$build" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "${options[@]}" "${inputs[@]}")
done
echo "all fuzz targets ran ${seconds}s clean"
