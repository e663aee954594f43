#!/usr/bin/env bash
# readme_figures.sh ROOT: the README's figures of what the front door takes on a
# fresh Debian 12 stay within a margin of what it takes now, so that they cannot
# drift: the Debian packages that ./quorrin play and then ./quorrin test install
# there (the installed size that apt counts, from an install simulated on top of
# a minimal system's packages), and the build folders they fill (those of this
# tree that exist). Without apt's package lists there is nothing to count from,
# and the test is skipped (status 77) with the reason.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 ROOT" >&2; exit 2; }
root=$(readlink -f "$1")
readme=$root/README.md
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
PackageMargin=10 FolderMargin=25 # per cent of what is measured now

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# stated PATTERN: the number that the README's line matching PATTERN (an extended
# regular expression whose one group is the number) states.
stated() {
    local number
    number=$(sed -nE "s#.*$1.*#\\1#p" "$readme" | head -n 1)
    [ -n "$number" ] || fail "the README states no figure where /$1/ should match"
    echo "$number"
}
# within WHAT STATED MEASURED MARGIN
within() {
    local what=$1 stated=$2 measured=$3 margin=$4
    if [ $((100 * (stated > measured ? stated - measured : measured - stated))) -gt $((margin * measured)) ]; then
        fail "the README says $what is $stated, but it is $measured now (more than $margin% apart): measure it again"
    fi
    echo "ok: $what: the README's $stated is within $margin% of $measured"
}

# The package lists, as ./quorrin names them before its first function.
eval "$(sed -n '/^PLAY_PACKAGES=(/,/^step()/p' "$root/quorrin" | sed '$d')"

compgen -G "/var/lib/apt/lists/*_Packages*" > /dev/null || skip "apt has no package lists here (apt-get update was never run)"
# apt's view of a machine with nothing installed, then with what the steps install.
: > "$scratch/status"
mkdir -p "$scratch/cache/archives/partial"
printf 'Dir::State::status "%s";\nDir::Cache "%s";\n' "$scratch/status" "$scratch/cache" > "$scratch/apt.conf"
export APT_CONFIG=$scratch/apt.conf

# added PACKAGE...: what apt would install for the packages, as NAME=VERSION lines.
added() {
    apt-get -s -q install --no-install-recommends "$@" > "$scratch/simulated" 2>&1 \
        || fail "apt-get install -s $*: $(tail -n 3 "$scratch/simulated")"
    sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' "$scratch/simulated"
}
# installed VERSIONS...: adds the packages to the simulated machine's status.
installed() {
    apt-cache show "$@" | awk '/^Package:/ { print; print "Status: install ok installed"; next } { print }' \
        >> "$scratch/status"
}
# sizes VERSIONS...: their installed size in KiB and their download size in bytes.
sizes() {
    apt-cache show "$@" | awk '/^Installed-Size:/ { kib += $2 } /^Size:/ { bytes += $2 } END { print kib + 0, bytes + 0 }'
}

# A minimal Debian 12, as debootstrap's minbase makes it: the required packages and
# apt, with /usr merged as debootstrap merges it (not by the usrmerge package).
required=$(apt-cache dumpavail | awk -v RS= '/\nPriority: required\n/ { sub(/^Package: /, ""); sub(/\n.*/, ""); print }' | sort -u)
mapfile -t base < <(added $required apt usr-is-merged)
installed "${base[@]}"
mapfile -t play < <(added "${PLAY_PACKAGES[@]}")
installed "${play[@]}"
mapfile -t tests < <(added "${BUILD_PACKAGES[@]}")
read -r play_kib play_bytes < <(sizes "${play[@]}")
read -r tests_kib tests_bytes < <(sizes "${tests[@]}")
# apt counts in decimal megabytes of 1024-byte kilobytes.
stated_play=$(stated '\| `\./quorrin play`[^|]*\|[^|]*\| ([0-9]+) MB \|') || exit 1
stated_tests=$(stated '\| `\./quorrin test` after it[^|]*\|[^|]*\| ([0-9]+) MB more \|') || exit 1
stated_apt_room=$(stated 'and apt about ([0-9]+) MiB for the packages') || exit 1
stated_play_folder=$(stated '`build-play/`: ([0-9]+) MiB') || exit 1
stated_folders=$(stated '`build/` and `build-web/`: ([0-9]+) MiB') || exit 1
stated_folder_room=$(stated 'the build folders need about ([0-9]+) MiB,') || exit 1
# apt counts in decimal megabytes of 1024-byte kilobytes, and needs room for the
# packages as downloaded and as installed.
within "what ./quorrin play installs (MB)" "$stated_play" $((play_kib * 1024 / 1000000)) $PackageMargin
within "what ./quorrin test installs after it (MB)" "$stated_tests" $((tests_kib * 1024 / 1000000)) $PackageMargin
within "the room apt needs for the tests' packages (MiB)" "$stated_apt_room" \
    $((((play_kib + tests_kib) * 1024 + play_bytes + tests_bytes) / 1048576)) $PackageMargin

mib() { du -s --block-size=1M "$@" | awk '{ total += $1 } END { print total }'; }
if [ -d "$root/build-play" ]; then
    within "build-play/ (MiB)" "$stated_play_folder" "$(mib "$root/build-play")" $FolderMargin
fi
if [ -d "$root/build" ] && [ -d "$root/build-web" ]; then
    folders=$(mib "$root/build" "$root/build-web")
    within "build/ and build-web/ (MiB)" "$stated_folders" "$folders" $FolderMargin
    within "the room the tests' build folders need (MiB)" "$stated_folder_room" "$folders" $FolderMargin
fi
