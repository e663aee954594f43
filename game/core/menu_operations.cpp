#include "game/core/menu_operations.h"

#include <algorithm>

namespace game {

const MenuOperation* FindMenuOperation(std::string_view name)
{
    // No std::ranges::find: the web player's library lacks it.
    const auto found = std::find_if(MenuOperations.begin(), MenuOperations.end(),
                                    [name](const MenuOperation& operation) { return operation.Name == name; });
    return found == MenuOperations.end() ? nullptr : &*found;
}

} // namespace game
