#pragma once
// Map bytes read as roommap and the editor's map checks read a map file.

#include "mapcheck/map_reading.h"

#include <string>

namespace test_support {

mapcheck::LoadedMap ReadMapBytes(const std::string& bytes);

} // namespace test_support
