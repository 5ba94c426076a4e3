#!/usr/bin/env bash
# Kills quarda with SIGKILL at random moments of each file operation and checks what is left.
#
#   scripts/kill-trial.sh [build folder] [kills per operation] [size in MiB] [operations...]
#
# Operations: encrypt, encrypt-over (over an earlier encrypted version, --yes), decrypt-keep,
# decrypt-delete (with an earlier plain file in the way), convert. Every trial runs in a fresh
# home; the moment of the kill is uniform over the length of an undisturbed run (the median of
# three). After each kill:
#   whole   the user's data is whole under the plain or the encrypted name (the original
#           unchanged, or the complete result), no plain bytes under an encrypted name and no
#           encrypted bytes under the plain name;
#   next    the same command run again succeeds, leaves no hidden working file, and its result
#           decrypts to the original bytes.
# A trial whose run ended before the kill does not count as a kill. Prints one line per
# operation and exits non-zero if any trial failed. QUARDA_TEST_FAST_KDF=1 (the default here,
# for test builds) takes the password derivation out of the run, so every kill lands on file
# work; set it to 0 for the real cost.
set -uo pipefail

build=${1:-build-tests}
kills=${2:-30}
size=${3:-300}
shift 3 2>/dev/null || shift $#
operations=("$@")
[ ${#operations[@]} -eq 0 ] && operations=(encrypt encrypt-over decrypt-keep decrypt-delete convert)

quarda=$(realpath "$build/bin/quarda")
export QUARDA_SYSTEM_DIR=$(realpath "$build/lib/pelora-quarda")
export QUARDA_TEST_FAST_KDF=${QUARDA_TEST_FAST_KDF:-1}
[ "$QUARDA_TEST_FAST_KDF" = 0 ] && unset QUARDA_TEST_FAST_KDF
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quarda-kill-trial.XXXXXX")
trap 'rm -rf "$work"' EXIT

q() { printf 'pw\n' | "$quarda" "$@" >/dev/null 2>&1; }

# The plain source and its 128-bit encrypted form, made once.
head -c $((size * 1024 * 1024)) /dev/urandom >"$work/plain"
mkdir "$work/make" && cp "$work/plain" "$work/make/a.bin" &&
    (cd "$work/make" && q encrypt --mode 128 --password-stdin a.bin) && mv "$work/make/a.bin.Quarda128" "$work/encrypted"
[ -f "$work/encrypted" ] || { echo "cannot make the encrypted sample" >&2; exit 2; }

# Per operation: the command, the files it starts from, the original and the result.
command_of() {
    case $1 in
    encrypt) echo "encrypt --mode 128 --password-stdin a.bin" ;;
    encrypt-over) echo "encrypt --mode 128 --yes --password-stdin a.bin" ;;
    decrypt-keep) echo "decrypt --password-stdin a.bin.Quarda128" ;;
    decrypt-delete) echo "decrypt --delete-encrypted --password-stdin a.bin.Quarda128" ;;
    convert) echo "convert --yes --password-stdin a.bin.Quarda128" ;;
    esac
}
prepare() { # operation folder
    case $1 in
    encrypt) cp "$work/plain" "$2/a.bin" ;;
    encrypt-over) cp "$work/plain" "$2/a.bin" && cp "$work/encrypted" "$2/a.bin.Quarda128" && echo older >>"$2/a.bin.Quarda128" ;;
    decrypt-keep | convert) cp "$work/encrypted" "$2/a.bin.Quarda128" ;;
    decrypt-delete) cp "$work/encrypted" "$2/a.bin.Quarda128" && echo "an earlier plain file" >"$2/a.bin" ;;
    esac
}
original_of() { case $1 in encrypt | encrypt-over) echo a.bin ;; *) echo a.bin.Quarda128 ;; esac; }
result_of() { case $1 in encrypt | encrypt-over) echo a.bin.Quarda128 ;; convert) echo a.bin.Quarda25 ;; *) echo a.bin ;; esac; }
original_bytes() { case $1 in encrypt | encrypt-over) echo "$work/plain" ;; *) echo "$work/encrypted" ;; esac; }

# Whether the file (plain or encrypted) holds the source bytes.
holds_plain() { # file
    cmp -s "$1" "$work/plain" && return 0
    local check
    check=$(mktemp -d "$work/check.XXXXXX")
    local name=${1##*/}
    cp "$1" "$check/$name" && (cd "$check" && q decrypt --delete-encrypted --password-stdin "$name")
    local ok=1
    cmp -s "$check/${name%.*}" "$work/plain" && ok=0
    rm -rf "$check"
    return $ok
}

# Checks the folder after a kill; prints the reason of a failure.
whole() { # operation folder
    local op=$1 dir=$2 original result
    original=$(original_of "$op") result=$(result_of "$op")
    for f in "$dir"/*; do
        [ -e "$f" ] || continue
        case $f in
        *.Quarda128 | *.Quarda25) cmp -s "$f" "$work/plain" && { echo "plain bytes under $(basename "$f")"; return 1; } ;;
        *) cmp -s "$f" "$work/plain" || [ "$(cat "$f" 2>/dev/null | head -c 40)" = "an earlier plain file" ] ||
            { echo "not plain under $(basename "$f")"; return 1; } ;;
        esac
    done
    if cmp -s "$dir/$original" "$(original_bytes "$op")"; then return 0; fi
    [ -f "$dir/$result" ] && holds_plain "$dir/$result" && return 0
    echo "neither the original nor a complete result"
    return 1
}

trial_op() { # operation; prints its summary line
    local op=$1 cmd duration start
    cmd=$(command_of "$op")
    # The length of an undisturbed run: the median of three.
    local base="$work/$op-timing" runs=()
    for _ in 1 2 3; do
        rm -rf "$base"
        mkdir -p "$base/home/files"
        prepare "$op" "$base/home/files"
        start=$(date +%s%N)
        (cd "$base/home/files" && HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config" XDG_DATA_HOME="$base/home/.local/share" q $cmd)
        runs+=($(( ($(date +%s%N) - start) / 1000 )))  # microseconds
    done
    rm -rf "$base"
    duration=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p)

    local killed=0 finished=0 bad_kill=0 bad_next=0 hidden_after_kill=0 trials=0 reasons=""
    while [ $killed -lt "$kills" ] && [ $trials -lt $((kills * 6)) ]; do
        trials=$((trials + 1))
        local home="$work/$op-$trials/home" dir
        dir="$home/files"
        mkdir -p "$dir"
        prepare "$op" "$dir"
        export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
        local delay=$(( (RANDOM * 32768 + RANDOM) % duration ))
        (cd "$dir" && exec "$quarda" $cmd <<<pw >/dev/null 2>&1) &
        local pid=$!
        sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
        if kill -9 $pid 2>/dev/null; then
            wait $pid 2>/dev/null
            if [ $? -eq 137 ]; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
        else
            wait $pid 2>/dev/null
            finished=$((finished + 1))
        fi
        local why
        if ! why=$(whole "$op" "$dir"); then bad_kill=$((bad_kill + 1)); reasons+=" [$trials: $why]"; fi
        hidden_after_kill=$((hidden_after_kill + $(find "$dir" -maxdepth 1 -name '.*' -type f | wc -l)))
        # The next run on the folder; where the original is gone the operation had ended.
        local said
        if [ ! -e "$dir/$(original_of "$op")" ]; then
            :
        elif ! said=$(cd "$dir" && printf 'pw\n' | "$quarda" ${cmd/--password-stdin/--yes --password-stdin} 2>&1 >/dev/null); then
            bad_next=$((bad_next + 1)); reasons+=" [$trials: next run failed: $said]"
        fi
        if [ -n "$(find "$dir" -maxdepth 1 -name '.*' -type f)" ]; then
            bad_next=$((bad_next + 1)); reasons+=" [$trials: hidden files after the next run]"
        elif ! holds_plain "$dir/$(result_of "$op")"; then
            bad_next=$((bad_next + 1)); reasons+=" [$trials: the next run's result is wrong]"
        fi
        rm -rf "$work/$op-$trials"
    done
    printf '%-15s run %d.%02d s  trials %3d  killed %3d  finished first %3d  not whole %d  next run failed %d  hidden files left by kills %d%s\n' \
        "$op" $((duration / 1000000)) $((duration % 1000000 / 10000)) $trials $killed $finished $bad_kill $bad_next $hidden_after_kill "$reasons"
    [ $bad_kill -eq 0 ] && [ $bad_next -eq 0 ] && [ $killed -ge "$kills" ]
}

status=0
echo "quarda kill trial: $kills kills per operation, ${size} MiB files, fast derivation: ${QUARDA_TEST_FAST_KDF:-0}"
for op in "${operations[@]}"; do trial_op "$op" || status=1; done
exit $status
