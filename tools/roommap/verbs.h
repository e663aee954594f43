#pragma once
// The verbs of roommap. Each writes its result to out and what went wrong to
// err, and returns the exit status: 0 done, 1 the map or JSON is at fault.
// They throw runtime::Error (InOutError for files that cannot be opened, read or
// written, JsonError-based errors for bad JSON), which the command line prints.

#include <ostream>
#include <string>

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

} // namespace roommap
