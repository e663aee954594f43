#!/bin/sh
# launcher-test.sh LAUNCHER PROGRAM: the launcher as a player meets it, in an install
# tree of its own whose program only reports where it was started and with
# what: many first starts at once, file options from where they were typed,
# and the player's folder private whatever the umask.
set -eu
launcher=$(readlink -f "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
name=$(basename "$launcher")
program=$2
mkdir -p "$tree/games" "$tree/libexec/quorrin/game" "$tree/typed here"
cp "$launcher" "$tree/games/$name"
chmod +x "$tree/games/$name"
printf 'HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n' > "$tree/libexec/quorrin/Controls.txt"
cat > "$tree/libexec/quorrin/game/$program" <<'PROGRAM'
#!/bin/sh
printf '%s\n' "$PWD" > "$REPORT"
for argument do printf '[%s]\n' "$argument" >> "$REPORT"; done
PROGRAM
chmod +x "$tree/libexec/quorrin/game/$program"
failures=0
fail() { printf 'FAILED: %s\n' "$*" >&2; failures=$((failures + 1)); }

# Twelve first starts at once: each starts, and one copy of the keyword file is left.
for round in 1 2 3 4 5; do
    home=$tree/home$round
    mkdir "$home"
    pids=
    for start in 1 2 3 4 5 6 7 8 9 10 11 12; do
        HOME=$home XDG_DATA_HOME= REPORT=$home/report$start "$tree/games/$name" 2> "$home/err$start" &
        pids="$pids $!"
    done
    for pid in $pids; do wait "$pid" || fail "round $round: a launcher ended with status $?: $(cat "$home"/err*)"; done
    data=$home/.local/share/quorrin
    cmp -s "$data/Controls.txt" "$tree/libexec/quorrin/Controls.txt" || fail "round $round: Controls.txt is not the shipped one"
    [ "$(ls -A "$data")" = Controls.txt ] || fail "round $round: the folder holds $(ls -A "$data" | tr '\n' ' ')"
done

# Every file option is taken from the folder it was typed in, in both forms and
# whatever its name starts with; names that are no files stay as they are.
home=$tree/home-options
mkdir "$home"
(cd "$tree/typed here" && HOME=$home REPORT=$home/report "$tree/games/$name" \
    --transcript -dash.txt --restore=-eq.sav --raw --transcript "with space" --restore='$(x) *' \
    --transcript /absolute --restore= -- -operand "a
b")
here=$tree/typed\ here
expected=$(printf '%s\n' "$home/.local/share/quorrin" "[--transcript]" "[$here/-dash.txt]" "[--restore=$here/-eq.sav]" \
    "[--raw]" "[--transcript]" "[$here/with space]" "[--restore=$here/\$(x) *]" "[--transcript]" "[/absolute]" \
    "[--restore=]" "[--]" "[$here/-operand]" "[$here/a" "b]")
[ "$(cat "$home/report")" = "$expected" ] || fail "the arguments reached the program as
$(cat "$home/report")
instead of
$expected"

# The folders the launcher makes are the player's alone (0700), whatever the umask.
for mask in 000 022 077; do
    home=$tree/home-umask$mask
    mkdir "$home"
    (umask $mask && HOME=$home XDG_DATA_HOME="$home/data home" REPORT=$home/report "$tree/games/$name")
    mode=$(stat -c %a "$home/data home/quorrin")
    [ "$mode" = 700 ] || fail "with umask $mask the player's folder is $mode"
    [ "$(stat -c %a "$home/data home")" = 700 ] || fail "with umask $mask the data folder made for it is $(stat -c %a "$home/data home")"
done

[ $failures -eq 0 ] || exit 1
echo "the launcher $name: first starts at once, file options and the player's folder hold"
