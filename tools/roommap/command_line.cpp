#include "tools/roommap/command_line.h"

#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "tools/roommap/publish.h"
#include "tools/roommap/verbs.h"

#include <QCommandLineParser>

#include <array>
#include <new>
#include <optional>
#include <vector>

namespace roommap {

namespace {

constexpr int UsageStatus = 2;

constexpr const char* GeneralHelp = R"(Usage: roommap VERB [options] ARGS

The map author's tool for room map files (the game reads %1).

Verbs:
  dump MAP            print the map as JSON
  build JSON -o MAP   write the map that a JSON file describes
  check MAP           report what is wrong (errors) or odd (warnings) in a map
  dot MAP             print the maze as a Graphviz graph
  draw MAP OUT        write the editor's picture of the map to OUT.svg or OUT.png
  solve MAP           print the shortest walk to the final room as the game's commands
  stats MAP           print the map's figures (rooms, exits, traps, dead ends, ...)
  test MAP WALK...    replay walkthroughs (transcripts of games) and compare them
  publish MAP OUT     write one web page, OUT.html, that plays the map in a browser

A file named "-" is standard input; any other must be a regular file.

Run "roommap VERB --help" for one verb.
)";

struct Verb {
    const char* Name;
    const char* Argument; // the positional arguments
    const char* Help;
    qsizetype Arguments = 1;
    bool MoreArguments = false; // Arguments is the least number
};

constexpr std::array<Verb, 9> Verbs{{
    {"dump", "MAP", R"(Usage: roommap dump MAP

Prints the map as JSON:
  {"header": 2, "rooms": [{"description": "...", "north": 0, "west": 0, "south": 0, "east": 2}, ...]}
"header" is the file's room count as read; descriptions are decoded from
Windows-1250. A damaged map prints the rooms read, says on standard error
where the file ends early, and exits with 1.
)"},
    {"build", "JSON", R"(Usage: roommap build JSON -o MAP

Writes the map that JSON (in the shape that dump prints; "-" reads standard
input) describes. "header" is ignored: the map's header is its number of rooms.
Missing exits are 0, a missing description is empty. MAP is replaced only when
all of it was written.

Options:
  -o, --output MAP  the map file to write (required)
)"},
    {"check", "MAP", R"(Usage: roommap check MAP

Prints one line per finding and exits with 1 when any is an error.
Errors: a damaged file, a header that is not the number of rooms in it, exits
that name no room or are negative, a final room (the way out) that cannot be
reached from room 1, a map without rooms.
Warnings: rooms that cannot be reached from room 1, one-way exits, exits into
the room itself, rooms with no way out, traps (rooms reached from room 1 from
which the final room cannot be reached).
The last line sums the map up: the steps of the shortest walk from room 1 to
the final room and the number of dead ends (reached rooms that meet only one
other room).
)"},
    {"dot", "MAP", R"(Usage: roommap dot MAP

Prints the maze as a Graphviz graph: roommap dot MAP | dot -Tpng -o maze.png
Room 1 is a house, the final room a double octagon; exits that name no room
lead to red "?" nodes.
)"},
    {"draw", "MAP and OUT", R"(Usage: roommap draw MAP OUT.svg|OUT.png

Writes the picture that Roomsmith's "Prikazi mapu" shows, without a display:
rooms placed by their compass exits, arrows leaving the side of their
direction, one-way exits dashed, exits to no room red, room 1 in a green frame,
the final room in a red double frame, rooms not reached from room 1 grey, traps
(rooms from which the final room cannot be reached) pink.
A PNG of a big map is scaled down.
)", 2},
    {"solve", "MAP", R"(Usage: roommap solve [--controls FILE] MAP

Prints the shortest walk from room 1 to the final room (the last room) as the
command lines the game takes, one a line: GO SOUTH with the standard keywords,
or the words of the keyword file FILE (as Controls.txt). Exits that name no
room are not walked. Piped into quorrin-tty MAP, the walk wins the game.
When the final room cannot be reached, says why on standard error and exits
with 1.

Options:
  --controls FILE  the keywords of this keyword file
)"},
    {"stats", "MAP", R"(Usage: roommap stats [--json] MAP

Prints the map's rooms, exits (that lead to a room), one-way exits, rooms that
cannot be reached from room 1, trap rooms (reached, but the final room cannot
be reached from them), dead ends (reached rooms that meet only one other room)
and the steps of the shortest walk from room 1 to the final room.

Options:
  --json  print them as one JSON object
)"},
    {"test", "MAP and at least one WALKTHROUGH", R"(Usage: roommap test [--controls FILE] MAP WALKTHROUGH...

A walkthrough is the transcript of a game, as quorrin-tty --transcript and the
game window's Save Transcript write it. For each one, replays the commands of
its "Waiting for command: " lines in a fresh game on MAP (with the standard
keywords, or those of FILE) and compares the transcript with the file. Prints
one line for each:
  ok FILE (N commands)
  FAIL FILE: step K "go east": expected "...", got "..."
naming the first line that differs and the command it followed. A file with no
command fails. Exits with 0 when every walkthrough matches, 1 otherwise.

Options:
  --controls FILE  the keywords of this keyword file
)", 2, true},
    {"publish", "MAP and OUT", R"(Usage: roommap publish MAP OUT.html [--controls FILE] [--title TEXT]

Writes one self-contained web page that plays the map with the game's own core
(compiled to WebAssembly): the player, the map's bytes and the keywords are all
inside it. It makes no network request and plays from a file as well as from
any web server. Saved games and changed keywords are kept in the browser.

Options:
  --controls FILE  the keyword file to embed (default: the one the installed game
                   plays with, in the player's folder, else the shipped sample;
                   standard error says which)
  --title TEXT     the page's title (default: Quorrin)
)", 2},
}};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parser sees every argument byte for byte as Latin-1, one character per
// byte, so that a name that is not valid UTF-8 comes back as the same bytes.
QString ParserText(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

const Verb* FindVerb(const QString& name)
{
    for (const Verb& verb : Verbs)
        if (name == QLatin1String(verb.Name))
            return &verb;
    return nullptr;
}

int RunVerb(const Verb& verb, const QStringList& arguments, std::ostream& out, std::ostream& err,
            const std::optional<runtime::Installation>& installation)
{
    const std::string name = verb.Name;
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "show this help");
    const QCommandLineOption output({"o", "output"}, "the map file to write", "MAP");
    const QCommandLineOption controls("controls", "the keyword file", "FILE");
    const QCommandLineOption json("json", "print JSON");
    const QCommandLineOption title("title", "the page's title", "TEXT");
    parser.addOption(help);
    if (name == "build")
        parser.addOption(output);
    if (name == "solve" || name == "test" || name == "publish")
        parser.addOption(controls);
    if (name == "stats")
        parser.addOption(json);
    if (name == "publish")
        parser.addOption(title);
    // The parser wants the program name first; the verb is already taken.
    if (!parser.parse(QStringList{arguments.first()} + arguments.mid(2)))
        throw UsageError(name + ": " + Bytes(parser.errorText()));
    if (parser.isSet(help)) {
        out << verb.Help;
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < verb.Arguments || (positional.size() > verb.Arguments && !verb.MoreArguments))
        throw UsageError(name + " takes " + (verb.Arguments == 1 ? "one " : "") + verb.Argument + (positional.isEmpty() ? ", none was given" : ", not "
            + std::to_string(positional.size())) + " (see roommap " + name + " --help)");
    const std::string file = Bytes(positional.first());
    if (name == "dump")
        return Dump(file, out, err);
    if (name == "build") {
        if (!parser.isSet(output))
            throw UsageError("build needs -o MAP, the map file to write");
        return Build(file, Bytes(parser.value(output)));
    }
    if (name == "check")
        return Check(file, out);
    if (name == "draw")
        return Draw(file, Bytes(positional.at(1)), err);
    const bool takesControls = name == "solve" || name == "test" || name == "publish";
    const std::optional<std::string> controlsFile = takesControls && parser.isSet(controls)
        ? std::make_optional(Bytes(parser.value(controls)))
        : std::nullopt;
    if (name == "solve")
        return Solve(file, controlsFile, out, err);
    if (name == "stats")
        return Stats(file, parser.isSet(json), out, err);
    if (name == "publish") {
        const std::optional<std::string> pageTitle
            = parser.isSet(title) ? std::make_optional(Bytes(parser.value(title))) : std::nullopt;
        return Publish({.MapFile = file, .PageFile = Bytes(positional.at(1)), .ControlsFile = controlsFile,
                        .Title = pageTitle}, installation, err);
    }
    if (name == "test") {
        std::vector<std::string> walkthroughs;
        for (const QString& walkthrough : positional.mid(1))
            walkthroughs.push_back(Bytes(walkthrough));
        return Test(file, walkthroughs, controlsFile, out, err);
    }
    return Dot(file, out, err);
}

int Dispatch(const QStringList& arguments, const std::optional<runtime::Installation>& installation,
             std::ostream& out, std::ostream& err)
{
    if (arguments.size() < 2)
        throw UsageError("no verb given (see roommap --help)");
    const QString& first = arguments.at(1);
    if (first == "--help" || first == "-h" || first == "help") {
        const std::string shownMap = installation ? installation->GameMap : "Fajl/Sobe beside the folder of its program";
        out << QString::fromUtf8(GeneralHelp).arg(QString::fromStdString(shownMap)).toStdString();
        return 0;
    }
    if (first == "--version") {
        out << "roommap " QUORRIN_VERSION "\n";
        return 0;
    }
    const Verb* verb = FindVerb(first);
    if (!verb)
        throw UsageError("unknown verb \"" + runtime::Excerpt(Bytes(first))
            + "\" (the verbs are dump, build, check, dot, draw, solve, stats, test and publish)");
    return RunVerb(*verb, arguments, out, err, installation);
}

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::optional<runtime::Installation>& installation)
{
    int status = 1;
    try {
        QStringList texts;
        for (const std::string& argument : arguments)
            texts.append(ParserText(argument));
        status = Dispatch(texts, installation, out, err);
    } catch (const UsageError& error) {
        err << "roommap: " << error.what() << "\n";
        return UsageStatus;
    } catch (const runtime::Error& error) {
        err << "roommap: " << error.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        err << "roommap: out of memory\n";
        return 1;
    }
    if (!out.flush()) {
        err << "roommap: cannot write the output\n";
        return 1;
    }
    return status;
}

} // namespace roommap
