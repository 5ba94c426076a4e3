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

if command -v lintian >/dev/null; then
  echo "== lintian"
  # Warnings are printed for the reader; an error fails. The warnings that remain are known:
  # an ldconfig call CPack adds for any shared object under /usr/lib, and a changelog that
  # closes no Debian bug (these packages are not uploaded to Debian).
  lintian --fail-on error "${debs[@]}" 2>&1 | grep -v 'running with root privileges' ||
    { [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found errors"; }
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
for page in quarda pelora-quarda; do
  [ "$(as_user man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
done
[ -f /usr/share/bash-completion/completions/quarda ] || fail "the bash completion is not installed"
[ -f /usr/share/zsh/vendor-completions/_quarda ] || fail "the zsh completion is not installed"
[ -f /usr/share/fish/vendor_completions.d/quarda.fish ] || fail "the fish completion is not installed"

echo "== the desktop opens encrypted files with the program"
printf 'data' >"$home/report.doc.Quarda128"
type=$(as_user xdg-mime query filetype "$home/report.doc.Quarda128")
[ "$type" = application/x-quarda-encrypted ] || fail "the file type is \"$type\""
default=$(as_user xdg-mime query default "$type")
[ "$default" = pelora-quarda.desktop ] || fail "the default application is \"$default\""
rm "$home/report.doc.Quarda128"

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
echo "all checks passed"
