#include "tools/roommap/map_picture_file.h"

#include "runtime/errors.h"

namespace roommap {

// The build for playing leaves out Graphviz and Qt Svg, and with them the picture.
void WriteMapPicture(const rooms::RoomList&, const std::string&, const std::string&, std::ostream&)
{
    throw runtime::Error("this roommap was built without the map picture (QUORRIN_MAP_PICTURE=OFF); "
                         "draw needs a build with it");
}

} // namespace roommap
