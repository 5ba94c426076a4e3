#!/usr/bin/env bash
# Checks the translations against the code: every text the code marks for translation is in
# each resources/translations/*.ts with a finished translation, no .ts keeps a text the code
# no longer has, and no text a window or quarda shows was left out of the mechanism (a literal
# handed straight to a caption, label or button, or to what quarda says).
# Usage: check-translations.sh [LUPDATE]
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate) || { echo "lupdate is not installed"; exit 2; }
sources=(src)
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ts in resources/translations/*.ts; do
  cp "$ts" "$work/updated.ts"
  "$lupdate" -silent -locations none -no-obsolete "${sources[@]}" -ts "$work/updated.ts" >/dev/null 2>&1
  unfinished=$(grep -c 'type="unfinished"' "$work/updated.ts" || true)
  if [ "$unfinished" -ne 0 ]; then
    echo "$ts: $unfinished text(s) without a translation (new in the code, or unfinished):"
    grep -B2 'type="unfinished"' "$work/updated.ts" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
  if ! cmp -s <(grep -c '<message>' "$ts") <(grep -c '<message>' "$work/updated.ts"); then
    echo "$ts: holds texts the code no longer has; run the update_translations target"
    status=1
  fi
done

# Literals that go straight to what a window shows, past the translation; quarda's own words:
# what it says, its refusals of the command line, the reasons of its choices.
escaped=$({
  grep -nE '(setWindowTitle|setText|setToolTip|setPlaceholderText|addItem|addAction|setCaption)\("|new Q(Label|PushButton|CheckBox|RadioButton|GroupBox)\("|dialogparts::(label|button|flatButton|title|wrapped)\([^,]+, "[A-Za-z0-9_]+", "' \
    src/app/*.cpp src/controls/*.cpp
  grep -nE '(say|refuse)\(([a-zA-Z_.()]+ \+ )?"|skip(ped)?\([^,]+, "|ModeChoice\{[0-9]+, "|showMessage\([^;]*, "' \
    src/cli/*.cpp
  # The shell's file operations: their questions, captions, progress and refusals; the
  # operations' notices.
  grep -nE '(caption|text) = "|setItem\("|fail(ure)?\([^,]+, "' src/platform/shell/fileops/*.cpp
  grep -nE 'notice\("' src/core/operations/*.cpp
} || true)
if [ -n "$escaped" ]; then
  echo "texts shown past the translation (wrap them in Ui::tr, platform/UiText.h):"
  echo "$escaped" | sed 's/^/  /'
  status=1
fi
[ "$status" -eq 0 ] && echo "translations complete"
exit "$status"
