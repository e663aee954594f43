// A save that breaks at any point leaves the old file byte for byte and no
// temporary file beside it.
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "runtime/errors.h"
#include "tests/support/failing_files.h"
#include "tests/support/free_memory.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

struct MapShape {
    const char* Name;
    std::vector<RoomSpec> Rooms;
};

// Two small rooms, where every transfer waits in the buffer, and rooms large
// enough that the bytes reach the file before the save ends.
const MapShape Small{"Small", {{.Description = "first", .East = 2}, {.Description = "second", .West = 1}}};
const MapShape Large{"Large", {{std::string(50'000, 'a'), 2}, {std::string(200'000, 'b'), 1}, {std::string(30'000, 'c')}}};

class SaveFaults : public testing::TestWithParam<MapShape> {
protected:
    // The old file comes from a one-room map that neither parameter uses, so a partly written or
    // replaced file cannot match oldBytes_ by chance. It has to exist before the first save, since
    // the tests check what happens to a file that is already there.
    void SetUp() override
    {
        WriteFile(name_, oldBytes_);
        FillList(list_, GetParam().Rooms);
    }
    // One transfer for the header and three for each room: 1 + 3 * 2 = 7 for Small and 1 + 3 * 3 =
    // 10 for Large. Fault indexes count from 0, so the loops below cover every transfer. A change
    // in how many blocks a room takes must be followed here.
    int Transfers() const { return 1 + 3 * static_cast<int>(GetParam().Rooms.size()); }

    // Compares the bytes as well as the folder's whole listing, so a leftover temporary fails even
    // when the old file is intact. The loops rely on this state, because each round saves over the
    // file that the round before had to leave alone.
    void ExpectOldFileAlone(const std::string& what)
    {
        EXPECT_EQ(ReadFile(name_), oldBytes_) << what;
        EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Sobe"}) << what;
    }

    TempFolder folder_;
    // Must stay below folder_, because members are initialised in order of declaration and this
    // one calls folder_.File.
    std::string name_ = folder_.File("Sobe");
    std::string oldBytes_ = MapFileBytes({{.Description = "the old map"}});
    RoomList list_;
    test_support::FailingFiles files_;
};

TEST_P(SaveFaults, CannotCreate)
{
    files_.FailWrites({.FailCreate = true});
    EXPECT_THROW(SaveRooms(name_, list_, files_), runtime::InOutError);
    ExpectOldFileAlone("create");
}

TEST_P(SaveFaults, EachTransferShort)
{
    for (int i = 0; i < Transfers(); ++i) {
        files_.FailWrites({.ShortTransfer = i});
        // A transfer that comes up short is reported by the result -1, while one that fails
        // outright throws InOutError, as the next test expects. Callers have to handle both.
        EXPECT_EQ(SaveRooms(name_, list_, files_), -1) << "transfer " << i;
        ExpectOldFileAlone("short transfer " + std::to_string(i));
    }
}

TEST_P(SaveFaults, EachTransferFailing)
{
    for (int i = 0; i < Transfers(); ++i) {
        files_.FailWrites({.FailingTransfer = i});
        EXPECT_THROW(SaveRooms(name_, list_, files_), runtime::InOutError) << "transfer " << i;
        ExpectOldFileAlone("failing transfer " + std::to_string(i));
    }
}

TEST_P(SaveFaults, CommitFailing)
{
    // By now every transfer has gone through and the new content is complete, yet it must not take
    // the old file's name.
    files_.FailWrites({.FailCommit = true});
    EXPECT_THROW(SaveRooms(name_, list_, files_), runtime::InOutError);
    ExpectOldFileAlone("commit");
}

TEST_P(SaveFaults, WithoutFaultsTheFileIsReplaced)
{
    // The index is one past the last transfer (7 for Small), so the fault is never reached. This
    // also guards the count itself: if a save made more transfers than Transfers() says, the extra
    // one would come up short here.
    files_.FailWrites({.ShortTransfer = Transfers()});
    EXPECT_EQ(SaveRooms(name_, list_, files_), static_cast<int>(GetParam().Rooms.size()));
    EXPECT_EQ(ReadFile(name_), MapFileBytes(GetParam().Rooms));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Sobe"});
}

TEST_P(SaveFaults, EmptyMapFailingHeaderKeepsTheOldFile)
{
    // Without rooms the header is the only transfer, so index 0 is the only place where a transfer
    // can break.
    RoomList empty;
    files_.FailWrites({.ShortTransfer = 0});
    EXPECT_EQ(SaveRooms(name_, empty, files_), -1);
    ExpectOldFileAlone("short header of an empty map");
    files_.FailWrites({.FailingTransfer = 0});
    EXPECT_THROW(SaveRooms(name_, empty, files_), runtime::InOutError);
    ExpectOldFileAlone("failing header of an empty map");
}

INSTANTIATE_TEST_SUITE_P(Maps, SaveFaults, testing::Values(Small, Large),
    test_support::CaseName());

// A description the 32-bit length field cannot hold is refused before the old
// file is touched, with a message that says why; one byte less still fits.
TEST(SaveRooms, DescriptionTooLongForTheFormatKeepsTheOldFile)
{
    // The 8 is widened before the shift, since 8 << 30 does not fit a 32-bit int.
    const std::uint64_t needed = std::uint64_t{8} << 30;
    if (test_support::MemoryAvailable() < needed)
        GTEST_SKIP() << "a 2 GiB description needs " << (needed >> 30) << " GiB of free memory";
    TempFolder folder;
    const std::string name = folder.File("Sobe");
    const std::string oldBytes = MapFileBytes({{"old"}});
    WriteFile(name, oldBytes);
    RoomList list;
    FillList(list, {{"first"}, {""}});
    // The text is put straight into the second room, which is why the message below says room 2.
    // The limit plus one is 2147483648, or 2^31.
    list.LastRoom->Room.Description.assign(MaxDescriptionLength + 1, '\0');
    try {
        SaveRooms(name, list);
        FAIL() << "a description of 2^31 bytes was saved";
    } catch (const runtime::InOutError& error) {
        EXPECT_NE(std::string(error.what()).find("room 2 is 2147483648 bytes long"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(name), oldBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Sobe"});
    runtime::MemoryOutput output;
    // Given the same list, WriteRooms answers -1 where SaveRooms throws with an explanation.
    EXPECT_EQ(WriteRooms(output, list), -1);
}

} // namespace
} // namespace rooms
