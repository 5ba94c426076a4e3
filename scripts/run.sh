#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARDA_BUILD_TESTS=OFF -DQUARDA_BUILD_BENCHMARKS=OFF
cmake --build build
exec ./build/bin/pelora-quarda "$@"
