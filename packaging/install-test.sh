#!/usr/bin/env bash
# install-test.sh SOURCE BUILD CASE [sanitized]: `cmake --install` as a user of a source
# build meets it. A sanitized build's programs name their sources for the sanitizers'
# reports, so only the others are held to hold no path of them.
#   installed  BUILD installed into a prefix of its own: no path of the source or build
#              folder in any installed file, no RUNPATH, the map's type in both packages'
#              halves, and roommap finding the installed map, sample keywords and web player
#              by its own place (and saying so, without a word of the build, once the web
#              player is gone)
#   unbuilt    a fresh configure of SOURCE without a web player says it is left out, and its
#              install, with nothing built, stops before it copies anything
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: $0 SOURCE BUILD installed|unbuilt [sanitized]" >&2; exit 2; }
source=$(readlink -f "$1")
build=$(readlink -f "$2")
folders=("$source" "$build")
[ "${4:-}" != sanitized ] || folders=()
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() { echo "FAILED: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

case $3 in
    installed)
        cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 \
            || fail "cmake --install: $(tail -n 5 "$scratch/install.log")"
        "$source/packaging/check-no-build-paths" "$prefix" "${folders[@]}"
        for package in quorrin roomsmith; do
            cmp -s "$prefix/share/mime/packages/$package.xml" "$source/packaging/org.quorrin.Map.xml" \
                || fail "the room map's type is not in share/mime/packages/$package.xml"
        done
        ok "the halves of both packages define the room map's type"

        roommap=$prefix/bin/roommap
        cd "$scratch"
        "$roommap" --help | grep -qF "(the game reads $prefix/libexec/quorrin/Fajl/Sobe)" || fail "roommap --help names another map"
        env XDG_DATA_HOME="$scratch/data" "$roommap" publish "$prefix/share/games/quorrin/Fajl/Sobe" page.html 2> said \
            || fail "roommap publish: $(cat said)"
        grep -qF "the shipped sample \"$prefix/share/games/quorrin/Controls.txt\"" said || fail "publish said: $(cat said)"
        grep -q '<html' page.html || fail "roommap publish wrote no page"
        ok "the installed roommap makes a page of the installed map with the shipped keywords and web player"

        rm -r "$prefix/share/quorrin/web"
        ! "$roommap" publish "$prefix/share/games/quorrin/Fajl/Sobe" other.html --controls "$source/maps/Controls.txt" 2> said \
            || fail "roommap publish made a page without a web player"
        grep -qF "roommap: the web player is not installed (looked in $prefix/share/quorrin/web); build it in the source tree with ./quorrin web" said \
            || fail "publish without a web player said: $(cat said)"
        ! grep -qF "$build" said || fail "publish without a web player names the build folder: $(cat said)"
        ok "without its web player, the installed roommap says where it looked and how to add it"
        ;;
    unbuilt)
        # The source as committed or added, so that nothing of the tests' own builds comes along.
        mkdir "$scratch/source"
        "$source/packaging/tree-archive" "$source" | tar -C "$scratch/source" -xf -
        cmake -S "$scratch/source" -B "$scratch/build" -G Ninja -DBUILD_TESTING=OFF > "$scratch/configure.log" 2>&1 \
            || fail "configure: $(tail -n 5 "$scratch/configure.log")"
        grep -qF "The web player is left out: $scratch/source/build-web/player holds none." "$scratch/configure.log" \
            || fail "configure did not say that the web player is left out: $(cat "$scratch/configure.log")"
        ok "configure says the web player is left out"
        ! cmake --install "$scratch/build" --prefix "$prefix" > "$scratch/install.log" 2>&1 || fail "an install of nothing built passed"
        grep -qF "Nothing was installed: $scratch/build/game/Game is missing" "$scratch/install.log" \
            || fail "the install said: $(cat "$scratch/install.log")"
        [ ! -e "$prefix" ] || fail "the install that stopped left $(find "$prefix" | wc -l) entries behind"
        ok "an install of what was not built stops before copying anything"
        ;;
    *) fail "unknown case $3" ;;
esac
