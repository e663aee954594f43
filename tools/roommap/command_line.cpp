/*
 * Turns the arguments of the roommap program into one call of a verb and its outcome into an exit
 * status. RunCommandLine makes the arguments into Qt strings, Dispatch answers the general help
 * and version requests or looks the verb up in the Verbs table, and RunVerb parses the rest by
 * that table entry and hands a Call to the entry's runner. The runners check what the parser
 * cannot, refuse an output that is also an input, and then pass the work on to a function for the
 * verb. Failures travel as exceptions to RunCommandLine, which prints them and picks the status. A
 * new verb therefore needs a table entry and a runner, and a new option also a bit in Option and a
 * line in RunVerb.
 */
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
#include <map>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace roommap {

namespace {

// Returned for each UsageError, whatever the verb. For diff and merge it is the same number as
// their Trouble status, so there a caller cannot tell the two apart by status alone.
constexpr int UsageStatus = 2;

// GeneralHelp puts the path of the game's map in place of %1. The text ends right after the
// "Verbs:" line, so the first verb's line follows directly.
constexpr const char* HelpStart = R"(Usage: roommap VERB [options] ARGS

The map author's tool for room map files (the game reads %1).

Verbs:
)";
// The line break at the start makes the blank line after the last verb. This part is appended
// after the %1 replacement, so a percent sign in it would be printed as it is.
constexpr const char* HelpEnd = R"(
A file named "-" is standard input; any other must be a regular file.

Run "roommap VERB --help" for one verb.
)";

// The options a verb may take.
enum Option : unsigned {
    // Each option is one bit, so that a verb can name its set as a sum of bits: publish takes
    // Controls | Title, 2 | 8 = 10, and RunVerb tests each option against that number. A new
    // option needs the next free bit, as a shared bit would let a verb take both options.
    Output = 1 << 0,
    Controls = 1 << 1,
    Json = 1 << 2,
    Title = 1 << 3,
    Author = 1 << 4,
    Coverage = 1 << 5,
    FailUnder = 1 << 6,
};

// What a verb's runner is handed: its positional arguments and the values of the
// options given, as the system's bytes, and where it writes.
struct Call {
    // RunVerb has checked the number of these against the verb's table entry before a runner sees
    // them, so a runner may index up to that least number without checking again.
    std::vector<std::string> Positional;
    // An option that was not given has no entry at all. A value option given with an empty text
    // does have one, so Value tells "not given" from "given as empty".
    std::map<Option, std::string> Given; // a flag's value is empty
    std::ostream& Out;
    std::ostream& Err;
    int OutDescriptor;
    // The two streams and this are references to what RunCommandLine was handed, so a Call must
    // not outlive the runner it is passed to.
    const std::optional<runtime::Installation>& Installation;

    // Needs at least one positional argument, since front() of an empty vector is undefined. The
    // runner of git-setup, which takes none, must not call it.
    const std::string& File() const { return Positional.front(); }
    bool IsSet(Option option) const { return Given.contains(option); }
    std::optional<std::string> Value(Option option) const
    {
        const auto found = Given.find(option);
        return found == Given.end() ? std::nullopt : std::make_optional(found->second);
    }
};

// Declared ahead of their definitions because the Verbs table below stores their addresses, while
// the runners themselves use helpers that come after the table.
int RunDump(const Call& call);
int RunBuild(const Call& call);
int RunCheck(const Call& call);
int RunDot(const Call& call);
int RunDraw(const Call& call);
int RunSolve(const Call& call);
int RunStats(const Call& call);
int RunTest(const Call& call);
int RunPublish(const Call& call);
int RunDiff(const Call& call);
int RunTextconv(const Call& call);
int RunMerge(const Call& call);
int RunGitSetup(const Call& call);
int RunExport(const Call& call);

// One row of the table that drives parsing, usage errors and both kinds of help. Rows are written
// with designated initializers, which must keep the order of these fields. The array's size is
// written out, so it has to grow with the rows: a size larger than their number would leave rows
// with null names, which the loops over Verbs would then read.
struct Verb {
    const char* Name;
    const char* Synopsis; // as the general help lists it
    const char* Summary;  // what the general help says it does
    const char* Argument; // the positional arguments, as a usage error names them
    const char* Help;
    // The Option bits this verb takes. An option outside the set is never registered with the
    // parser, so giving it is a usage error rather than something the runner has to ignore.
    unsigned Options = 0;
    qsizetype Arguments = 1;
    // Lifts the upper limit only. With Arguments = 2, as for test, one argument is refused while
    // two, three or more pass; without it the number must match exactly.
    bool MoreArguments = false; // Arguments is the least number
    // diff and merge set this to 2 because 1 already has a meaning for them: the maps differ, or
    // the merge has conflicts. A script can then tell such a result from a file that could not be
    // read.
    int Trouble = 1;            // the status when a file cannot be read or written
    int (*Run)(const Call&) = nullptr;
};

// In the order the general help lists them.
const std::array<Verb, 14> Verbs{{
    {.Name = "dump",
     .Synopsis = "dump MAP",
     .Summary = "print the map as JSON",
     .Argument = "MAP",
     .Help = R"(Usage: roommap dump MAP

Prints the map as JSON:
  {"header": 2, "rooms": [{"description": "...", "north": 0, "west": 0, "south": 0, "east": 2}, ...]}
"header" is the file's room count as read; descriptions are decoded from
Windows-1250. A damaged map prints the rooms read, says on standard error
where the file ends early, and exits with 1.
)",
     .Run = RunDump},
    {.Name = "build",
     .Synopsis = "build JSON -o MAP",
     .Summary = "write the map that a JSON file describes",
     .Argument = "JSON",
     .Help = R"(Usage: roommap build JSON -o MAP

Writes the map that JSON (in the shape that dump prints; "-" reads standard
input) describes. "header" is ignored: the map's header is its number of rooms.
Missing exits are 0, a missing description is empty. MAP is replaced only when
all of it was written.

Options:
  -o, --output MAP  the map file to write (required)
)",
     .Options = Output,
     .Run = RunBuild},
    {.Name = "check",
     .Synopsis = "check MAP",
     .Summary = "report what is wrong (errors) or odd (warnings) in a map",
     .Argument = "MAP",
     .Help = R"(Usage: roommap check MAP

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
)",
     .Run = RunCheck},
    {.Name = "dot",
     .Synopsis = "dot MAP",
     .Summary = "print the maze as a Graphviz graph",
     .Argument = "MAP",
     .Help = R"(Usage: roommap dot MAP

Prints the maze as a Graphviz graph: roommap dot MAP | dot -Tpng -o maze.png
Room 1 is a house, the final room a double octagon; exits that name no room
lead to red "?" nodes.
)",
     .Run = RunDot},
    {.Name = "draw",
     .Synopsis = "draw MAP OUT",
     .Summary = "write the editor's picture of the map to OUT.svg or OUT.png",
     .Argument = "MAP and OUT",
     .Help = R"(Usage: roommap draw MAP OUT.svg|OUT.png

Writes the picture that Roomsmith's "Prikazi mapu" shows, without a display:
rooms placed by their compass exits, arrows leaving the side of their
direction, one-way exits dashed, exits to no room red, room 1 in a green frame,
the final room in a red double frame, rooms not reached from room 1 grey, traps
(rooms from which the final room cannot be reached) pink.
A PNG of a big map is scaled down.
)",
     .Arguments = 2,
     .Run = RunDraw},
    {.Name = "solve",
     .Synopsis = "solve MAP",
     .Summary = "print the shortest walk to the final room as the game's commands",
     .Argument = "MAP",
     .Help = R"(Usage: roommap solve [--controls FILE] MAP

Prints the shortest walk from room 1 to the final room (the last room) as the
command lines the game takes, one a line: GO SOUTH with the standard keywords,
or the words of the keyword file FILE (as Controls.txt). Exits that name no
room are not walked. Piped into quorrin-tty MAP, the walk wins the game.
When the final room cannot be reached, says why on standard error and exits
with 1.

Options:
  --controls FILE  the keywords of this keyword file
)",
     .Options = Controls,
     .Run = RunSolve},
    {.Name = "stats",
     .Synopsis = "stats MAP",
     .Summary = "print the map's figures (rooms, exits, traps, dead ends, ...)",
     .Argument = "MAP",
     .Help = R"(Usage: roommap stats [--json] MAP

Prints the map's rooms, exits (that lead to a room), one-way exits, rooms that
cannot be reached from room 1, trap rooms (reached, but the final room cannot
be reached from them), dead ends (reached rooms that meet only one other room)
and the steps of the shortest walk from room 1 to the final room.

Options:
  --json  print them as one JSON object
)",
     .Options = Json,
     .Run = RunStats},
    {.Name = "test",
     .Synopsis = "test MAP WALK...",
     .Summary = "replay walkthroughs (transcripts of games) and compare them",
     .Argument = "MAP and at least one WALKTHROUGH",
     .Help = R"(Usage: roommap test [--controls FILE] [--coverage [--json]] [--fail-under PERCENT] MAP WALKTHROUGH...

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
)",
     .Options = Controls | Coverage | Json | FailUnder,
     .Arguments = 2,
     .MoreArguments = true,
     .Run = RunTest},
    {.Name = "publish",
     .Synopsis = "publish MAP OUT",
     .Summary = "write one web page, OUT.html, that plays the map in a browser",
     .Argument = "MAP and OUT",
     .Help = R"(Usage: roommap publish MAP OUT.html [--controls FILE] [--title TEXT]

Writes one self-contained web page that plays the map with the game's own core
(compiled to WebAssembly): the player, the map's bytes and the keywords are all
inside it. It makes no network request and plays from a file as well as from
any web server. Saved games and changed keywords are kept in the browser.

Options:
  --controls FILE  the keyword file to embed (default: the one the installed game
                   plays with, in the player's folder, else the shipped sample;
                   standard error says which)
  --title TEXT     the page's title (default: Quorrin)
)",
     .Options = Controls | Title,
     .Arguments = 2,
     .Run = RunPublish},
    {.Name = "diff",
     .Synopsis = "diff OLD NEW",
     .Summary = "explain NEW as edits of OLD: rooms deleted, changed, appended",
     .Argument = "OLD and NEW",
     .Help = R"(Usage: roommap diff [--json] OLD NEW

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
)",
     .Options = Json,
     .Arguments = 2,
     .Trouble = 2,
     .Run = RunDiff},
    {.Name = "textconv",
     .Synopsis = "textconv MAP",
     .Summary = "print the map a line a room, the text git diff shows",
     .Argument = "MAP",
     .Help = R"(Usage: roommap textconv MAP

Prints the map a line a room, line k for room k: its description, then each
exit by the room it leads to, named by the start of that room's description.
git diff shows room maps so once roommap git-setup has run: deleting a room
changes only its own line and those of the rooms that led into it.
)",
     .Run = RunTextconv},
    {.Name = "merge",
     .Synopsis = "merge BASE OURS THEIRS",
     .Summary = "apply both sides' edits of BASE to it (git's merge driver)",
     .Argument = "BASE, OURS and THEIRS",
     .Help = R"(Usage: roommap merge BASE OURS THEIRS [-o OUT]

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
)",
     .Options = Output,
     .Arguments = 3,
     .Trouble = 2,
     .Run = RunMerge},
    {.Name = "git-setup",
     .Synopsis = "git-setup",
     .Summary = "make git diff and merge the room maps of this repository",
     .Argument = "nothing",
     .Help = R"(Usage: roommap git-setup

In the git repository of the current folder, adds to .gitattributes
  *.sobe diff=roommap merge=roommap
  Sobe diff=roommap merge=roommap
and sets in the repository's configuration
  diff.roommap.textconv   roommap textconv
  merge.roommap.driver    roommap merge %O %A %B
so that git diff shows room maps a line a room and git merge merges them.
Prints what it did.
)",
     .Arguments = 0,
     .Run = RunGitSetup},
    {.Name = "export",
     .Synopsis = "export MAP OUT",
     .Summary = "write OUT.z5, OUT.z8 or OUT.inf, a story that Z-machine interpreters play",
     .Argument = "MAP and OUT",
     .Help = R"(Usage: roommap export MAP OUT.z5|OUT.z8|OUT.inf [--controls FILE] [--title TEXT] [--author TEXT]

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
)",
     .Options = Controls | Title | Author,
     .Arguments = 2,
     .Run = RunExport},
}};

// Marks a mistake in how the program was called, as against trouble with a file. It has its own
// type so that RunCommandLine can answer it with UsageStatus instead of the verb's Trouble.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parser sees every argument byte for byte as Latin-1, one character per
// byte, so that a name that is not valid UTF-8 comes back as the same bytes.
QString ParserText(const std::string& bytes)
{
    // Latin-1 maps byte N to character N, so the byte 0xC5 becomes U+00C5 and Bytes turns it back
    // into 0xC5. Decoding as UTF-8 would put a replacement character in place of an invalid byte,
    // and the file of that name could no longer be opened.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text)
{
    // Undoes ParserText, and must be used for all that comes back from the parser: toStdString on
    // the QString itself would encode U+00C5 as the two bytes 0xC3 0x85. A character above U+00FF
    // has no Latin-1 byte and would be lost, but text made by ParserText holds none.
    return text.toLatin1().toStdString();
}

// Writing a file the verb reads would destroy it: an output that is one of the
// verb's inputs ("-": standard input) is refused before anything is read. The
// printing verbs check standard output, when it is known, the same way.
std::vector<std::string> Named(std::vector<std::string> inputs)
{
    // "-" is this program's own spelling and no path. As /dev/stdin it leads to whatever standard
    // input is open on, so that "roommap build - -o m.json < m.json" can be compared like two
    // named files. The vector is a copy, so the runner still sees "-".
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
    // A negative descriptor means that the caller does not know where the output goes, as when it
    // collects the text in memory; there is then no file to compare with.
    if (outDescriptor >= 0)
        runtime::RefuseOutputThatIsAnInput(outDescriptor, "standard output", Named(inputs));
}

// The printing verbs refuse a standard output that is one of their inputs: every
// file they name and the keyword file.
void RefusePrintingOverInputs(const Call& call)
{
    std::vector<std::string> inputs = call.Positional;
    // The keyword file goes in behind the map: "test --controls K MAP W" gives MAP, K, W. The
    // position begin() + 1 needs at least one positional argument, which holds for each verb that
    // calls this. For a verb that does not take Controls the value is never set, so the same
    // helper serves them all.
    if (const std::optional<std::string> controls = call.Value(Controls))
        inputs.insert(inputs.begin() + 1, *controls);
    RefusePrintingOverInput(call.OutDescriptor, inputs);
}

int RunDump(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Dump(call.File(), call.Out, call.Err);
}

int RunBuild(const Call& call)
{
    const std::optional<std::string> map = call.Value(Output);
    // The parser knows no required options, so the missing -o is caught here, before the JSON is
    // read.
    if (!map)
        throw UsageError("build needs -o MAP, the map file to write");
    RefuseOutputOverInput(*map, {call.File()});
    return Build(call.File(), *map);
}

int RunCheck(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Check(call.File(), call.Out);
}

int RunDot(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Dot(call.File(), call.Out, call.Err);
}

int RunDraw(const Call& call)
{
    // The table asks for exactly two arguments, so index 1 exists. This verb writes a file and not
    // standard output, hence the check of the named picture against the map in place of the one
    // for printing verbs.
    const std::string& picture = call.Positional.at(1);
    RefuseOutputOverInput(picture, {call.File()});
    return Draw(call.File(), picture, call.Err);
}

int RunSolve(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Solve(call.File(), call.Value(Controls), call.Out, call.Err);
}

int RunStats(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Stats(call.File(), call.IsSet(Json), call.Out, call.Err);
}

// A percentage from 0 to 100, as test --fail-under takes it: "80", "87.5".
double ShareAskedFor(const std::string& text)
{
    // Starts outside the range, so a text that yields no number cannot pass for a percentage.
    double percent = -1;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and skips no leading space, and the fixed format takes no
    // exponent. It stops at the first character that does not fit, so "80%", "87,5" and "1e1" all
    // leave stop before end and are refused below.
    const auto [stop, error] = std::from_chars(text.data(), end, percent, std::chars_format::fixed);
    // The range is asked as "not inside" on purpose: from_chars also reads "nan", for which every
    // comparison is false, and the negation refuses it. Written as percent < 0 || percent > 100,
    // the test would let it through.
    if (text.empty() || error != std::errc() || stop != end || !(percent >= 0 && percent <= 100))
        throw UsageError("test --fail-under takes a percentage from 0 to 100, not \"" + runtime::Excerpt(text) + "\"");
    return percent;
}

int RunTest(const Call& call)
{
    RefusePrintingOverInputs(call);
    // Coverage is the only part of this verb's output that has a JSON form, so --json alone is
    // refused instead of being silently without effect.
    if (call.IsSet(Json) && !call.IsSet(Coverage))
        throw UsageError("test prints JSON only of the coverage: give --coverage too");
    const std::optional<std::string> failUnder = call.Value(FailUnder);
    // Read before any walkthrough is replayed, so a mistyped percentage ends the run at once.
    // Without --fail-under the share stays empty, which is not the same as a share of 0.
    const std::optional<double> share = failUnder ? std::make_optional(ShareAskedFor(*failUnder)) : std::nullopt;
    // The first positional argument is the map and the rest are walkthroughs. The table's minimum
    // of two makes sure that this list has at least one entry.
    const std::vector<std::string> walkthroughs(call.Positional.begin() + 1, call.Positional.end());
    return Test(call.File(), walkthroughs,
                {.ControlsFile = call.Value(Controls), .Coverage = call.IsSet(Coverage), .Json = call.IsSet(Json),
                 .FailUnder = share},
                call.Out, call.Err);
}

int RunPublish(const Call& call)
{
    const std::string& page = call.Positional.at(1);
    // The keyword file is settled first because it is an input even when --controls was not given:
    // the output has to be checked against the file that will really be read. The note about it is
    // printed only once that check has passed.
    const PageKeywords keywords = PageKeywordFile(call.Value(Controls), call.Installation);
    RefuseOutputOverInput(page, {call.File(), keywords.File});
    call.Err << keywords.Note;
    return Publish(call.File(), page, keywords.File, call.Value(Title));
}

int RunDiff(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Diff(call.File(), call.Positional.at(1), call.IsSet(Json), call.Out, call.Err);
}

int RunTextconv(const Call& call)
{
    RefusePrintingOverInputs(call);
    return Textconv(call.File(), call.Out);
}

int RunMerge(const Call& call)
{
    const std::string& ours = call.Positional.at(1);
    const std::string& theirs = call.Positional.at(2);
    // Without -o the result goes back to OURS, and standard input is no file that can be replaced.
    // "merge BASE - THEIRS -o OUT" is fine, as the result then has a place of its own.
    if (!call.IsSet(Output) && ours == mapcheck::StandardInputName)
        throw UsageError("merge writes OURS, which is standard input here: give -o OUT");
    // Writing OURS is the merge's work (git's driver replaces %A); the other two are only read.
    const std::string merged = call.Value(Output).value_or(ours);
    RefuseOutputOverInput(merged, {call.File(), theirs});
    return Merge(call.File(), ours, theirs, merged, call.Err);
}

int RunGitSetup(const Call& call)
{
    return GitSetup(call.Out);
}

int RunExport(const Call& call)
{
    const std::string& storyFile = call.Positional.at(1);
    // The format is taken from the output's name alone, so a wrong ending is reported before the
    // map or the keyword file is opened.
    const std::optional<storyfile::StoryFormat> format = storyfile::FormatOf(storyFile);
    if (!format)
        throw UsageError("export writes OUT.z5, OUT.z8 or OUT.inf, not \"" + runtime::Excerpt(storyFile) + "\"");
    // The default name is spelled out here so that the keyword file is protected when --controls
    // is not given too. Export itself receives the option as it was, empty or not, so this name
    // must stay the same as the default that the verb's help promises.
    RefuseOutputOverInput(storyFile, {call.File(), call.Value(Controls).value_or("Controls.txt")});
    return Export(call.File(), storyFile, *format, {call.Value(Controls), call.Value(Title), call.Value(Author)}, call.Err);
}

// The general help: each verb's synopsis and summary, the summary under a synopsis too long to stand beside.
std::string GeneralHelp(const std::optional<runtime::Installation>& installation)
{
    // Counted from the start of the line, with the two spaces of indent included.
    constexpr std::size_t SummaryColumn = 22;
    const std::string shownMap = installation ? installation->GameMap : "Fajl/Sobe beside the folder of its program";
    // Unlike the command line's arguments, the map's path is taken as UTF-8 here, and the finished
    // text goes back to UTF-8, so the Latin-1 helpers have no place in this function.
    std::string help = QString::fromUtf8(HelpStart).arg(QString::fromStdString(shownMap)).toStdString();
    for (const Verb& verb : Verbs) {
        const std::string synopsis = std::string("  ") + verb.Synopsis;
        // At least two spaces must stay between the columns. "  build JSON -o MAP" has 19
        // characters, 19 + 2 fits into 22 and 3 spaces follow. "  merge BASE OURS THEIRS" has 24,
        // so its summary starts on a new line under the others. The test also keeps the
        // subtraction, which is unsigned, from going below zero.
        help += synopsis.size() + 2 <= SummaryColumn ? synopsis + std::string(SummaryColumn - synopsis.size(), ' ')
                                                     : synopsis + "\n" + std::string(SummaryColumn, ' ');
        help += std::string(verb.Summary) + "\n";
    }
    return help + HelpEnd;
}

// "dump, build, ... and export"
std::string VerbNames()
{
    std::string names;
    for (std::size_t i = 0; i < Verbs.size(); ++i)
        names += (i == 0 ? "" : i + 1 == Verbs.size() ? " and " : ", ") + std::string(Verbs[i].Name);
    return names;
}

// Matches the whole name with its case, so neither "dum" nor "Dump" finds dump. The pointer leads
// into the constant table and stays valid for the whole run.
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
    // Set before anything can throw, since an exception leaves no return value: RunCommandLine
    // reads the verb's status from this reference when the runner fails.
    trouble = verb.Trouble;
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, "show this help");
    // Every option is built here, but only those in the verb's set are registered. The same list
    // is used again below to collect the values, so the bit and the parser's option stay paired in
    // one place. An option with a value name, such as FILE, takes a value; one without is a flag.
    const std::pair<Option, QCommandLineOption> options[] = {
        {Output, QCommandLineOption({"o", "output"}, "the map file to write", "MAP")},
        {Controls, QCommandLineOption("controls", "the keyword file", "FILE")},
        {Json, QCommandLineOption("json", "print JSON")},
        {Title, QCommandLineOption("title", "the page's title", "TEXT")},
        {Author, QCommandLineOption("author", "the story's author", "TEXT")},
        {Coverage, QCommandLineOption("coverage", "print what the walkthroughs covered")},
        {FailUnder, QCommandLineOption("fail-under", "the share of rooms to enter", "PERCENT")},
    };
    parser.addOption(help);
    for (const auto& [option, parsed] : options)
        if (verb.Options & option)
            parser.addOption(parsed);
    // The parser wants the program name first; the verb is already taken.
    if (!parser.parse(QStringList{arguments.first()} + arguments.mid(2)))
        throw UsageError(name + ": " + Bytes(parser.errorText()));
    // Asked before the arguments are counted, so that "roommap draw --help" works without its
    // files. An unknown option next to --help has already been refused by the parse above.
    if (parser.isSet(help)) {
        out << verb.Help;
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // For example, "roommap draw m" gives "draw takes MAP and OUT, not 1", and "roommap dump"
    // gives "dump takes one MAP, none was given".
    if (positional.size() < verb.Arguments || (positional.size() > verb.Arguments && !verb.MoreArguments))
        throw UsageError(name + " takes " + (verb.Arguments == 1 ? "one " : "") + verb.Argument + (positional.isEmpty() ? ", none was given" : ", not "
            + std::to_string(positional.size())) + " (see roommap " + name + " --help)");
    // Standard input can be read through only once, so the second reader would find it empty:
    // "diff - NEW" passes and "diff - -" does not.
    if (positional.count(QStringLiteral("-")) > 1)
        throw UsageError(name + " reads one file at most from standard input (\"-\")");
    Call call{.Positional = {}, .Given = {}, .Out = out, .Err = err, .OutDescriptor = outDescriptor, .Installation = installation};
    for (const QString& argument : positional)
        call.Positional.push_back(Bytes(argument));
    // The set is tested first because isSet may be asked only about options that the parser knows;
    // for others Qt prints a warning. A flag is stored with an empty text, as it has no value to
    // ask for. When a value option is repeated, value gives the last one.
    for (const auto& [option, parsed] : options)
        if ((verb.Options & option) && parser.isSet(parsed))
            call.Given.emplace(option, parsed.valueName().isEmpty() ? std::string() : Bytes(parser.value(parsed)));
    return verb.Run(call);
}

int Dispatch(const QStringList& arguments, const std::optional<runtime::Installation>& installation,
             std::ostream& out, std::ostream& err, int outDescriptor, int& trouble)
{
    // The first entry is the program's own name, so a verb needs at least two.
    if (arguments.size() < 2)
        throw UsageError("no verb given (see roommap --help)");
    const QString& first = arguments.at(1);
    // Only the word right after the program name is looked at here. In "roommap dump --help" that
    // word is dump, so the request reaches RunVerb and prints the help of that verb.
    if (first == "--help" || first == "-h" || first == "help") {
        out << GeneralHelp(installation);
        return 0;
    }
    if (first == "--version") {
        // The version is joined to the text at compile time, so the macro must expand to a string
        // literal.
        out << "roommap " QUORRIN_VERSION "\n";
        return 0;
    }
    const Verb* verb = FindVerb(first);
    if (!verb)
        throw UsageError("unknown verb \"" + runtime::Excerpt(Bytes(first)) + "\" (the verbs are " + VerbNames() + ")");
    return RunVerb(*verb, arguments, out, err, installation, outDescriptor, trouble);
}

} // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::optional<runtime::Installation>& installation, int outDescriptor)
{
    int status = 1;
    // Holds until RunVerb puts the verb's own status here, so trouble that comes before a verb is
    // known ends with 1.
    int trouble = 1;
    try {
        QStringList texts;
        for (const std::string& argument : arguments)
            texts.append(ParserText(argument));
        status = Dispatch(texts, installation, out, err, outDescriptor, trouble);
        // Output may still sit in the stream's buffer when the verb returns, and a full disk would
        // show only now. The stream also tests false if an earlier write failed, so a run whose
        // output was cut short does not return the verb's status as if all had been printed. It
        // stands inside the try so that the handlers below can report it.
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
