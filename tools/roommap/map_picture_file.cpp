/*
 * Lays the rooms out as a picture and saves it; a layout that fell back to rows is noted on err
 * first, and the picture is still saved.
 */
#include "tools/roommap/map_picture_file.h"

#include "mappicture/map_picture.h"
#include "mappicture/picture_file.h"

namespace roommap {

void WriteMapPicture(const rooms::RoomList& rooms, const std::string& mapFile, const std::string& pictureFile,
                     std::ostream& err)
{
    const mappicture::MapPicture picture(rooms);
    if (picture.Layout().InRows)
        err << "roommap: \"" << mapFile << "\" has too many parts to lay out in time; they stand in rows\n";
    mappicture::SavePicture(picture, pictureFile);
}

} // namespace roommap
