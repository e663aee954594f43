#pragma once
// A map's picture written to a file without any window: SVG or PNG by the name's ending.

#include "editor/picture/map_picture.h"

#include <string>

namespace editor {

// A PNG of a big map is scaled down to this many pixels at most.
inline constexpr double MostPngPixels = 16e6;

// Writes the whole picture to fileName (a native path): SVG for ".svg", PNG for
// ".png", in any letter case; the file is replaced only when all of it was written.
// Throws runtime::Error for another ending, InOutError when the file cannot be written.
void SavePicture(const MapPicture& picture, const std::string& fileName);

} // namespace editor
