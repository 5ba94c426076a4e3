#!/usr/bin/env bash
# Kills quarda with SIGKILL at random moments of each file operation and checks what is left.
#
#   scripts/kill-trial.sh [build folder] [kills per operation] [size in MiB] [operations...]
#
# Operations: encrypt, encrypt-over (over an earlier encrypted version, --yes), decrypt-keep,
# decrypt-delete (with an earlier plain file in the way), convert, batch (five files of a fifth
# of the size each, encrypted in one call). Every trial runs in a fresh home; the moment of the
# kill is uniform over the length of an undisturbed run (the median of three). After each kill:
#   whole   the user's data is whole under the plain or the encrypted name (the original
#           unchanged, or the complete result), no plain bytes under an encrypted name and no
#           encrypted bytes under the plain name;
#   next    the same command run again succeeds, leaves no hidden working file, and its result
#           decrypts to the original bytes.
# A trial whose run ended before the kill does not count as a kill. Then two more trials per
# run, without kills: another program writes to the file at a random moment of an encryption
# (an append by name), or saves a new version over it (a new file renamed over the name); the
# write must never be lost (it is under the plain name, or in the encrypted result) and a saved
# version must stay under its name. Prints one line per operation and exits non-zero if any
# trial failed. QUARDA_TEST_FAST_KDF=1 (the default here,
# for test builds) takes the password derivation out of the run, so every kill lands on file
# work; set it to 0 for the real cost.
set -uo pipefail

build=${1:-build-tests}
kills=${2:-30}
size=${3:-300}
shift 3 2>/dev/null || shift $#
operations=("$@")
[ ${#operations[@]} -eq 0 ] && operations=(encrypt encrypt-over decrypt-keep decrypt-delete convert batch writer rename)

quarda=$(realpath "$build/bin/quarda")
export QUARDA_SYSTEM_DIR=$(realpath "$build/lib/pelora-quarda")
export QUARDA_TEST_FAST_KDF=${QUARDA_TEST_FAST_KDF:-1}
[ "$QUARDA_TEST_FAST_KDF" = 0 ] && unset QUARDA_TEST_FAST_KDF
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quarda-kill-trial.XXXXXX")
trap 'rm -rf "$work"' EXIT

q() { printf 'pw\n' | "$quarda" "$@" >/dev/null 2>&1; }

# The plain source, a fifth of it for the batch, and its 128-bit encrypted form, made once.
head -c $((size * 1024 * 1024)) /dev/urandom >"$work/plain"
mkdir "$work/make" && cp "$work/plain" "$work/make/a.bin" &&
    (cd "$work/make" && q encrypt --mode 128 --password-stdin a.bin) && mv "$work/make/a.bin.Quarda128" "$work/encrypted"
[ -f "$work/encrypted" ] || { echo "cannot make the encrypted sample" >&2; exit 2; }
head -c $((size * 1024 * 1024 / 5)) "$work/plain" >"$work/part"

# Per operation: the command, the files it starts from, the original and the result.
command_of() {
    case $1 in
    encrypt) echo "encrypt --mode 128 --password-stdin a.bin" ;;
    encrypt-over) echo "encrypt --mode 128 --yes --password-stdin a.bin" ;;
    decrypt-keep) echo "decrypt --password-stdin a.bin.Quarda128" ;;
    decrypt-delete) echo "decrypt --delete-encrypted --password-stdin a.bin.Quarda128" ;;
    convert) echo "convert --yes --password-stdin a.bin.Quarda128" ;;
    batch) echo "encrypt --mode 128 --yes --password-stdin b1.bin b2.bin b3.bin b4.bin b5.bin" ;;
    esac
}
prepare() { # operation folder
    case $1 in
    encrypt) cp "$work/plain" "$2/a.bin" ;;
    encrypt-over) cp "$work/plain" "$2/a.bin" && cp "$work/encrypted" "$2/a.bin.Quarda128" && echo older >>"$2/a.bin.Quarda128" ;;
    decrypt-keep | convert) cp "$work/encrypted" "$2/a.bin.Quarda128" ;;
    decrypt-delete) cp "$work/encrypted" "$2/a.bin.Quarda128" && echo "an earlier plain file" >"$2/a.bin" ;;
    batch) for i in 1 2 3 4 5; do cp "$work/part" "$2/b$i.bin"; done ;;
    esac
}
original_of() { case $1 in encrypt | encrypt-over) echo a.bin ;; *) echo a.bin.Quarda128 ;; esac; }
result_of() { case $1 in encrypt | encrypt-over) echo a.bin.Quarda128 ;; convert) echo a.bin.Quarda25 ;; *) echo a.bin ;; esac; }
original_bytes() { case $1 in encrypt | encrypt-over) echo "$work/plain" ;; *) echo "$work/encrypted" ;; esac; }

# Whether the file (plain or encrypted) holds the source bytes (or, as the second argument
# says, other bytes).
holds_plain() { # file [bytes]
    local want=${2:-$work/plain}
    cmp -s "$1" "$want" && return 0
    local check
    check=$(mktemp -d "$work/check.XXXXXX")
    local name=${1##*/}
    cp "$1" "$check/$name" && (cd "$check" && q decrypt --delete-encrypted --password-stdin "$name")
    local ok=1
    cmp -s "$check/${name%.*}" "$want" && ok=0
    rm -rf "$check"
    return $ok
}

# Checks the folder after a kill; prints the reason of a failure.
whole() { # operation folder
    local op=$1 dir=$2 original result
    if [ "$op" = batch ]; then
        for i in 1 2 3 4 5; do
            [ -f "$dir/b$i.bin.Quarda128" ] && cmp -s "$dir/b$i.bin.Quarda128" "$work/part" &&
                { echo "plain bytes under b$i.bin.Quarda128"; return 1; }
            cmp -s "$dir/b$i.bin" "$work/part" && continue
            [ -f "$dir/b$i.bin.Quarda128" ] && holds_plain "$dir/b$i.bin.Quarda128" "$work/part" && continue
            echo "b$i.bin is neither whole nor encrypted whole"
            return 1
        done
        return 0
    fi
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
        (cd "$base/home/files" && HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config" XDG_DATA_HOME="$base/home/.local/share" XDG_STATE_HOME="$base/home/.local/state" q $cmd)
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
        export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state"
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
        if [ "$op" = batch ]; then
            local left=()
            for i in 1 2 3 4 5; do [ -e "$dir/b$i.bin" ] && left+=("b$i.bin"); done
            if [ ${#left[@]} -gt 0 ] && ! said=$(cd "$dir" && printf 'pw\n' | "$quarda" encrypt --mode 128 --yes --password-stdin "${left[@]}" 2>&1 >/dev/null); then
                bad_next=$((bad_next + 1)); reasons+=" [$trials: next run failed: $said]"
            fi
            for i in 1 2 3 4 5; do
                holds_plain "$dir/b$i.bin.Quarda128" "$work/part" || { bad_next=$((bad_next + 1)); reasons+=" [$trials: b$i.bin.Quarda128 is wrong]"; }
            done
            [ -n "$(find "$dir" -maxdepth 1 -name '.*' -type f)" ] && { bad_next=$((bad_next + 1)); reasons+=" [$trials: hidden files after the next run]"; }
            rm -rf "$work/$op-$trials"
            continue
        elif [ ! -e "$dir/$(original_of "$op")" ]; then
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

# Another program writes to a.bin (an append by name, never creating it) or saves a new version
# over it (a new file renamed over the name) at a random moment of an encryption; prints its
# summary line.
writer_trial() { # writer|rename
    local kind=$1 cmd="encrypt --mode 128 --password-stdin a.bin" runs=() start
    local base="$work/$kind-timing"
    for _ in 1 2 3; do
        rm -rf "$base" && mkdir -p "$base/home/files" && cp "$work/plain" "$base/home/files/a.bin"
        start=$(date +%s%N)
        (cd "$base/home/files" && HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config" XDG_STATE_HOME="$base/home/.local/state" q $cmd)
        runs+=($(( ($(date +%s%N) - start) / 1000 )))
    done
    rm -rf "$base"
    local duration line="a line another program wrote"
    duration=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p)
    local trials=0 wrote=0 done_ok=0 refused=0 lost=0 hidden=0 reasons=""
    while [ $trials -lt "$kills" ]; do
        trials=$((trials + 1))
        local home="$work/$kind-$trials/home" dir
        dir="$home/files"
        mkdir -p "$dir" && cp "$work/plain" "$dir/a.bin"
        export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state" XDG_DATA_HOME="$home/.local/share"
        local delay=$(( (RANDOM * 32768 + RANDOM) % duration ))
        (cd "$dir" && exec "$quarda" $cmd <<<pw >/dev/null 2>&1) &
        local pid=$!
        sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
        local written=0
        if [ "$kind" = writer ]; then
            printf '%s\n' "$line" | dd of="$dir/a.bin" oflag=append conv=notrunc,nocreat status=none 2>/dev/null && written=1
        else
            cat "$work/plain" >"$dir/.a.bin.new~" && printf '%s\n' "$line" >>"$dir/.a.bin.new~" && mv -f "$dir/.a.bin.new~" "$dir/a.bin" && written=1
        fi
        wait $pid && done_ok=$((done_ok + 1)) || refused=$((refused + 1))
        wrote=$((wrote + written))
        if [ $written -eq 1 ]; then
            # The written version is whole under the plain name, or is what the encrypted file holds.
            { cat "$work/plain"; printf '%s\n' "$line"; } >"$work/written"
            if ! cmp -s "$dir/a.bin" "$work/written" && ! { [ -f "$dir/a.bin.Quarda128" ] && holds_plain "$dir/a.bin.Quarda128" "$work/written"; }; then
                lost=$((lost + 1)); reasons+=" [$trials: the write is lost]"
            fi
            if [ "$kind" = rename ] && ! cmp -s "$dir/a.bin" "$work/written"; then
                lost=$((lost + 1)); reasons+=" [$trials: the saved version is not under its name]"
            fi
        fi
        [ -n "$(find "$dir" -maxdepth 1 -name '.*' -type f)" ] && { hidden=$((hidden + 1)); reasons+=" [$trials: hidden files left]"; }
        rm -rf "$work/$kind-$trials"
    done
    printf '%-15s run %d.%02d s  trials %3d  writes %3d  done %3d  refused %3d  writes lost %d  hidden files left %d%s\n' \
        "$kind" $((duration / 1000000)) $((duration % 1000000 / 10000)) $trials $wrote $done_ok $refused $lost $hidden "$reasons"
    [ $lost -eq 0 ] && [ $hidden -eq 0 ]
}

status=0
echo "quarda kill trial: $kills kills per operation, ${size} MiB files, fast derivation: ${QUARDA_TEST_FAST_KDF:-0}"
for op in "${operations[@]}"; do
    case $op in
    writer | rename) writer_trial "$op" || status=1 ;;
    *) trial_op "$op" || status=1 ;;
    esac
done
exit $status
