#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format; prints the files (clang-format -i FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
unformatted=$(git ls-files '*.cpp' '*.h' | while read -r f; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"
done)
if [ -n "$unformatted" ]; then
  echo "These files differ from .clang-format (clang-format -i FILE):" >&2
  echo "$unformatted" >&2
  exit 1
fi
