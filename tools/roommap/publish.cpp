#include "tools/roommap/publish.h"

#include "tools/roommap/verbs.h"
#include "publishing/page_maker.h"

namespace roommap {

int Publish(const std::string& mapFile, const std::string& pageFile, const std::optional<std::string>& controlsFile,
            const std::optional<std::string>& title)
{
    const std::unique_ptr<runtime::InputFile> map = OpenInput(mapFile);
    // The page holds the keywords as the game reads them, never more of the file than that.
    publishing::SavePage(pageFile, {*map, game::ControlsFileBytes(ReadKeywordFile(controlsFile.value_or("Controls.txt"))),
                                         title.value_or("Quorrin")});
    map->Close();
    return 0;
}

} // namespace roommap
