#!/usr/bin/env bash
# Installs what is needed, builds everything with the test hooks and the strict warnings (each
# one an error) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARDA_TEST_HOOKS=ON \
  -DQUARDA_STRICT_WARNINGS=ON -DQUARDA_WERROR=ON
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure --timeout 600 -j "$(nproc)"
