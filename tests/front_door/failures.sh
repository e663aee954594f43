#!/usr/bin/env bash
# failures.sh ROOT: the front door when things go wrong. Each case runs ./quorrin
# build from a copy of the tree ROOT (its committed and new files) and checks the
# first line it writes on standard error:
#   no-sudo     a missing package, not root, no sudo: the exact apt-get line to run as root, each package once
#   no-network  missing packages and no package lists, no network: one line naming the logs
#   disk-full   the build folder on a full filesystem: "No space left on device" and where
#   no-verb     ./quorrin alone: its usage on standard error, nothing on standard output, status 2
#   package-folder-in-use
#               ./quorrin package FOLDER where FOLDER holds files of its own: refused, nothing removed
# The last two need root and a mount namespace (unshare); without them the case is
# skipped (status 77) with the reason.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ROOT no-sudo|no-network|disk-full|no-verb|package-folder-in-use" >&2; exit 2; }
root=$(readlink -f "$1")
case_name=$2

scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'umount -l "$scratch/small" 2>/dev/null || true; rm -rf "$scratch"' EXIT

skip() { echo "skipped: $*"; exit 77; }
tree_archive() { "$root/packaging/tree-archive" "$root"; }
copy_tree() { # copy_tree FOLDER
    mkdir -p "$1"
    tree_archive | tar -C "$1" -xf -
}
expect_first_line() { # expect_first_line PATTERN FILE
    local first; first=$(head -n 1 "$2")
    if [[ $first =~ $1 ]]; then
        echo "ok: $first"
    else
        echo "FAILED: the first line on standard error is not /$1/:" >&2
        cat "$2" >&2
        exit 1
    fi
}
# Every package looks missing to the front door: dpkg knows none of them.
missing_packages_path() {
    mkdir -p "$scratch/stubs"
    printf '#!/bin/sh\nexit 1\n' > "$scratch/stubs/dpkg-query"
    chmod 755 "$scratch/stubs" "$scratch/stubs/dpkg-query"
}
can_unshare() { [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; }

case $case_name in
    no-sudo)
        copy_tree "$scratch/tree"
        missing_packages_path
        # Only what the front door needs before it installs, and no sudo among it.
        for command in bash dirname grep id env cat; do ln -s "$(command -v "$command")" "$scratch/stubs/$command"; done
        as_user=()
        if [ "$(id -u)" = 0 ]; then
            command -v runuser >/dev/null || skip "runuser is missing, and root may always install"
            as_user=(runuser -u nobody --)
        fi
        set +e
        "${as_user[@]}" env -i PATH="$scratch/stubs" HOME="$scratch" "$scratch/stubs/bash" "$scratch/tree/quorrin" build \
            > "$scratch/out" 2> "$scratch/err"
        status=$?
        set -e
        [ $status -eq 1 ] || { echo "FAILED: status $status" >&2; cat "$scratch/err" >&2; exit 1; }
        expect_first_line '^quorrin: FAILED: .*only root can install them; as root, run: apt-get install -y --no-install-recommends build-essential g\+\+ cmake ' "$scratch/err"
        named=$(head -n 1 "$scratch/err"); named=${named##*--no-install-recommends }
        repeated=$(tr ' ' '\n' <<< "$named" | sort | uniq -d | tr '\n' ' ')
        [ -z "$repeated" ] || { echo "FAILED: the apt-get line names more than once: $repeated" >&2; exit 1; }
        ;;
    no-network)
        can_unshare || skip "needs root and a mount namespace"
        copy_tree "$scratch/tree"
        missing_packages_path
        # apt's own view of this machine, in the scratch folder: nothing installed and no
        # package lists, so every package must be fetched; and no network to fetch from.
        mkdir -p "$scratch/apt/lists/partial" "$scratch/apt/archives/partial"
        : > "$scratch/apt/status"
        cat > "$scratch/apt.conf" <<CONF
Dir::State::status "$scratch/apt/status";
Dir::State::Lists "$scratch/apt/lists";
Dir::Cache "$scratch/apt";
Dir::Cache::archives "$scratch/apt/archives";
Acquire::Retries "0";
CONF
        set +e
        unshare -m -n env APT_CONFIG="$scratch/apt.conf" PATH="$scratch/stubs:$PATH" "$scratch/tree/quorrin" build \
            > "$scratch/out" 2> "$scratch/err"
        status=$?
        set -e
        [ $status -eq 1 ] || { echo "FAILED: status $status" >&2; cat "$scratch/err" >&2; exit 1; }
        expect_first_line '^quorrin: FAILED: the Debian packages could not be fetched \(no network, or the mirror is broken\) while installing .*; see .*/build-logs/build/packages-update\.log and .*/build-logs/build/packages\.log$' "$scratch/err"
        [ "$(wc -l < "$scratch/err")" -eq 1 ] || { echo "FAILED: more than one line:" >&2; cat "$scratch/err" >&2; exit 1; }
        ;;
    disk-full)
        can_unshare || skip "needs root and a mount namespace"
        mkdir -p "$scratch/small"
        tree_archive > "$scratch/tree.tar"
        set +e
        # The tree fits; its build does not.
        unshare -m bash -c '
            mount -t tmpfs -o size=12m tmpfs "$1/small" && mkdir "$1/small/tree" && tar -C "$1/small/tree" -xf "$1/tree.tar" \
                && exec "$1/small/tree/quorrin" build
        ' _ "$scratch" > "$scratch/out" 2> "$scratch/err"
        status=$?
        set -e
        [ $status -eq 1 ] || { echo "FAILED: status $status" >&2; cat "$scratch/err" >&2; exit 1; }
        # Which step fills the disk first depends on how much each writes.
        expect_first_line '^quorrin: FAILED: No space left on device on .*/small \([0-9]+ KiB free\) while (configure|build) \((web|default)\)' "$scratch/err"
        ;;
    no-verb)
        set +e
        "$root/quorrin" > "$scratch/out" 2> "$scratch/err"
        status=$?
        set -e
        [ $status -eq 2 ] && [ ! -s "$scratch/out" ] \
            || { echo "FAILED: status $status, standard output: $(cat "$scratch/out")" >&2; exit 1; }
        expect_first_line '^Usage: \./quorrin VERB \[ARGS\]$' "$scratch/err"
        ;;
    package-folder-in-use)
        mkdir "$scratch/mine"
        echo "a file of one's own" > "$scratch/mine/notes.txt"
        set +e
        "$root/quorrin" package "$scratch/mine" > "$scratch/out" 2> "$scratch/err"
        status=$?
        set -e
        [ $status -eq 1 ] || { echo "FAILED: status $status" >&2; cat "$scratch/err" >&2; exit 1; }
        expect_first_line "^quorrin: FAILED: $scratch/mine holds what no package build left there; name a new or empty folder\$" "$scratch/err"
        [ "$(cat "$scratch/mine/notes.txt")" = "a file of one's own" ] || { echo "FAILED: the folder's file is gone" >&2; exit 1; }
        ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
