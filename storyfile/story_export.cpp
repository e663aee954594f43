/*
 * Saves a map as Inform source or as a compiled story, and words the error when the map does not
 * fit. Source goes straight to the output file. For a story, cheap checks on the measured map come
 * first, then a compile for the version asked for; when a .z5 turns out too large, version 8 is
 * tried as well, to word the message. The target is opened only once the story exists, and Commit
 * comes last, after the whole content is written.
 */
#include "storyfile/story_export.h"

#include "runtime/letter_case.h"
#include "runtime/block_output.h"
#include "runtime/write_all.h"

#include <memory>
#include <utility>

namespace storyfile {

namespace {

// What one Z-machine version made of the map.
struct Attempt {
    std::optional<std::string> Story;
    std::uint64_t Bytes = 0; // without a story: how large it would be
    bool AtLeast = false;    // Bytes counts the descriptions alone: no compiler was run
    bool TablesOverflow = false;
};

int VersionOf(StoryFormat format)
{
    return format == StoryFormat::Z8 ? 8 : 5;
}

std::uint64_t LimitOf(int version)
{
    return version == 8 ? Z8Limit : Z5Limit;
}

// Rounded up, so that a size just over the limit does not read as the limit: 262145 bytes are 257
// KB, not 256.
std::string Kilobytes(std::uint64_t bytes)
{
    return std::to_string((bytes + 1023) / 1024) + " KB";
}

std::string CannotHold(const std::string& storyFile)
{
    return "\"" + storyFile + "\" cannot hold this map: ";
}

std::string AnySize(const std::string& webPage)
{
    return webPage + " makes a web page that plays a map of any size";
}

// The ending depends on what is left to advise: for a .z5, the .z8 when it holds the map, else the
// web page; for a .z8, the web page at once.
std::string TooLargeText(const std::string& storyFile, int version, const Attempt& made, bool z8Holds,
                         const std::string& webPage)
{
    std::string text = CannotHold(storyFile) + "the story would take " + (made.AtLeast ? "at least " : "")
        + Kilobytes(made.Bytes) + ", more than the " + Kilobytes(LimitOf(version)) + " of a .z" + std::to_string(version)
        + " story";
    if (version == 8)
        return text + "; " + AnySize(webPage);
    if (z8Holds)
        return text + "; a .z8 story (up to " + Kilobytes(Z8Limit) + ") holds it";
    return text + " and the " + Kilobytes(Z8Limit) + " of a .z8; " + AnySize(webPage);
}

std::string TooManyRoomsText(const std::string& storyFile, std::int64_t rooms, const std::string& webPage)
{
    return CannotHold(storyFile) + "its " + std::to_string(rooms)
        + " rooms are more than the tables of a Z-machine story hold (they take 2 bytes a room of the 64 KB it reads); "
        + AnySize(webPage);
}

// An exception from the write leaves Commit uncalled.
void Replace(const runtime::FileSystem& files, const std::string& fileName, std::string_view bytes)
{
    const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(fileName);
    runtime::WriteWhole(*file, fileName, bytes);
    file->Commit();
}

} // namespace

std::optional<StoryFormat> FormatOf(const std::string& fileName)
{
    // Lower case first, so MAP.Z5 counts as .z5; a name that is nothing but the extension has no
    // format.
    const std::string name = runtime::LowerCase(fileName);
    for (const auto& [extension, format] : {std::pair{".inf", StoryFormat::Source}, {".z5", StoryFormat::Z5},
                                            {".z8", StoryFormat::Z8}})
        if (name.size() > std::string_view(extension).size() && name.ends_with(extension))
            return format;
    return std::nullopt;
}

StoryExport::StoryExport(StoryFormat format) : format_(format)
{
    // Source needs no compiler, so tools_ stays empty; Save reads it only for the other two
    // formats.
    if (format != StoryFormat::Source)
        tools_ = FindInform();
}

StoryExport::StoryExport(StoryFormat format, InformTools tools) : format_(format), tools_(std::move(tools))
{
}

void StoryExport::Save(const rooms::RoomList& map, const game::TKontrole& keywords, const StoryDetails& details,
                       const std::string& storyFile, const runtime::FileSystem& files) const
{
    if (format_ == StoryFormat::Source) {
        const std::unique_ptr<runtime::OutputFile> file = files.OpenToReplace(storyFile);
        WriteStorySource(map, keywords, details, *file, storyFile);
        file->Commit();
        return;
    }
    const StoryMeasure measure = MeasureStory(map);
    if (measure.Rooms > MostRooms)
        throw StoryTooLarge(TooManyRoomsText(storyFile, measure.Rooms, WebPage));
    // Made only when a compiler is to read it, and then once for both versions.
    std::optional<runtime::MemoryOutput> source;
    auto attempt = [&](int version) {
        // The descriptions alone are already too large, so neither the source nor the compiler is
        // needed to refuse.
        if (measure.TextBytes > LimitOf(version))
            return Attempt{.Story = std::nullopt, .Bytes = measure.TextBytes, .AtLeast = true, .TablesOverflow = false};
        if (!source)
            WriteStorySource(map, keywords, details, source.emplace(), storyFile);
        CompiledStory compiled = CompileStory(*tools_, source->Bytes(), version);
        return Attempt{.Story = std::move(compiled.Story),
                       .Bytes = compiled.StoryBytes.value_or(0),
                       .AtLeast = false,
                       .TablesOverflow = compiled.TablesOverflow};
    };
    const int version = VersionOf(format_);
    const Attempt made = attempt(version);
    if (made.Story) {
        Replace(files, storyFile, *made.Story);
        return;
    }
    // Checked before the size message, because here the tables ran out and made.Bytes may be 0.
    if (made.TablesOverflow)
        throw StoryTooLarge(TooManyRoomsText(storyFile, measure.Rooms, WebPage));
    // Version 8 is compiled only to learn whether it would hold the map; its story is dropped. The
    // source made for version 5 is used again, since the version goes to the compiler and not to
    // WriteStorySource.
    const bool z8Holds = version == 5 && attempt(8).Story.has_value();
    throw StoryTooLarge(TooLargeText(storyFile, version, made, z8Holds, WebPage));
}

} // namespace storyfile
