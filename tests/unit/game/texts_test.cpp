// Filling the blanks of a whole line: values go in as they are.
#include "game/core/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace game::texts {
namespace {

// Fills numbered blanks in a pattern by position and checks the finished messages built around a
// reason. Values are put in during a single pass over the pattern, so a "%2" inside a value stays
// as text.
TEST(Filled, PutsTheValuesIntoTheirBlanks)
{
    struct Case {
        std::string Pattern;
        std::initializer_list<std::string_view> Values;
        std::string Line;
    };
    // A blank without a matching value stays as written, and so does a percent sign with no usable
    // number: in "%%1" the first sign is kept and "%1" is filled, giving "%x".
    const Case cases[] = {
        {"Unknown command %1. Type %2 for command list.", {"FOO", "HELP"}, "Unknown command FOO. Type HELP for command list."},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1%1", {"x"}, "xx"},
        {"no value for %2", {"x"}, "no value for %2"},
        {"not blanks: %0 %a 100% %", {"x"}, "not blanks: %0 %a 100% %"},
        {"%%1", {"x"}, "%x"},
        {"values are not read: %1 %2", {"%2", "%1"}, "values are not read: %2 %1"},
        {"%1", {""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filled(c.Pattern, c.Values), c.Line) << c.Pattern;
}

TEST(Filled, ReasonsLoseOneFullStop)
{
    EXPECT_EQ(MapHoldsNoRooms("/m"), "There is no game to play: the room map /m holds no rooms.");
    // A reason may come with or without its full stop, and both have to give the same sentence.
    EXPECT_EQ(MapCannotBeRead("/m", "Is a directory"), MapCannotBeRead("/m", "Is a directory."));
    EXPECT_EQ(KeywordsCannotBeRead("/c", "File not found."),
              "No game has started: the keyword file /c could not be read: File not found.");
    // One stop is removed, not the whole run of them.
    EXPECT_EQ(runtime::WithoutFullStop("Odd.."), "Odd.");
}

} // namespace
} // namespace game::texts
