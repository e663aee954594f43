#include "tools/roommap/command_line.h"

#include "mapcheck/map_reading.h"
#include "runtime/errors.h"
#include "runtime/excerpt.h"
#include "runtime/same_file.h"
#include "tools/roommap/export.h"
#include "tools/roommap/publish.h"
#include "tools/roommap/verbs.h"
#include "tools/roommap/version_control.h"

#include <QCommandLineParser>

#include <array>
#include <charconv>
#include <new>
#include <optional>
#include <system_error>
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
  diff OLD NEW        explain NEW as edits of OLD: rooms deleted, changed, appended
  textconv MAP        print the map a line a room, the text git diff shows
  merge BASE OURS THEIRS
                      apply both sides' edits of BASE to it (git's merge driver)
  git-setup           make git diff and merge the room maps of this repository
  export MAP OUT      write OUT.z5, OUT.z8 or OUT.inf, a story that Z-machine interpreters play

A file named "-" is standard input; any other must be a regular file.

Run "roommap VERB --help" for one verb.
)";

struct Verb {
    const char* Name;
    const char* Argument; // the positional arguments
    const char* Help;
    qsizetype Arguments = 1;
    bool MoreArguments = false; // Arguments is the least number
    int Trouble = 1;            // the status when a file cannot be read or written
};

constexpr std::array<Verb, 14> Verbs{{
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
    {"test", "MAP and at least one WALKTHROUGH", R"(Usage: roommap test [--controls FILE] [--coverage [--json]] [--fail-under PERCENT] MAP WALKTHROUGH...

A walkthrough is the transcript of a game, as quorrin-tty --transcript and the
game window's Save Transcript write it. For each one, replays the commands of
its "Waiting for command: " lines in a fresh game on MAP (with the standard
keywords, or those of FILE) and compares the transcript with the file. Prints
one line for each:
  ok FILE (N commands)
  FAIL FILE: step K "go east": expected "...", got "..."
naming the first line that differs and the command it followed. A file with no
command fails. Exits with 0 when every walkthrough matches, 1 otherwise.

With --coverage, then prints what all the walkthroughs together entered and
took (a failing one up to its failing step; an exit counts when a go command
went through it):
  rooms: 8 of 14 entered; never entered: 2, 3, 7, 8, 11, 12
  exits: 7 of 26 taken; never taken: room 1 east, room 2 west, ...

Options:
  --controls FILE        the keywords of this keyword file
  --coverage             print the rooms entered and the exits taken
  --json                 print the coverage as one JSON object
  --fail-under PERCENT   exit with 1 also when the walkthroughs enter less
                         than PERCENT of the rooms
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
    {"diff", "OLD and NEW", R"(Usage: roommap diff [--json] OLD NEW

Explains NEW as edits of OLD, the way the editor changes a map, in OLD's
numbers: the rooms deleted, each kept room's changed description and exits
(an exit that only follows the renumbering of a deletion is no change), and
the rooms appended after them, numbered on from OLD's last:
  delete room 2
  room 5 description: "..." → "..."
  room 7 north: 3 → 4
  add room 15 (new 14): "...", north 3, west 0, south 0, east 0
Where more than one explanation fits, the one with the fewest changes; the
last line counts them and says whether no explanation takes fewer. A NEW that
does not look derived from OLD is said to be so and compared room by room.
Exits with 0 when the maps are equal, 1 when they differ, 2 when a map cannot
be read or is damaged.

Options:
  --json  print the diff as one JSON object
)", 2, false, 2},
    {"textconv", "MAP", R"(Usage: roommap textconv MAP

Prints the map a line a room, line k for room k: its description, then each
exit by the room it leads to, named by the start of that room's description.
git diff shows room maps so once roommap git-setup has run: deleting a room
changes only its own line and those of the rooms that led into it.
)"},
    {"merge", "BASE, OURS and THEIRS", R"(Usage: roommap merge BASE OURS THEIRS [-o OUT]

Applies the edits of OURS and of THEIRS, each found as diff finds it, to BASE:
deletions from either side, each side's changes, both sides' appended rooms
(OURS' first), exits into deleted rooms cleared. A field changed differently
on both sides, or a room changed on one side and deleted on the other, is a
conflict: OURS' value is kept and the conflict listed on standard error, in
BASE's and OURS' numbers. OUT (OURS when not given) is replaced whole; no map
is written when one cannot be read, and an OUT that is BASE or THEIRS is
refused. As git's merge driver: merge %O %A %B.
Exits with 0 when merged, 1 with conflicts, 2 when a map cannot be read or is
damaged.

Options:
  -o, --output OUT  the map file to write (default: OURS)
)", 3, false, 2},
    {"git-setup", "nothing", R"(Usage: roommap git-setup

In the git repository of the current folder, adds to .gitattributes
  *.sobe diff=roommap merge=roommap
  Sobe diff=roommap merge=roommap
and sets in the repository's configuration
  diff.roommap.textconv   roommap textconv
  merge.roommap.driver    roommap merge %O %A %B
so that git diff shows room maps a line a room and git merge merges them.
Prints what it did.
)", 0},
    {"export", "MAP and OUT", R"(Usage: roommap export MAP OUT.z5|OUT.z8|OUT.inf [--controls FILE] [--title TEXT] [--author TEXT]

Writes the map as a Z-machine story that interactive-fiction interpreters play
(Frotz, Gargoyle, Lectrote, Parchment and the rest) as the game plays it: room 1
first, each room's description and its exits, the directions as interpreters
take them (north, n, go north) and the keyword file's words, the final room a
won ending. Saving, restoring, undo and transcripts are the interpreter's own.
OUT.z5 holds a story of up to 256 KB, OUT.z8 one of up to 512 KB; both are
compiled by Debian's Inform 6 (apt-get install inform6-compiler inform6-library).
OUT.inf is the Inform 6 source alone. OUT is replaced only when all of it was
written. The serial number is the map file's date (or SOURCE_DATE_EPOCH), so
one map always gives the same story.

Options:
  --controls FILE  the keyword file (default: Controls.txt in the current folder)
  --title TEXT     the story's title (default: Quorrin)
  --author TEXT    the author the story's banner names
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

// Writing a file the verb reads would destroy it: an output that is one of the
// verb's inputs ("-": standard input) is refused before anything is read. The
// printing verbs check standard output, when it is known, the same way.
std::vector<std::string> Named(std::vector<std::string> inputs)
{
    for (std::string& input : inputs)
        if (input == mapcheck::StandardInputName)
            input = "/dev/stdin";
    return inputs;
}

void RefuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs)
{
    runtime::RefuseOutputThatIsAnInput(output, Named(inputs));
}

void RefusePrintingOverInput(int outDescriptor, const std::vector<std::string>& inputs)
{
    if (outDescriptor >= 0)
        runtime::RefuseOutputThatIsAnInput(outDescriptor, "standard output", Named(inputs));
}

// A percentage from 0 to 100, as test --fail-under takes it: "80", "87.5".
double ShareAskedFor(const std::string& text)
{
    double percent = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, percent, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !(percent >= 0 && percent <= 100))
        throw UsageError("test --fail-under takes a percentage from 0 to 100, not \"" + runtime::Excerpt(text) + "\"");
    return percent;
}

const Verb* FindVerb(const QString& name)
{
    for (const Verb& verb : Verbs)
        if (name == QLatin1String(verb.Name))
            return &verb;
    return nullptr;
}

int RunVerb(const Verb& verb, const QStringList& arguments, std::ostream& out, std::ostream& err,
            const std::optional<runtime::Installation>& installation, int outDescriptor, int& trouble)
{
    const std::string name = verb.Name;
    trouble = verb.Trouble;
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "show this help");
    const QCommandLineOption output({"o", "output"}, "the map file to write", "MAP");
    const QCommandLineOption controls("controls", "the keyword file", "FILE");
    const QCommandLineOption json("json", "print JSON");
    const QCommandLineOption title("title", "the page's title", "TEXT");
    const QCommandLineOption author("author", "the story's author", "TEXT");
    parser.addOption(help);
    if (name == "build" || name == "merge")
        parser.addOption(output);
    if (name == "solve" || name == "test" || name == "publish" || name == "export")
        parser.addOption(controls);
    if (name == "stats" || name == "diff" || name == "test")
        parser.addOption(json);
    const QCommandLineOption coverage("coverage", "print what the walkthroughs covered");
    const QCommandLineOption failUnder("fail-under", "the share of rooms to enter", "PERCENT");
    if (name == "test") {
        parser.addOption(coverage);
        parser.addOption(failUnder);
    }
    if (name == "publish" || name == "export")
        parser.addOption(title);
    if (name == "export")
        parser.addOption(author);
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
    if (positional.count(QStringLiteral("-")) > 1)
        throw UsageError(name + " reads one file at most from standard input (\"-\")");
    if (name == "git-setup")
        return GitSetup(out);
    const std::string file = Bytes(positional.first());
    if (name == "build") {
        if (!parser.isSet(output))
            throw UsageError("build needs -o MAP, the map file to write");
        const std::string map = Bytes(parser.value(output));
        RefuseOutputOverInput(map, {file});
        return Build(file, map);
    }
    if (name == "draw") {
        const std::string picture = Bytes(positional.at(1));
        RefuseOutputOverInput(picture, {file});
        return Draw(file, picture, err);
    }
    const bool takesControls = name == "solve" || name == "test" || name == "publish" || name == "export";
    const std::optional<std::string> controlsFile = takesControls && parser.isSet(controls)
        ? std::make_optional(Bytes(parser.value(controls)))
        : std::nullopt;
    if (name == "publish") {
        const std::string page = Bytes(positional.at(1));
        const PageKeywords keywords = PageKeywordFile(controlsFile, installation);
        RefuseOutputOverInput(page, {file, keywords.File});
        err << keywords.Note;
        const std::optional<std::string> pageTitle
            = parser.isSet(title) ? std::make_optional(Bytes(parser.value(title))) : std::nullopt;
        return Publish(file, page, keywords.File, pageTitle);
    }
    if (name == "export") {
        const std::string storyFile = Bytes(positional.at(1));
        const std::optional<storyfile::StoryFormat> format = storyfile::FormatOf(storyFile);
        if (!format)
            throw UsageError("export writes OUT.z5, OUT.z8 or OUT.inf, not \"" + runtime::Excerpt(storyFile) + "\"");
        RefuseOutputOverInput(storyFile, {file, controlsFile.value_or("Controls.txt")});
        auto given = [&](const QCommandLineOption& option) {
            return parser.isSet(option) ? std::make_optional(Bytes(parser.value(option))) : std::nullopt;
        };
        return Export(file, storyFile, *format, {controlsFile, given(title), given(author)}, err);
    }
    if (name == "merge") {
        const std::string ours = Bytes(positional.at(1));
        const std::string theirs = Bytes(positional.at(2));
        if (!parser.isSet(output) && ours == mapcheck::StandardInputName)
            throw UsageError("merge writes OURS, which is standard input here: give -o OUT");
        // Writing OURS is the merge's work (git's driver replaces %A); the other two are only read.
        const std::string merged = parser.isSet(output) ? Bytes(parser.value(output)) : ours;
        RefuseOutputOverInput(merged, {file, theirs});
        return Merge(file, ours, theirs, merged, err);
    }
    // The rest print.
    std::vector<std::string> moreFiles; // walkthroughs, or diff's NEW
    for (const QString& more : positional.mid(1))
        moreFiles.push_back(Bytes(more));
    std::vector<std::string> inputs{file};
    if (controlsFile)
        inputs.push_back(*controlsFile);
    inputs.insert(inputs.end(), moreFiles.begin(), moreFiles.end());
    RefusePrintingOverInput(outDescriptor, inputs);
    if (name == "dump")
        return Dump(file, out, err);
    if (name == "check")
        return Check(file, out);
    if (name == "solve")
        return Solve(file, controlsFile, out, err);
    if (name == "stats")
        return Stats(file, parser.isSet(json), out, err);
    if (name == "diff")
        return Diff(file, moreFiles.front(), parser.isSet(json), out, err);
    if (name == "textconv")
        return Textconv(file, out);
    if (name == "test") {
        if (parser.isSet(json) && !parser.isSet(coverage))
            throw UsageError("test prints JSON only of the coverage: give --coverage too");
        return Test(file, moreFiles,
            {.ControlsFile = controlsFile, .Coverage = parser.isSet(coverage), .Json = parser.isSet(json),
             .FailUnder = parser.isSet(failUnder) ? std::make_optional(ShareAskedFor(Bytes(parser.value(failUnder))))
                                                  : std::nullopt},
            out, err);
    }
    return Dot(file, out, err);
}

int Dispatch(const QStringList& arguments, const std::optional<runtime::Installation>& installation,
             std::ostream& out, std::ostream& err, int outDescriptor, int& trouble)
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
            + "\" (the verbs are dump, build, check, dot, draw, solve, stats, test, publish, export, diff, textconv, merge and git-setup)");
    return RunVerb(*verb, arguments, out, err, installation, outDescriptor, trouble);
}

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::optional<runtime::Installation>& installation, int outDescriptor)
{
    int status = 1;
    int trouble = 1;
    try {
        QStringList texts;
        for (const std::string& argument : arguments)
            texts.append(ParserText(argument));
        status = Dispatch(texts, installation, out, err, outDescriptor, trouble);
        if (!out.flush())
            throw runtime::InOutError("cannot write the output");
    } catch (const UsageError& error) {
        err << "roommap: " << error.what() << "\n";
        return UsageStatus;
    } catch (const runtime::Error& error) {
        err << "roommap: " << error.what() << "\n";
        return trouble;
    } catch (const std::bad_alloc&) {
        err << "roommap: " << runtime::OutOfMemoryMessage << "\n";
        return trouble;
    }
    return status;
}

} // namespace roommap
