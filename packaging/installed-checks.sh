#!/usr/bin/env bash
# installed-checks.sh: run by a player's account on a machine where only the quorrin
# and roomsmith packages (and the tools the checks use) were installed. It plays
# from a folder of its own, far from the install folder, and checks what a player
# would see. The game it plays and the transcript it expects lie beside it
# (sample-game.commands and sample-game.transcript, which the build's own player
# is held to), and so does check-window-identity.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
expected=$here/sample-game.transcript
map=/usr/share/games/quorrin/Fajl/Sobe
data=${XDG_DATA_HOME:-$HOME/.local/share}/quorrin

ok() { printf '  ok: %s\n' "$*"; }
fail() { printf '  FAILED: %s\n' "$*" >&2; exit 1; }

cd "$(mktemp -d)"

quorrin-tty --raw < "$here/sample-game.commands" > transcript 2> messages \
    || fail "quorrin-tty ended with status $?: $(cat messages)"
cmp -s transcript "$expected" || fail "the transcript differs from the built player's: $(od -c transcript | head -20)"
ok "quorrin-tty --raw plays the sample maze byte for byte ($(wc -c < transcript) bytes)"
cmp -s "$data/Controls.txt" /usr/share/games/quorrin/Controls.txt || fail "$data/Controls.txt is not the shipped keyword file"
[ -f "$data/here.sav" ] || fail "\\save here.sav did not land in $data"
grep -qF "saved in \"$data/here.sav\"" messages || fail "\\save did not say where it saved: $(cat messages)"
ok "the player's folder $data holds the keyword file and the saved game"
[ "$(printf 'quit\n' | quorrin-tty 2>/dev/null | head -n 1)" = "-- New game --" ] || fail "quorrin-tty without --raw marks no new game"
ok "quorrin-tty speaks plain text by default"

# The player's keyword file is theirs from now on; a map named here is found here.
printf 'HELP\r\nQUIT\r\nSEE\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n' > "$data/Controls.txt"
cp "$map" mymap
printf 'see\nquit\n' | quorrin-tty --raw mymap > mine 2> messages || fail "quorrin-tty mymap: $(cat messages)"
grep -q "SEE" "$data/Controls.txt" || fail "the launcher overwrote the player's Controls.txt"
grep -q "Available exits" mine && ! grep -q "Unknown command" mine || fail "the player's own keywords were not used: $(cat mine)"
ok "the player's own Controls.txt stays, and a map named from another folder is played"

for program in quorrin roomsmith; do
    set +e
    QT_QPA_PLATFORM=offscreen timeout 4 "$program" > /dev/null 2> "$program.err"
    status=$?
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" > /dev/null 2> "$program.nodisplay"
    nodisplay=$?
    set -e
    [ $status -eq 124 ] || fail "$program offscreen ended with status $status instead of running: $(cat "$program.err")"
    [ $nodisplay -eq 1 ] && [ "$(wc -l < "$program.nodisplay")" -eq 1 ] \
        || fail "$program without a display: status $nodisplay, $(cat "$program.nodisplay")"
    ok "$program comes up offscreen and runs until stopped; without a display it says so in one line"
done

roommap check "$map" > check.out || fail "roommap check $map: $(cat check.out)"
ok "roommap check finds nothing wrong with the installed sample map"
roommap publish "$map" maze.html > publish.out 2>&1 || fail "roommap publish $map: $(cat publish.out)"
grep -q '<html' maze.html && [ "$(wc -c < maze.html)" -gt 100000 ] || fail "roommap publish wrote no page: $(head -c 300 maze.html)"
grep -qF "the keywords are those of \"$data/Controls.txt\", which the installed game plays with" publish.out \
    || fail "roommap publish took other keywords: $(cat publish.out)"
XDG_DATA_HOME=$PWD/nobody roommap publish "$map" sample.html > publish.out 2>&1 || fail "roommap publish $map: $(cat publish.out)"
grep -qF "the keywords are those of the shipped sample \"/usr/share/games/quorrin/Controls.txt\"" publish.out \
    || fail "roommap publish for a player who never played took other keywords: $(cat publish.out)"
ok "roommap publish makes a page of the installed map with the installed web player ($(wc -c < maze.html) bytes), with the player's keywords or else the sample's"

for command in quorrin quorrin-tty roomsmith roommap; do
    [ "$("$command" --version)" = "$command 1.0" ] || fail "$command --version"
    "$command" --help > help.out || fail "$command --help ended with status $?"
    [ -s help.out ] || fail "$command --help printed nothing"
    page=$(man -w "$command") || fail "man finds no page for $command"
    man -P cat "$command" > /dev/null 2>&1 || fail "man cannot show $page"
    apropos maze | grep -q "^$command " || fail "apropos maze does not find $command: $(apropos maze)"
done
ok "every command answers --help and --version, man shows its page, and apropos maze finds it"

for package in quorrin roomsmith; do
    for doc in README.md NEWS; do
        ls /usr/share/doc/$package/$doc* > /dev/null 2>&1 || fail "/usr/share/doc/$package has no $doc"
    done
done
ok "README and NEWS are in /usr/share/doc of both packages"

for app in quorrin roomsmith; do
    for file in /usr/share/applications/org.quorrin.$app.desktop /usr/share/metainfo/org.quorrin.$app.metainfo.xml \
                /usr/share/icons/hicolor/scalable/apps/org.quorrin.$app.svg /usr/share/icons/hicolor/48x48/apps/org.quorrin.$app.png; do
        [ -f "$file" ] || fail "$file is missing"
    done
done
appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.quorrin.*.metainfo.xml > appstream.out 2>&1 \
    && grep -q 'Validation was successful\.$' appstream.out || fail "appstreamcli validate --pedantic: $(cat appstream.out)"
ok "menu entries, icons and metainfo are in place, and the metainfo passes appstreamcli validate --pedantic"

"$here/check-window-identity" quorrin org.quorrin.quorrin roomsmith org.quorrin.roomsmith > identity.out 2>&1 \
    || fail "the windows' class and icon: $(cat identity.out)"
sed 's/^ *ok: /  ok: window of /' identity.out

cp "$map" maze.sobe
cp "$map" Sobe
for file in maze.sobe Sobe; do
    type=$(xdg-mime query filetype "$file")
    [ "$type" = application/x-quorrin-map ] || fail "xdg-mime query filetype $file: $type"
done
# Which of the two opens a map by default is the desktop's choice (its mimeapps.list);
# without one it is the first of the entries that name the type.
default=$(xdg-mime query default application/x-quorrin-map)
case $default in
    org.quorrin.roomsmith.desktop|org.quorrin.quorrin.desktop) ;;
    *) fail "xdg-mime query default application/x-quorrin-map: '$default'" ;;
esac
for app in quorrin roomsmith; do
    grep -q '^MimeType=.*application/x-quorrin-map;' /usr/share/applications/org.quorrin.$app.desktop \
        || fail "org.quorrin.$app.desktop is no handler of room maps"
    grep -q '^Comment\[sr@latin\]=' /usr/share/applications/org.quorrin.$app.desktop \
        || fail "org.quorrin.$app.desktop says nothing in Serbian"
done
ok "room maps (*.sobe, Sobe) are application/x-quorrin-map, opened by Roomsmith and the game (default: $default)"
