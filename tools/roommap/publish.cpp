#include "tools/roommap/publish.h"

#include "tools/roommap/verbs.h"
#include "publishing/page_maker.h"

namespace roommap {

int Publish(const std::string& mapFile, const std::string& pageFile, const std::optional<std::string>& controlsFile,
            const std::optional<std::string>& title)
{
    publishing::SavePage(pageFile, {ReadWholeFile(mapFile), ReadWholeFile(controlsFile.value_or("Controls.txt")),
                                         title.value_or("Quorrin")});
    return 0;
}

} // namespace roommap
