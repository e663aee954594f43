#include "game/core/controls.h"

#include "game/core/write_whole.h"
#include "runtime/ascii_case.h"
#include "runtime/atomic_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/text_lines.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace game {

namespace {

// The fields in file order, for reading and writing alike.
template <typename Controls, typename Visit>
void ForEachKeyword(Controls& controls, Visit visit)
{
    for (auto* field : {&controls.Help, &controls.Quit, &controls.Look, &controls.Go, &controls.West,
                        &controls.East, &controls.North, &controls.South})
        visit(*field);
}

// The text-file wording of an open failure ("File not found" for a missing
// file) needs the system's own error number, which FileInput does not keep.
void CheckReadable(const std::string& fileName)
{
    int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw runtime::InOutError::TextFileOpen(errno);
    ::close(descriptor);
}

} // namespace

void ReadControls(runtime::BlockInput& input, TKontrole& controls)
{
    runtime::LineReader reader(input);
    ForEachKeyword(controls, [&](std::string& keyword) { keyword = reader.ReadLine(); });
}

void LoadControls(const std::string& fileName, TKontrole& controls)
{
    CheckReadable(fileName);
    runtime::FileInput input(fileName);
    ReadControls(input, controls);
    input.Close();
}

void SaveControls(const std::string& fileName, const TKontrole& controls)
{
    runtime::AtomicFile file(fileName);
    ForEachKeyword(controls, [&](const std::string& keyword) {
        WriteWhole(file, fileName, keyword);
        WriteWhole(file, fileName, "\r\n");
    });
    file.Commit();
}

DirectionWords BuildDirectionNames(const TKontrole& controls)
{
    return {controls.North, controls.West, controls.South, controls.East};
}

TKontrole UpperCaseKeywords(const TKontrole& typed)
{
    TKontrole stored = typed;
    ForEachKeyword(stored, [](std::string& keyword) { keyword = runtime::UpperCase(keyword); });
    return stored;
}

} // namespace game
