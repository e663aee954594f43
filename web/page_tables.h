#pragma once
// The game core's tables as JSON for the page's script, which builds its menus
// and reads its Controls dialog from them.

#include <string>

namespace web {

// [{"name": ..., "caption": ..., "menu": "Game" or "Options", "startsGroup": ...}, ...] in menu order.
std::string MenuOperationsJson();

// [{"name": ..., "label": ..., "accessibleName": ...}, ...] in the keyword file's order.
std::string KeywordFieldsJson();

} // namespace web
