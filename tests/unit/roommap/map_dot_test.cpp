/*
 * Checks the Graphviz text made from a map. Room specs are turned into map file bytes, read back
 * into a room list and handed to MapToDot. The tests then look for exact lines, or parts of them,
 * in the text and print the whole text when a check fails.
 */
#include "tools/roommap/map_dot.h"

#include "tests/unit/roommap/roommap_fixtures.h"

#include <gtest/gtest.h>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::ReadMapBytes;

std::string DotOf(const std::string& bytes)
{
    return MapToDot(ReadMapBytes(bytes).Rooms);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(MapDot, DrawsEveryRoomAndExitWithStartAndWayOutMarked)
{
    const std::string dot = DotOf(MapFileBytes(
        {{.Description = "Gate", .South = 2, .East = 3}, {.Description = "Hall\r\nsecond line", .North = 1}, {"Out"}},
        3));
    EXPECT_EQ(dot.rfind("digraph maze {\n", 0), 0u) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 1\" [label=\"1: Gate\", shape=house, style=bold];")) << dot;
    // The label ends at the line break, and the dots show that text was left out.
    EXPECT_TRUE(Contains(dot, "\"room 2\" [label=\"2: Hall...\"];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 3\" [label=\"3: Out\", shape=doubleoctagon];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 1\" -> \"room 2\" [label=\"south\"];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 1\" -> \"room 3\" [label=\"east\"];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 2\" -> \"room 1\" [label=\"north\"];")) << dot;
    EXPECT_EQ(std::count(dot.begin(), dot.end(), '\n'), 9) << dot; // opening, node style, 3 rooms, 3 exits, closing
    EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
}

TEST(MapDot, EscapesLabelsAndCutsLongDescriptions)
{
    const std::string dot
        = DotOf(MapFileBytes({{.Description = "a \"quoted\" \\n path\x01\xE8 and then a great deal more text"}}, 1));
    // The backslash is escaped, so the backslash and n of the description stay two characters
    // instead of breaking the label. Byte 01 becomes a space and byte E8 becomes U+010D. The cut
    // comes after 28 characters of the description, inside the word "then".
    EXPECT_TRUE(Contains(dot, "[label=\"1: a \\\"quoted\\\" \\\\n path \xC4\x8D and the...\"")) << dot;
}

TEST(MapDot, LeadsExitsThatNameNoRoomToMarkedNodes)
{
    const std::string dot = DotOf(MapFileBytes(
        {{.Description = "a", .North = 9, .West = -3, .East = 2}, {.Description = "b", .North = 9, .West = 1}}, 2));
    EXPECT_TRUE(Contains(dot, "\"room 1\" -> \"no room 9\" [label=\"north\", color=red, style=dashed];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 1\" -> \"no room -3\" [label=\"west\", color=red, style=dashed];")) << dot;
    EXPECT_TRUE(Contains(dot, "\"room 2\" -> \"no room 9\" [label=\"north\", color=red, style=dashed];")) << dot;
    // Three exits lead to missing rooms, but the two that name room 9 share a node, which leaves
    // one node for 9 and one for -3.
    EXPECT_EQ(std::count(dot.begin(), dot.end(), '?'), 2) << "one node per missing room: " << dot;
}

} // namespace
} // namespace roommap
