#pragma once
// A map's picture written to a file without any window: SVG or PNG by the name's ending.

#include "mappicture/map_picture.h"
#include "runtime/file_system.h"

#include <string>

namespace mappicture {

struct PictureLimits {
    // A PNG of a big map is scaled down to this many pixels at most.
    double MostPngPixels = 16e6;
    // The longest side a PNG may have that the common decoders (libpng's default limit) still open.
    int MostPngSide = 1'000'000;
};

// Writes the whole picture to fileName (a native path): SVG for ".svg", PNG for
// ".png", in any letter case, replaced whole through files (runtime::AtomicFile), so the old file is
// replaced only when all of it was written and keeps its links, owner and mode.
// Throws runtime::Error for another ending, InOutError naming the file when the
// picture cannot be encoded (too large for PNG, an encoder failure, no memory
// for it) or the file cannot be written; the old file is untouched then.
void SavePicture(const MapPicture& picture, const std::string& fileName, const PictureLimits& limits = {},
    const runtime::FileSystem& files = runtime::SystemFiles());

} // namespace mappicture
