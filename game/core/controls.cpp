/*
 * Reads and writes the eight command keywords as lines of a text file. ForEachKeyword fixes the
 * field order in one place, and reading, saving, building the bytes and upper-casing all go
 * through it, so the reader and the writers cannot disagree on which line holds which keyword.
 */
#include "game/core/controls.h"

#include "runtime/letter_case.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/text_lines.h"
#include "runtime/write_all.h"

#include <memory>

namespace game {

namespace {

// The fields in file order, for reading and writing alike.
template <typename Controls, typename Visit>
void ForEachKeyword(Controls& controls, Visit visit)
{
    // This order is the file format: changing it would assign the lines of existing files to other
    // commands. Controls is deduced, so the same list serves const and changeable keywords.
    for (auto* field : {&controls.Help, &controls.Quit, &controls.Look, &controls.Go, &controls.West,
                        &controls.East, &controls.North, &controls.South})
        visit(*field);
}

// A text file that cannot be opened is reported in the text-file wording
// ("File not found" for a missing file), naming it; one that is no regular file says so.
runtime::FileInput OpenTextFile(const std::string& fileName)
{
    try {
        return runtime::FileInput(fileName);
    } catch (const runtime::InOutError& error) {
        // Zero means no system error code stands behind the failure, so the original exception
        // already says what is wrong and passes on unchanged.
        if (error.SystemError() == 0)
            throw;
        throw runtime::InOutError::TextFileOpen(fileName, error.SystemError());
    }
}

} // namespace

void ReadControls(runtime::BlockInput& input, TKontrole& controls)
{
    runtime::LineReader reader(input);
    // Each line goes straight into its field, so an exception midway leaves the earlier keywords
    // replaced and the later ones as they were.
    ForEachKeyword(controls, [&](std::string& keyword) { reader.ReadLine(keyword); });
}

void LoadControls(const std::string& fileName, TKontrole& controls)
{
    runtime::FileInput input = OpenTextFile(fileName);
    try {
        ReadControls(input, controls);
    } catch (const runtime::LineTooLong& error) {
        // ReadControls knows no file name, so the length error is turned here into one that names
        // the file.
        throw runtime::InOutError::CannotRead(fileName, "A keyword is longer than " + std::to_string(error.Limit())
            + " bytes (1 MiB); it keeps its first " + std::to_string(error.Kept()) + " bytes");
    }
    input.Close();
}

std::string ControlsFileBytes(const TKontrole& controls)
{
    std::string bytes;
    ForEachKeyword(controls, [&](const std::string& keyword) { bytes.append(keyword).append("\r\n"); });
    return bytes;
}

void SaveControls(const std::string& fileName, const TKontrole& controls, const runtime::FileSystem& files)
{
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    ForEachKeyword(controls, [&](const std::string& keyword) {
        runtime::WriteWhole(*file, fileName, keyword);
        runtime::WriteWhole(*file, fileName, "\r\n");
    });
    // Comes last, after all writes have succeeded; an exception before it leaves the old file in
    // place.
    file->Commit();
}

DirectionWords BuildDirectionNames(const TKontrole& controls)
{
    // Follows the direction index, not the file order, which has West and East first; callers look
    // words up by that index.
    return {controls.North, controls.West, controls.South, controls.East};
}

TKontrole StandardKeywords()
{
    // Filled by position, so the words must follow the order of the fields in TKontrole.
    return {"HELP", "QUIT", "LOOK", "GO", "WEST", "EAST", "NORTH", "SOUTH"};
}

TKontrole UpperCaseKeywords(const TKontrole& typed)
{
    TKontrole stored = typed;
    ForEachKeyword(stored, [](std::string& keyword) { keyword = runtime::UpperCase(keyword); });
    return stored;
}

} // namespace game
