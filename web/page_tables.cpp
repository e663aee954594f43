#include "web/page_tables.h"

#include "game/core/keyword_fields.h"
#include "game/core/menu_operations.h"
#include "runtime/json_string.h"

namespace web {

std::string MenuOperationsJson()
{
    std::string json = "[";
    for (const game::MenuOperation& operation : game::MenuOperations) {
        json += json.size() > 1 ? "," : "";
        json += "{\"name\":" + runtime::JsonString(operation.Name) + ",\"caption\":" + runtime::JsonString(operation.Caption)
            + ",\"menu\":" + (operation.Menu == game::GameMenu::Game ? "\"Game\"" : "\"Options\"")
            + ",\"startsGroup\":" + (operation.StartsGroup ? "true" : "false") + "}";
    }
    return json + "]";
}

std::string KeywordFieldsJson()
{
    std::string json = "[";
    for (const game::KeywordField& field : game::KeywordFields) {
        json += json.size() > 1 ? "," : "";
        json += "{\"name\":" + runtime::JsonString(field.Name) + ",\"label\":" + runtime::JsonString(field.Label)
            + ",\"accessibleName\":" + runtime::JsonString(field.AccessibleName) + "}";
    }
    return json + "]";
}

} // namespace web
