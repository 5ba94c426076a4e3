#!/usr/bin/env bash
# Builds the Debian packages of a build tree, installs them into this machine the way a person
# would (apt-get install ./...deb), checks the installed program as a fresh user meets it, takes
# the 25-bit engine away alone, and purges everything again, also when a check fails.
# Usage: PackageInstallTest.sh BUILD_DIR. Exit 77: skipped (the reason is printed).
set -euo pipefail
build_dir=$(cd "$1" && pwd)
packages=(pelora-quarda pelora-quarda-engine128 pelora-quarda-engine25)

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing packages into the machine needs root"
for tool in cpack dpkg dpkg-deb apt-get xdg-mime; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for p in "${packages[@]}"; do
  # Never take away a real installation of the program.
  if dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qv '^not-installed$'; then
    skip "$p is already installed on this machine; the test would remove it"
  fi
done

work=$(mktemp -d)
xvfb='' program=''
# Our files among a user's desktop files, by name.
ours_in() { ls -A "$1" 2>/dev/null | grep -i quarda || true; }
# Another apt on the machine may hold a lock for a while: wait for it, then try again.
apt_get() {
  local try out
  for try in 1 2 3 4 5 6; do
    if out=$(apt-get -o DPkg::Lock::Timeout=120 -y -q "$@" 2>&1); then
      printf '%s\n' "$out"
      return 0
    fi
    case "$out" in *"Could not get lock"*|*"Unable to acquire"*) sleep 5 ;; *) break ;; esac
  done
  printf '%s\n' "$out"
  return 1
}
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  [ -z "$program" ] || { kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; } || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  apt_get purge "${packages[@]}" >/dev/null 2>&1 || dpkg --purge --force-all "${packages[@]}" >/dev/null 2>&1 || true
  rm -rf "$work"
  for p in "${packages[@]}"; do
    if dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qv '^not-installed$'; then
      echo "FAILED: $p could not be purged" >&2
      status=1
    fi
  done
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "== building the packages"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/debs" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not make the packages"; }
debs=()
for p in "${packages[@]}"; do
  deb=$(ls "$work"/debs/"${p}"_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || fail "no package $p was made"
  debs+=("$deb")
done

echo "== the engines' packages run no scripts (their objects are plug-ins, not libraries)"
for deb in "${debs[@]:1}"; do
  control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
  case "$control" in *postinst*|*postrm*|*preinst*|*prerm*|*triggers*) fail "$(basename "$deb") has scripts: $control" ;; esac
done

echo "== hardened as Debian builds: stack protector, relro and immediate binding everywhere"
mkdir "$work/contents"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/contents"; done
for file in usr/bin/pelora-quarda usr/bin/quarda usr/libexec/quarda-clipboard-keeper \
  usr/lib/pelora-quarda/QuardaActiveDll.dll usr/lib/pelora-quarda/Quarda25ActiveDll.dll; do
  elf="$work/contents/$file"
  [ -f "$elf" ] || fail "$file is not in the packages"
  readelf -d "$elf" | grep BIND_NOW >/dev/null || fail "$file is not bound at start (-z now)"
  readelf -lW "$elf" | grep GNU_RELRO >/dev/null || fail "$file has no read-only relocations (-z relro)"
  readelf --dyn-syms -W "$elf" | grep __stack_chk_fail >/dev/null || fail "$file has no stack protector"
done

if command -v lintian >/dev/null; then
  echo "== lintian"
  # Clean of warnings and errors but for one: a changelog that closes no Debian bug (these
  # packages are not uploaded to Debian). The spelling it notes (as information) is that of
  # texts the program shows as they stand.
  lintian --fail-on warning --suppress-tags initial-upload-closes-no-bugs "${debs[@]}" 2>&1 |
    grep -v 'running with root privileges' || { [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found warnings"; }
fi

echo "== installing"
DEBIAN_FRONTEND=noninteractive apt_get install --no-install-recommends "${debs[@]}" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get could not install the packages"; }

# A user who has never started the program: a home of their own and nothing else.
home="$work/home"
mkdir -p "$home"
as_user() { env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin QUARDA_TEST_FAST_KDF=1 "$@"; }

echo "== quarda from the system path"
[ "$(as_user sh -c 'command -v quarda')" = /usr/bin/quarda ] || fail "quarda is not /usr/bin/quarda"
version=$(as_user quarda --version)
echo "$version"
case "$version" in "quarda (Pelora.Quarda) "*) ;; *) fail "unexpected version line: $version" ;; esac

echo "== the manual pages and the completions"
for page in quarda pelora-quarda quarda-clipboard-keeper; do
  [ "$(as_user man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
done
[ -f /usr/share/bash-completion/completions/quarda ] || fail "the bash completion is not installed"
[ -f /usr/share/zsh/vendor-completions/_quarda ] || fail "the zsh completion is not installed"
[ -f /usr/share/fish/vendor_completions.d/quarda.fish ] || fail "the fish completion is not installed"

echo "== a first start writes no desktop files for the user"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  display=":$(head -n 1 "$work/display")"
  on_display() { DISPLAY="$display" "$@"; }
  # A search dies (BadWindow) when a window it looks at goes meanwhile, so it is tried again.
  find_window() {
    for _ in $(seq 300); do
      w=$(on_display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
      [ -n "$w" ] && { echo "$w"; return 0; }
      sleep 0.1
    done
    return 1
  }
  viewable() { on_display xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
  env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    pelora-quarda >"$work/program.log" 2>&1 &
  program=$!
  # The two export notices of a first start, each acknowledged ("I am not in Violation").
  for notice in 1 2; do
    win=$(find_window '^Security Warning$')
    [ -n "$win" ] || { cat "$work/program.log"; fail "export notice $notice did not come"; }
    on_display xdotool windowfocus --sync "$win" key shift+Tab space
    for _ in $(seq 300); do
      viewable "$win" || break
      sleep 0.1
    done
  done
  # The main window is shown once the association steps have run.
  win=$(find_window '^Pelora\.Quarda$')
  [ -n "$win" ] || { cat "$work/program.log"; fail "the main window did not come"; }
  kill "$program"; wait "$program" 2>/dev/null || true; program=''
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=''
  [ -f "$home/.config/pelora-quarda/registry.sqlite3" ] || fail "the program did not start as this user"
  for folder in .local/share/applications .local/share/mime/packages .local/share/icons/hicolor/scalable/apps \
    .local/share/icons/hicolor/scalable/mimetypes; do
    [ -z "$(ours_in "$home/$folder")" ] || fail "the first start wrote $folder/$(ours_in "$home/$folder")"
  done
  ! grep -qi quarda "$home/.config/mimeapps.list" 2>/dev/null || fail "the first start set a default in mimeapps.list"
else
  echo "Xvfb or xdotool is not installed: the first start is not tried"
fi

echo "== the desktop opens encrypted files with the program, and nothing else"
printf 'data' >"$home/report.doc.Quarda128"
type=$(as_user xdg-mime query filetype "$home/report.doc.Quarda128")
[ "$type" = application/x-quarda-encrypted ] || fail "the file type is \"$type\""
default=$(as_user xdg-mime query default "$type")
[ "$default" = pelora-quarda.desktop ] || fail "the default application is \"$default\""
rm "$home/report.doc.Quarda128"
default=$(as_user xdg-mime query default application/octet-stream)
case "$default" in *quarda*) fail "the default application of unknown files is \"$default\"" ;; esac

echo "== both engines"
cd "$home"
printf 'minutes\n' >both.txt
printf 'pw\n' | as_user quarda encrypt --password-stdin --mode 25 both.txt >/dev/null
[ -f both.txt.Quarda25 ] || fail "the 25-bit engine did not encrypt"
printf 'pw\n' | as_user quarda decrypt --password-stdin --delete-encrypted both.txt.Quarda25 >/dev/null
[ "$(cat both.txt)" = minutes ] || fail "the 25-bit engine did not decrypt"

echo "== the 25-bit engine taken away alone"
apt_get remove pelora-quarda-engine25 >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "removal failed"; }
for p in pelora-quarda pelora-quarda-engine128; do
  dpkg-query -W -f='${db:Status-Status}' "$p" | grep -q '^installed$' || fail "$p went with the 25-bit engine"
done
[ ! -e /usr/lib/pelora-quarda/Quarda25ActiveDll.dll ] || fail "the 25-bit engine is still there"
printf 'agenda\n' >only128.txt
out=$(printf 'pw\n' | as_user quarda encrypt --password-stdin only128.txt)
[ "$out" = only128.txt.Quarda128 ] || fail "encrypt without a mode made \"$out\""
printf 'pw\n' | as_user quarda decrypt --password-stdin --delete-encrypted only128.txt.Quarda128 >/dev/null
[ "$(cat only128.txt)" = agenda ] || fail "the 128-bit engine alone did not decrypt"
set +e
printf 'pw\n' | as_user quarda encrypt --password-stdin --mode 25 only128.txt >/dev/null 2>"$work/err"
code=$?
set -e
[ "$code" -eq 2 ] && grep -q 'engine is not installed' "$work/err" ||
  { cat "$work/err"; fail "--mode 25 without its engine ended with $code, not 2 and its reason"; }
[ "$(cat only128.txt)" = agenda ] && [ ! -e only128.txt.Quarda25 ] || fail "a refused encryption changed the file"
cd /

echo "== purging"
apt_get purge "${packages[@]}" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "purge failed"; }
for path in /usr/bin/quarda /usr/bin/pelora-quarda /usr/lib/pelora-quarda /usr/share/applications/pelora-quarda.desktop; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
for type in application/x-quarda-encrypted application/octet-stream; do
  default=$(as_user xdg-mime query default "$type")
  case "$default" in *quarda*) fail "after the purge the default application of $type is \"$default\"" ;; esac
done
echo "all checks passed"
