#include "web/page_tables.h"

#include "game/core/keyword_fields.h"
#include "game/core/menu_operations.h"

namespace web {

namespace {

// The tables' texts are the program's own: a quote or a backslash is all they could
// hold that JSON escapes. (The tools' JsonString would bring the streams of the C++
// library into the player, doubling its size.)
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\')
            quoted += '\\';
        quoted += character;
    }
    return quoted + "\"";
}

} // namespace

std::string MenuOperationsJson()
{
    std::string json = "[";
    for (const game::MenuOperation& operation : game::MenuOperations) {
        json += json.size() > 1 ? "," : "";
        json += "{\"name\":" + Quoted(operation.Name) + ",\"caption\":" + Quoted(operation.Caption)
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
        json += "{\"name\":" + Quoted(field.Name) + ",\"label\":" + Quoted(field.Label)
            + ",\"accessibleName\":" + Quoted(field.AccessibleName) + "}";
    }
    return json + "]";
}

} // namespace web
