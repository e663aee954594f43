#pragma once
// The verbs of roommap. Each writes its result to out and what went wrong to
// err, and returns the exit status: 0 done, 1 the map or JSON is at fault.
// They throw runtime::Error (InOutError for files that cannot be opened, read or
// written, JsonError-based errors for bad JSON), which the command line prints.

#include "game/core/controls.h"
#include "mapcheck/map_reading.h"
#include "runtime/block_input.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace roommap {

// Prints the map as JSON. A damaged map prints the rooms that were read, says on
// err where the file ended early, and returns 1.
int Dump(const std::string& mapFile, std::ostream& out, std::ostream& err);

// Writes the map that the JSON file ("-" for standard input) describes, replacing
// mapFile only when all of it was written. Errors name the JSON file, line and column.
int Build(const std::string& jsonFile, const std::string& mapFile);

// Prints one line per finding of the lint; returns 1 when any is an error.
int Check(const std::string& mapFile, std::ostream& out);

// Prints the maze as a Graphviz graph; a damaged map is drawn as far as it was
// read, with the damage told on err and the result 1.
int Dot(const std::string& mapFile, std::ostream& out, std::ostream& err);

// Writes the editor's picture of the map to pictureFile (.svg or .png); a damaged
// map is drawn as far as it was read, with the damage told on err and the result 1.
// Needs a QGuiApplication; it paints without a display.
int Draw(const std::string& mapFile, const std::string& pictureFile, std::ostream& err);

// Prints the shortest walk from room 1 to the final room as the command lines
// the game takes, one a line (UTF-8), with the standard keywords or those of
// controlsFile. When the final room cannot be reached, says why on err and returns 1.
int Solve(const std::string& mapFile, const std::optional<std::string>& controlsFile, std::ostream& out,
    std::ostream& err);

// Prints the figures of the map (mapcheck::MapStats), as lines or as one JSON object.
int Stats(const std::string& mapFile, bool json, std::ostream& out, std::ostream& err);

struct TestOptions {
    std::optional<std::string> ControlsFile;
    bool Coverage = false; // what all the walkthroughs entered and took, after their lines
    bool Json = false;     // the coverage as one JSON object
    std::optional<double> FailUnder; // the share of rooms, in percent, they must enter
};

// Replays each walkthrough in a fresh game on the map, with the standard keywords
// or those of the options' keyword file, and prints one line for each; returns 1
// unless all match and, asked for, enter enough of the rooms (which err says).
int Test(const std::string& mapFile, const std::vector<std::string>& walkthroughs, const TestOptions& options,
    std::ostream& out, std::ostream& err);

// What the verbs share: a file's name as the messages show it, a damaged map
// told on err, a file ("-": standard input) opened to be read as it comes or
// read whole into memory, the keywords of a keyword file read as the game reads
// them, and a map saved whole (an empty one too), throwing InOutError when it
// cannot be.
std::string ShownName(const std::string& fileName);
void ReportDamage(const std::string& mapFile, const mapcheck::LoadedMap& map, std::ostream& err);
std::unique_ptr<runtime::InputFile> OpenInput(const std::string& fileName);
std::string ReadWholeFile(const std::string& fileName);
game::TKontrole ReadKeywordFile(const std::string& fileName);
// The keywords of the keyword file, or the standard ones without one.
game::TKontrole Keywords(const std::optional<std::string>& controlsFile);
// A map the game can play, or nothing with the reason told on err.
std::optional<mapcheck::LoadedMap> PlayableMap(const std::string& mapFile, std::ostream& err);
void SaveMap(const std::string& mapFile, const rooms::RoomList& list);

} // namespace roommap
