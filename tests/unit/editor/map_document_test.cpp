// The editor's map document: what each command leaves current, what it tells
// its viewers and the author, and undo and redo giving back the map byte for byte.

#include "editor/document/map_document.h"

#include "editor/document/kept_map.h"
#include "editor/document/map_findings.h"
#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/failing_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_times.h"
#include "tests/support/five_rooms.h"
#include "tests/support/free_memory.h"
#include "tests/support/map_bytes.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace editor {
namespace {

using test_support::MapFileBytes;
using test_support::FiveRooms;
using test_support::RoomSpec;
using Notices = std::vector<std::string>;

// Exits that DeleteRoom cannot give back by itself: past the end, negative, beyond 32 bits.
const std::vector<RoomSpec> OddExits{
    {.Description = "a", .North = 1, .West = 9, .South = -1, .East = 2},
    {.Description = "b\r\nc", .North = 1, .South = 3, .East = 8589934592},
    {.Description = "", .North = 2, .West = 2, .East = -8589934592},
    {std::string("\0\xe8", 2), 4, 1, 1, 1},
    {.Description = "e", .North = 5, .East = 3},
};

// These are compared with the host's messages as whole strings, so a change of wording in the
// document has to be made here as well.
const std::string SaveFailed = "Doslo je do greske!!!";
const std::string LoadFailed = "Greska u ucitavanju!!!";
const std::string NoRoomChosen = "Nije izabrana nijedna soba!!!";

// Files and answers from queues (cancel and Ne when they run dry); every message and question kept.
class ScriptedHost final : public EditorHost {
public:
    void ShowMessage(const std::string& message) override { Messages.push_back(message); }
    // The question is recorded whatever the answer. Answers are used up from the front: {false,
    // true} declines the first question, accepts the second, and any later one gets false again.
    bool Ask(const std::string& question) override
    {
        Questions.push_back(question);
        // The empty() test must come first, because front() of an empty deque is undefined.
        const bool answer = !Answers.empty() && Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseFileToOpen() override { return Next(); }
    std::optional<std::string> ChooseFileToSave() override { return Next(); }
    const runtime::FileSystem& MapFiles() const override { return LoadedFiles; }

    // One entry is used up by each request for a file, to open or to save alike. An entry may
    // itself hold nothing, which cancels that request and leaves the later ones in place.
    std::deque<std::optional<std::string>> Files;
    // Handed out by MapFiles(), so a test can make a read fail in the middle of a load by setting
    // this member up before it calls Load.
    test_support::FailingFiles LoadedFiles;
    std::deque<bool> Answers;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;

private:
    std::optional<std::string> Next()
    {
        if (Files.empty())
            return std::nullopt;
        std::optional<std::string> file = Files.front();
        Files.pop_front();
        return file;
    }
};

// Every notice as one line.
class RecordingViewer final : public DocumentViewer {
public:
    // The flags are appended in a fixed order, description before exits, whichever was edited
    // first: a change of both in room 2 reads "changed 2 description exits".
    void RoomChanged(std::int64_t room, RoomChange change) override
    {
        Told.push_back("changed " + std::to_string(room) + (change.Description ? " description" : "")
                       + (change.Exits ? " exits" : ""));
    }
    void RoomAdded(std::int64_t room, Renumbering renumbering) override
    {
        Told.push_back("added " + std::to_string(room) + Name(renumbering));
    }
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override
    {
        Told.push_back("deleted " + std::to_string(room) + Name(renumbering));
    }
    void RoomsReplaced() override { Told.push_back("replaced"); }
    void CurrentRoomMoved(std::int64_t room, Shown shown) override
    {
        // Showing the whole room is the unmarked case. The suffix marks the other one, which the
        // tests expect after a fresh Dodaj, while its redo shows the whole room.
        Told.push_back("current " + std::to_string(room) + (shown == Shown::WholeRoom ? "" : " numbers only"));
    }
    // The expectation runs in each test that uses this viewer, so a notice that pairs no file with
    // an exact match fails the test wherever it turns up.
    void FileChanged(const std::optional<std::string>& fileName, FileHolds holds) override
    {
        // No file cannot hold the map.
        EXPECT_TRUE(fileName || holds == FileHolds::MaybeAnother);
        Told.push_back("file " + fileName.value_or("none")
                       + (fileName && holds == FileHolds::MaybeAnother ? " (may differ)" : ""));
    }
    void UndoStateChanged(bool canUndo, bool canRedo) override
    {
        Told.push_back(std::string("undo ") + (canUndo ? "yes" : "no") + ", redo " + (canRedo ? "yes" : "no"));
    }

    // What was told since the last call.
    Notices Take() { return std::exchange(Told, {}); }

    // Grows in the order the notices arrive, and Take() empties it. Tests compare the whole list,
    // so a missing, extra or reordered notice fails them.
    Notices Told;

private:
    static std::string Name(Renumbering renumbering)
    {
        return renumbering == Renumbering::None ? "" : " renumbering exits";
    }
};

// Common ground for the document tests: a folder for map files, a host that answers from queues,
// and one viewer that records. Members are built in the order they are declared, so host must stay
// above document, which is constructed from it. The viewer is registered in the constructor's
// body, when both it and the document exist.
class MapDocumentTest : public testing::Test {
protected:
    MapDocumentTest() { document.AddViewer(&viewer); }

    void Load(const std::vector<RoomSpec>& rooms)
    {
        // The same file name is used for each call, so a second Load overwrites the file of the
        // first. A map given back by undo must therefore come from what the document kept in
        // memory. The notices of the load are dropped, so that a test sees just those of its own
        // commands.
        document.Load(folder.Write("map", MapFileBytes(rooms)));
        viewer.Take();
    }
    // The map as Snimi writes it.
    std::string Bytes()
    {
        // Goes straight to SaveRooms instead of the document's Save, so that taking a snapshot
        // sends no notice and changes neither the document's file nor its saved state. The bytes
        // cover the rooms alone; which room is current has to be compared separately with
        // Current().
        const std::string path = folder.File("saved");
        rooms::SaveRooms(path, document.Rooms());
        return test_support::ReadFile(path);
    }
    // Uses 0 for no current room, the same number the "current 0" notice carries.
    std::int64_t Current() const { return document.CurrentRoom() ? document.CurrentRoom()->Id : 0; }
    void Confirm(const std::array<std::string, 4>& exits, const std::string& description)
    {
        document.Confirm(exits, description);
    }
    // Potvrdi of the current room's own values.
    void ConfirmTheSame()
    {
        // Needs a current room. The exits are turned into text and the description is copied
        // before Confirm runs, so nothing passed to it refers to the room being edited. The
        // description goes in as stored bytes, while Confirm takes UTF-8, so the values come back
        // unchanged just for plain ASCII text.
        const rooms::Tsoba& room = document.CurrentRoom()->Room;
        std::array<std::string, 4> exits;
        for (rooms::Direction direction : rooms::Directions)
            exits[rooms::DirectionIndex(direction)] = std::to_string(rooms::Exit(room, direction));
        Confirm(exits, std::string(room.Description.View()));
    }

    test_support::TempFolder folder;
    ScriptedHost host;
    MapDocument document{host};
    RecordingViewer viewer;
};

// With no room there is nothing to undo, redo, delete or pick, and these commands pass in silence.
// Confirm differs: it tells the author that no room is chosen, because typed text would otherwise
// vanish without a word. Neither kind may leave a step behind, hence the last check of CanUndo().
TEST_F(MapDocumentTest, StartsEmptyAndTellsNothingOfCommandsThatNeedARoom)
{
    EXPECT_FALSE(document.Rooms().FirstRoom);
    EXPECT_FALSE(document.CurrentRoom());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
    document.Undo();
    document.Redo();
    document.Delete(0);
    document.Pick(1);
    EXPECT_EQ(viewer.Take(), Notices{});
    Confirm({"0", "0", "0", "0"}, "x");
    EXPECT_EQ(host.Messages, std::vector<std::string>{NoRoomChosen});
    EXPECT_EQ(viewer.Take(), Notices{});
    EXPECT_FALSE(document.CanUndo());
}

// What each command tells its viewers, on the five rooms with room 2 picked.
struct NoticeCase {
    const char* Name;
    // Runs with room 2 current and the load as the one step that can be undone.
    std::function<void(MapDocument&)> Command;
    Notices Told;
};

class NoticeTest : public MapDocumentTest, public testing::WithParamInterface<NoticeCase> {};

// The notice of the pick is taken away before the command runs. The load has already left undo
// possible and redo not, so a command that keeps it that way sends no undo notice; that is why the
// Dodaj row has none, while the rows that undo something do.
TEST_P(NoticeTest, TellsExactlyWhatChanged)
{
    Load(FiveRooms);
    document.Pick(2);
    viewer.Take();
    GetParam().Command(document);
    EXPECT_EQ(viewer.Take(), GetParam().Told);
}

// Runs both halves in one go, so a row that uses it lists the notices of the command followed by
// those of its undo.
void Undone(MapDocument& document, const std::function<void(MapDocument&)>& command)
{
    command(document);
    document.Undo();
}

// After Brisi the room following the current one is shown, under its new number. With room 2
// current that is room 3. Deleting 4 leaves it as 3; deleting 1 moves it down to 2; deleting 3
// itself brings the old room 4 into number 3. Undo goes back to room 2, the one current before the
// command.
INSTANTIATE_TEST_SUITE_P(
    Commands, NoticeTest,
    testing::Values(
        NoticeCase{"Dodaj", [](MapDocument& d) { d.Add(); }, {"added 6", "current 6 numbers only"}},
        NoticeCase{"Brisi_of_a_later_room", [](MapDocument& d) { d.Delete(4); },
                   {"deleted 4 renumbering exits", "current 3"}},
        NoticeCase{"Brisi_of_the_room_after_the_current_one", [](MapDocument& d) { d.Delete(3); },
                   {"deleted 3 renumbering exits", "current 3"}},
        NoticeCase{"Brisi_of_no_pick_is_of_room_1", [](MapDocument& d) { d.Delete(0); },
                   {"deleted 1 renumbering exits", "current 2"}},
        NoticeCase{"Potvrdi_of_the_exits", [](MapDocument& d) { d.Confirm({"0", "1", "4", "5"}, "Soba 2"); },
                   {"changed 2 exits"}},
        NoticeCase{"Potvrdi_of_the_description", [](MapDocument& d) { d.Confirm({"0", "1", "4", "3"}, "nova"); },
                   {"changed 2 description"}},
        NoticeCase{"Potvrdi_of_both", [](MapDocument& d) { d.Confirm({"1", "1", "4", "3"}, "nova"); },
                   {"changed 2 description exits"}},
        NoticeCase{"Potvrdi_of_nothing_new", [](MapDocument& d) { d.Confirm({"0", "1", "4", "3"}, "Soba 2"); }, {}},
        NoticeCase{"picking_a_room", [](MapDocument& d) { d.Pick(4); }, {"current 4"}},
        NoticeCase{"picking_past_the_end_picks_nothing", [](MapDocument& d) { d.Pick(9); }, {}},
        NoticeCase{"undo_of_Dodaj", [](MapDocument& d) { Undone(d, [](MapDocument& e) { e.Add(); }); },
                   {"added 6", "current 6 numbers only", "deleted 6", "current 2", "undo yes, redo yes"}},
        NoticeCase{"undo_of_Brisi", [](MapDocument& d) { Undone(d, [](MapDocument& e) { e.Delete(4); }); },
                   {"deleted 4 renumbering exits", "current 3", "added 4 renumbering exits", "current 2",
                    "undo yes, redo yes"}},
        NoticeCase{"undo_of_Potvrdi",
                   [](MapDocument& d) {
                       // Room 2 has the exits 0, 1, 4, 3 and the description "Soba 2", so just the
                       // first exit differs and both notices name the exits alone. The undo also
                       // announces room 2 as current, although it already was.
                       Undone(d, [](MapDocument& e) { e.Confirm({"1", "1", "4", "3"}, "Soba 2"); });
                   },
                   {"changed 2 exits", "changed 2 exits", "current 2", "undo yes, redo yes"}},
        NoticeCase{"undo_of_the_load", [](MapDocument& d) { d.Undo(); },
                   {"replaced", "current 0", "file none", "undo no, redo yes"}}),
    test_support::CaseName());

// Each command on the five rooms with room 4 picked, then undone, room 1 picked
// and redone: the redo replays what the step recorded.
struct RedoCase {
    const char* Name;
    std::function<void(MapDocument&)> Command;
    // The notices of the command itself, run with room 4 current.
    Notices Told;
    // The notices of the redo, which starts from room 1; the pick's own notice is taken away
    // first.
    Notices Redone;
};

class RedoTest : public MapDocumentTest, public testing::WithParamInterface<RedoCase> {};

// Picking room 1 between the undo and the redo separates replaying a step from calling the command
// again. Confirm works on the current room, so calling it anew would rewrite room 1, while the
// step has to change room 4. The bytes, the current room and the notices are all compared with
// what the first run left.
TEST_P(RedoTest, RedoesWhatTheStepRecordedWhateverWasPickedMeanwhile)
{
    const RedoCase& row = GetParam();
    Load(FiveRooms);
    document.Pick(4);
    const std::string before = Bytes();
    viewer.Take();
    row.Command(document);
    EXPECT_EQ(viewer.Take(), row.Told);
    const std::string after = Bytes();
    const std::int64_t current = Current();

    document.Undo();
    EXPECT_EQ(Bytes(), before);
    document.Pick(1);
    viewer.Take();
    document.Redo();
    EXPECT_EQ(Bytes(), after);
    EXPECT_EQ(Current(), current);
    EXPECT_EQ(viewer.Take(), row.Redone);
}

// Undo and redo end with an undo notice here because the undo made redo possible and the redo used
// it up. When room 5 goes while 4 is current, the room that would be shown next is the deleted one
// and nothing follows it, so room 4 stays.
INSTANTIATE_TEST_SUITE_P(
    Steps, RedoTest,
    testing::Values(
        // The redo shows the whole room: nothing typed is waiting for it.
        RedoCase{"Dodaj", [](MapDocument& d) { d.Add(); }, {"added 6", "current 6 numbers only"},
                 {"added 6", "current 6", "undo yes, redo no"}},
        RedoCase{"Brisi_of_an_earlier_room", [](MapDocument& d) { d.Delete(2); },
                 {"deleted 2 renumbering exits", "current 4"},
                 {"deleted 2 renumbering exits", "current 4", "undo yes, redo no"}},
        RedoCase{"Brisi_of_the_room_shown_next", [](MapDocument& d) { d.Delete(5); },
                 {"deleted 5 renumbering exits", "current 4"},
                 {"deleted 5 renumbering exits", "current 4", "undo yes, redo no"}},
        // Undone, the room may no longer be the one shown: its redo shows it.
        RedoCase{"Potvrdi", [](MapDocument& d) { d.Confirm({"5", "0", "0", "2"}, "nova"); },
                 {"changed 4 description exits"}, {"changed 4 description exits", "current 4", "undo yes, redo no"}}),
    test_support::CaseName());

// The rows cover both ends of the list and the neighbours of the current room, where the links
// between rooms, the last-room pointer and the choice of the next room are easiest to get wrong.
struct DeleteCase {
    const char* Name;
    std::int64_t Current; // picked before Brisi
    std::int64_t K;       // the chooser's pick, 0 for none
    std::int64_t Shown;   // current afterwards in the five rooms
};

class DeleteTest : public MapDocumentTest, public testing::WithParamInterface<DeleteCase> {};

// Both maps have five rooms, so the same row numbers are valid in each. OddExits adds the harder
// part: its exits cannot be worked out again from the renumbered ones, so undo has to put back
// recorded values rather than reverse the arithmetic.
TEST_P(DeleteTest, ShowsTheRoomAfterTheCurrentOneAndUndoGivesBackEveryByte)
{
    const DeleteCase& row = GetParam();
    for (const std::vector<RoomSpec>& map : {FiveRooms, OddExits}) {
        Load(map);
        // Taken before the pick, which is possible because picking changes nothing that is written
        // to the file.
        const std::string before = Bytes();
        document.Pick(row.Current);
        const std::int64_t current = Current();
        viewer.Take();
        document.Delete(row.K);
        // A pick of 0 deletes room 1, hence the max: a row with K = 0 must report "deleted 1". The
        // number in the second notice is read from the document, so this compares what the viewers
        // were told with what is really current.
        EXPECT_EQ(viewer.Take(),
                  (Notices{"deleted " + std::to_string(std::max<std::int64_t>(row.K, 1)) + " renumbering exits",
                           "current " + std::to_string(Current())}));
        if (&map == &FiveRooms) {
            EXPECT_EQ(Current(), row.Shown);
        }
        const std::string after = Bytes();
        // Without this, a Brisi that did nothing would let the undo checks below pass.
        ASSERT_NE(after, before);

        document.Undo();
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(Current(), current);
        // Rooms are numbered from 1 without gaps, so the last one's number equals the count. This
        // catches a last-room pointer left on the wrong room, above all when the room brought back
        // is the last one.
        EXPECT_EQ(document.Rooms().LastRoom->Id, document.Rooms().RoomCount);
        // The step is used a second time: the redo must leave it able to undo again, with the
        // deleted room and the old exits still at hand.
        document.Redo();
        EXPECT_EQ(Bytes(), after);
        document.Undo();
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(document.Rooms().LastRoom->Id, document.Rooms().RoomCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Brisi, DeleteTest,
                         testing::Values(DeleteCase{"middle", 3, 3, 3}, DeleteCase{"first_by_none", 2, 0, 2},
                                         DeleteCase{"room_after_current", 1, 2, 2},
                                         DeleteCase{"last_while_current", 5, 5, 1},
                                         DeleteCase{"first_after_last", 5, 1, 1},
                                         DeleteCase{"last_after_current", 4, 5, 4}),
                         test_support::CaseName());

// The one room is first and last at once and its exits lead to itself. Deleting it must clear both
// pointers and announce room 0, and the undo must make both point at the same room again, with the
// exits to itself restored.
TEST_F(MapDocumentTest, DeletingTheOnlyRoomLeavesNoneCurrentAndUndoBringsItBack)
{
    Load({{.Description = "only", .North = 1, .East = 1}});
    const std::string before = Bytes();
    document.Delete(1);
    EXPECT_EQ(viewer.Take(), (Notices{"deleted 1 renumbering exits", "current 0"}));
    EXPECT_FALSE(document.CurrentRoom());
    EXPECT_FALSE(document.Rooms().LastRoom);
    document.Undo();
    EXPECT_EQ(viewer.Take(), (Notices{"added 1 renumbering exits", "current 1", "undo yes, redo yes"}));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(document.Rooms().LastRoom, document.Rooms().FirstRoom.get());
}

// Rooms a and b name room 4 while the map has three rooms. Dodaj then creates a room with that
// very number, and its undo takes it away again. Unlike Brisi, that removal must leave the exits
// alone: treating them as exits to a deleted room would lose the 4s that were there before.
TEST_F(MapDocumentTest, UndoOfAddKeepsExitsThatNamedItsNumberBeforeIt)
{
    Load({{.Description = "a", .North = 4, .West = 3, .East = 9}, {.Description = "b", .South = 4}, {"c"}});
    const std::string before = Bytes();
    document.Pick(2);
    document.Add();
    Confirm({"1", "2", "3", "4"}, "new");
    // The first undo takes back the Potvrdi, the second the Dodaj. The redos below run the other
    // way round: after one of them room 4 exists, and after two it has its description.
    document.Undo();
    document.Undo();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(document.Rooms().LastRoom->Id, 3);
    document.Redo();
    EXPECT_EQ(document.Rooms().RoomCount, 4);
    EXPECT_EQ(Current(), 4);
    document.Redo();
    EXPECT_EQ(document.Rooms().LastRoom->Room.Description, "new");
    EXPECT_FALSE(document.CanRedo());
}

// The first step ever taken changes whether undo is possible, so here Dodaj does send an undo
// notice. Its undo has to bring back a really empty map: no first room, no last room and a count
// of 0. The redo then has to set both pointers again.
TEST_F(MapDocumentTest, AddIntoAnEmptyMapAndItsUndoLeaveNoRoom)
{
    document.Add();
    EXPECT_EQ(viewer.Take(), (Notices{"added 1", "current 1 numbers only", "undo yes, redo no"}));
    document.Undo();
    EXPECT_EQ(viewer.Take(), (Notices{"deleted 1", "current 0", "undo no, redo yes"}));
    EXPECT_FALSE(document.Rooms().FirstRoom);
    EXPECT_FALSE(document.Rooms().LastRoom);
    EXPECT_EQ(document.Rooms().RoomCount, 0);
    document.Redo();
    EXPECT_EQ(document.Rooms().FirstRoom.get(), document.Rooms().LastRoom);
    EXPECT_EQ(Current(), 1);
}

// In the first call "1" is a valid exit and differs from the 0 stored in room 2, so storing texts
// one by one would show up in the bytes. The second text, 8589934592 or 2 to the power 33, does
// not fit in 32 bits. In the second call the empty text is no number. Neither call may record a
// step, so a single undo, that of the load, uses up the history.
TEST_F(MapDocumentTest, ConfirmConvertsEveryTextBeforeStoringAny)
{
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    viewer.Take();
    EXPECT_THROW(Confirm({"1", "8589934592", "3", "4"}, "x"), std::exception);
    EXPECT_THROW(Confirm({"", "1", "1", "1"}, "x"), std::exception);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(viewer.Take(), Notices{});
    EXPECT_TRUE(document.CanUndo()); // the load
    document.Undo();
    EXPECT_FALSE(document.CanUndo());
}

// A description the map's 32-bit length cannot hold is refused as the exits
// are: with a message, and nothing stored.
TEST_F(MapDocumentTest, ConfirmRefusesADescriptionTooLongForAMapFile)
{
    // The 8 is made 64 bits wide before the shift, since 8 << 30 is more than an int can hold.
    if (test_support::MemoryAvailable() < (std::uint64_t{8} << 30))
        GTEST_SKIP() << "a 2 GiB description needs 8 GiB of free memory";
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    try {
        // One byte over the limit: 2147483647 + 1 is 2 to the power 31, the smallest length that
        // has to be refused.
        Confirm({"1", "2", "3", "4"}, std::string(rooms::MaxDescriptionLength + 1, 'x'));
        FAIL() << "a description of 2^31 bytes was stored";
    } catch (const runtime::Error& error) {
        // Just the part that states the limit is looked for, so the rest of the message may be
        // reworded freely.
        EXPECT_NE(std::string(error.what()).find("najvise 2147483647 bajtova"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Bytes(), before);
    // The one undo takes back the load. If anything more could be undone, the refused text would
    // have left a step.
    document.Undo();
    EXPECT_FALSE(document.CanUndo()) << "the refused Potvrdi was recorded";
}

// Typed text is UTF-8; what the code page lacks is stored as "?" and named once each, in order.
TEST_F(MapDocumentTest, ConfirmNamesTheCharactersTheCodePageLacks)
{
    const struct {
        std::string typed;
        std::string stored;
        std::string unheld; // empty: no message
    } rows[] = {
        {"\xC4\x8D\x65\x6B\xE2\x82\xAC", "\xE8\x65\x6B\x80", ""},                       // "ček€": all held
        {"\xD0\x96\xD0\xB6\xF0\x9F\x98\x80\xD0\x96!", "???\x3F!", "\xD0\x96\xD0\xB6\xF0\x9F\x98\x80"}, // Жж😀Ж!
        {"a\xFF" "b", "a?b", "\xEF\xBF\xBD"},                                           // a byte that is not UTF-8
        {"", "", ""},
    };
    Load(FiveRooms);
    // The second row holds four characters the code page lacks, in ten bytes. They are stored as
    // four question marks, one for each character and not for each byte, and the message names
    // three, because the first character occurs twice. The byte that is no UTF-8 is named by the
    // replacement character U+FFFD.
    for (const auto& row : rows) {
        // The host gathers messages for the whole test, so they are cleared before each row.
        host.Messages.clear();
        Confirm({"0", "0", "0", "0"}, row.typed);
        // Compares stored bytes in the map's code page, not UTF-8: the first row's seven typed
        // bytes become four.
        EXPECT_EQ(document.CurrentRoom()->Room.Description.View(), row.stored) << row.typed;
        if (row.unheld.empty())
            EXPECT_EQ(host.Messages, std::vector<std::string>{}) << row.typed;
        else
            EXPECT_EQ(host.Messages, std::vector<std::string>{"Opis je sacuvan, ali ovih znakova nema u kodnoj strani "
                                                              "mape, pa su sacuvani kao \"?\": "
                                                              + row.unheld})
                << row.typed;
    }
}

// The values are edge cases that must be accepted: a negative exit, 0, and the largest 32-bit
// number, along with a line break in the description. Room 4 is picked before the undo, so the
// undo has to return to room 2 by itself for the author to see what changed.
TEST_F(MapDocumentTest, ConfirmIsUndoneAndRedoneAndShowsItsRoom)
{
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    Confirm({"-1", "0", "5", "2147483647"}, "nova\r\nsoba");
    const std::string after = Bytes();
    document.Pick(4);
    viewer.Take();
    document.Undo();
    EXPECT_EQ(viewer.Take(), (Notices{"changed 2 description exits", "current 2", "undo yes, redo yes"}));
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Bytes(), before);
    document.Redo();
    EXPECT_EQ(Bytes(), after);
}

// The step holds the replaced map together with the room that was current in it, so undo returns
// to room 2 and redo to room 5, the last one, which the load had shown. Both loads read the file
// "map", which by then holds the second map, so the name given back comes with the mark that its
// contents may differ.
TEST_F(MapDocumentTest, LoadIsAStepThatGivesBackTheMapItReplaced)
{
    Load(FiveRooms);
    document.Pick(2);
    const std::string five = Bytes();
    Load(OddExits);
    EXPECT_EQ(Current(), 5);
    const std::string odd = Bytes();
    document.Undo();
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 2", "file " + folder.File("map") + " (may differ)",
                                      "undo yes, redo yes"}));
    EXPECT_EQ(Bytes(), five);
    EXPECT_EQ(Current(), 2);
    document.Redo();
    EXPECT_EQ(Bytes(), odd);
    EXPECT_EQ(Current(), 5);
}

// With no file queued the first Load is cancelled, and the empty notice list is checked before the
// second one runs. That one is the first step in the history, so it also announces that undo is
// possible.
TEST_F(MapDocumentTest, LoadAsksForTheFileAndCancelChangesNothing)
{
    document.Load();
    host.Files = {folder.Write("asked", MapFileBytes(FiveRooms))};
    EXPECT_EQ(viewer.Take(), Notices{});
    document.Load();
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 5", "file " + folder.File("asked"), "undo yes, redo no"}));
    EXPECT_EQ(document.Rooms().RoomCount, 5);
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
}

// Snimi ponovo writes the file that goes with the map shown: Ucitaj records it
// with the map it replaced, so its undo and redo give back the file too.
TEST_F(MapDocumentTest, SaveAgainWritesTheFileOfTheMapShownAcrossUndoAndRedoOfUcitaj)
{
    // With no file yet, saving again neither asks for one nor sends a notice.
    document.SaveAgain();
    EXPECT_EQ(document.File(), std::nullopt);
    EXPECT_EQ(viewer.Take(), Notices{});
    document.Add();
    document.Save(folder.File("a"));
    const std::string a = folder.File("a");
    const std::string b = folder.Write("b", MapFileBytes(FiveRooms));
    document.Load(b);
    EXPECT_EQ(document.File(), b);
    viewer.Take();

    // The undo brings back the map of one room and with it the file a. The name is marked as
    // possibly different, although nothing has written to a in the meantime: giving a map back is
    // not taken as proof that the file still matches.
    document.Undo();
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 1", "file " + a + " (may differ)", "undo yes, redo yes"}));
    EXPECT_EQ(document.File(), a);
    document.Add();
    document.SaveAgain();
    // File a now holds two empty rooms, the one saved earlier and the one just added. Checking b
    // as well shows that the save did not go to the file loaded last.
    EXPECT_EQ(test_support::ReadFile(a), MapFileBytes({{}, {}}));
    EXPECT_EQ(test_support::ReadFile(b), MapFileBytes(FiveRooms));
    EXPECT_EQ(viewer.Take(), (Notices{"added 2", "current 2 numbers only", "undo yes, redo no", "file " + a}));

    // The Dodaj dropped the load's redo; a load undone and redone again goes back to b.
    document.Load(b);
    document.Undo();
    document.Redo();
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 5", "file " + b, "replaced",
                                      "current 2", "file " + a + " (may differ)", "undo yes, redo yes", "replaced",
                                      "current 5", "file " + b + " (may differ)", "undo yes, redo no"}));
    document.Delete(1);
    document.SaveAgain();
    // The first eight bytes of a map file are its room count, lowest byte first: five rooms less
    // the deleted one give 4. The length is passed to the string because the text contains zero
    // bytes and would otherwise end after the first byte.
    EXPECT_EQ(test_support::ReadFile(b).substr(0, 8), std::string("\x04\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(test_support::ReadFile(a), MapFileBytes({{}, {}}));

    // Undone edits that are no loads leave the file, which Snimi gave the map outside the history.
    while (document.CanUndo())
        document.Undo();
    EXPECT_EQ(document.File(), a);
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
}

// A file read in part is no file's map: Snimi ponovo has no file until a whole
// one is loaded or saved, and an undo gives back the file before.
TEST_F(MapDocumentTest, SaveAgainHasNoFileAfterAPartialLoadUntilItIsUndone)
{
    // The two rooms in "damaged" are followed by nothing more, although the argument 3 makes the
    // file one that reads only in part. Saving again must then touch neither that file nor the one
    // loaded before it: the first still holds data that was not read, and the second belongs to
    // another map.
    Load(FiveRooms);
    const std::string map = folder.File("map");
    const std::string damaged = folder.Write("damaged", MapFileBytes({{"x"}, {"y"}}, 3));
    document.Load(damaged);
    EXPECT_EQ(document.File(), std::nullopt);
    document.SaveAgain();
    EXPECT_EQ(test_support::ReadFile(damaged), MapFileBytes({{"x"}, {"y"}}, 3));
    EXPECT_EQ(test_support::ReadFile(map), MapFileBytes(FiveRooms));
    document.Undo();
    EXPECT_EQ(document.File(), map);
    document.Redo();
    EXPECT_EQ(document.File(), std::nullopt);
}

class OfferKeptTest : public MapDocumentTest {
protected:
    // Maps that editors now gone left behind, in slots 1, 2, ..., the n-th kept
    // n seconds after 25.12.2026 14:03:59 local time.
    void LeaveBehind(const std::vector<std::pair<const rooms::RoomList*, std::string>>& maps)
    {
        {
            // The editors are alive together, each holding a slot of its own. The end of this
            // block destroys them, and that turns their maps into ones left behind. The times are
            // set afterwards, because keeping a map writes its file and would stamp it with the
            // present time.
            std::vector<std::unique_ptr<KeptMaps>> editors;
            for (const auto& [rooms, origin] : maps) {
                editors.push_back(std::make_unique<KeptMaps>(folder.File("state")));
                editors.back()->Keep(*rooms, origin);
            }
        }
        // Counted from 14:03:59, the second map falls on 14:04:00 and the third on 14:04:01, so
        // the tests also see the minute change in the question.
        for (std::size_t n = 0; n < maps.size(); ++n)
            ASSERT_TRUE(test_support::SetModifiedAt(folder.File("state/" + MapName(n + 1)),
                                                    test_support::LocalTimeOf(2026, 12, 25, 14, 3, 59) + std::chrono::seconds(n)));
    }
    static std::string MapName(std::size_t slot)
    {
        // The first slot has no number in its name, and the numbers start with "-2" for the
        // second.
        return "roomsmith-unsaved-map" + (slot == 1 ? std::string() : "-" + std::to_string(slot));
    }
    // Asks just whether the map file exists. A map held by a live editor counts as kept too,
    // although it is not offered to others.
    bool IsKept(std::size_t slot = 1) const { return std::filesystem::exists(folder.File("state/" + MapName(slot))); }
    // Builds the list by way of a file, so the rooms handed to Keep are like those the editor
    // itself would have read.
    rooms::RoomList Rooms(const std::vector<RoomSpec>& specs)
    {
        rooms::RoomList list;
        EXPECT_NE(rooms::LoadRooms(folder.Write("rooms", MapFileBytes(specs)), list, rooms::RoomReader::Editor), -1);
        return list;
    }

    // This test's own editor, working in the same state folder as the ones LeaveBehind creates and
    // destroys.
    KeptMaps kept{folder.File("state")};
};

// Closes the question about the first map that LeaveBehind sets up, whose time has no seconds
// added.
const std::string KeptAtChristmas = "\nZapamcena je 25.12.2026. u 14:03:59.";

// The unsaved map an editor left is offered once, naming its file and when it
// was kept; taken back it comes as a Ucitaj would load it, but as no file's
// exact map, and it is this editor's to keep from then on.
TEST_F(OfferKeptTest, TakenBackItReplacesTheMapWithItsFileAsTheOneToSaveAgain)
{
    // The origin decides three things at once: the wording of the question, the file announced to
    // the viewers, and what File() returns. An empty origin must end as no file at all, not as a
    // file with an empty name.
    const struct {
        const char* name;
        std::string origin;
        std::string question;
        Notices told;
    } rows[] = {
        {"from a file", "/maps/Sobe", "Vrati nesnimljenu mapu?\nMapa je iz fajla /maps/Sobe." + KeptAtChristmas,
         {"replaced", "current 5", "file /maps/Sobe (may differ)", "undo yes, redo no"}},
        {"from no file", "", "Vrati nesnimljenu mapu?\nMapa nije bila snimljena ni ucitana." + KeptAtChristmas,
         {"replaced", "current 5", "file none", "undo yes, redo no"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with a new, empty document, so that the undo further down leads back to
        // no rooms and no file. The fixture's viewer is lent to it for the length of the row.
        MapDocument fresh{host};
        KeptMaps ours{folder.File("state")};
        fresh.AddViewer(&viewer);
        const rooms::RoomList five = Rooms(FiveRooms);
        LeaveBehind({{&five, row.origin}});
        host.Questions.clear();
        host.Answers = {true};
        EXPECT_TRUE(fresh.OfferKept(ours));
        EXPECT_EQ(host.Questions, std::vector<std::string>{row.question});
        EXPECT_EQ(viewer.Take(), row.told);
        EXPECT_EQ(fresh.File(), row.origin.empty() ? std::nullopt : std::optional(row.origin));
        // Compared by way of a save, so the rooms taken back must equal the originals down to the
        // byte.
        rooms::SaveRooms(folder.File("saved"), fresh.Rooms());
        EXPECT_EQ(test_support::ReadFile(folder.File("saved")), MapFileBytes(FiveRooms));
        // Taken back, it stays kept, in this editor's slot, which no other offers.
        EXPECT_TRUE(IsKept());
        EXPECT_FALSE(KeptMaps(folder.File("state")).LeftBehind().size());
        // Deletes the kept map, which also empties the first slot for the next row; IsKept() looks
        // at that slot.
        ours.Forget();
        EXPECT_FALSE(IsKept());
        // Taking a map back is a step like a load, so it can be undone, and then the file goes as
        // well.
        fresh.Undo();
        EXPECT_EQ(fresh.File(), std::nullopt);
        EXPECT_FALSE(fresh.Rooms().FirstRoom);
        viewer.Take();
        fresh.RemoveViewer(&viewer);
    }
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
}

// No answer is queued, so the host declines. Declining is final: the kept map is deleted, and the
// second offer finds nothing to ask about, which the unchanged number of questions shows. The map
// being edited keeps its file and its current room.
TEST_F(OfferKeptTest, DeclinedItIsForgottenAndNothingChanges)
{
    Load(FiveRooms);
    LeaveBehind({{&document.Rooms(), "/maps/Sobe"}});
    document.Pick(2);
    viewer.Take();
    EXPECT_FALSE(document.OfferKept(kept));
    EXPECT_EQ(host.Questions, std::vector<std::string>{"Vrati nesnimljenu mapu?\nMapa je iz fajla /maps/Sobe." + KeptAtChristmas});
    EXPECT_FALSE(IsKept());
    EXPECT_EQ(viewer.Take(), Notices{});
    EXPECT_EQ(document.File(), folder.File("map"));
    EXPECT_EQ(Current(), 2);
    // Nothing kept, nothing asked.
    EXPECT_FALSE(document.OfferKept(kept));
    EXPECT_EQ(host.Questions.size(), 1u);
}

// Maps left by several editors are offered newest first, one after the other
// until one is taken: each declined one goes alone, the rest stay kept.
TEST_F(OfferKeptTest, SeveralAreOfferedNewestFirstUntilOneIsTaken)
{
    // The maps have one, two and three rooms, so the count alone tells which was taken. The
    // newest, c, is asked about first and declined, then b is accepted, and a is not asked about.
    const rooms::RoomList a = Rooms({{"a"}}), b = Rooms({{"b"}, {"b"}}), c = Rooms({{"c"}, {"c"}, {"c"}});
    LeaveBehind({{&a, "/maps/a"}, {&b, "/maps/b"}, {&c, ""}});
    host.Answers = {false, true};
    EXPECT_TRUE(document.OfferKept(kept));
    const auto at = [](int second) { return "\nZapamcena je 25.12.2026. u 14:04:0" + std::to_string(second) + "."; };
    EXPECT_EQ(host.Questions, (std::vector<std::string>{"Vrati nesnimljenu mapu?\nMapa nije bila snimljena ni ucitana." + at(1),
                                                        "Vrati nesnimljenu mapu?\nMapa je iz fajla /maps/b." + at(0)}));
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    EXPECT_EQ(document.File(), "/maps/b");
    EXPECT_TRUE(IsKept(1));
    EXPECT_TRUE(IsKept(2));
    EXPECT_FALSE(IsKept(3)) << "the declined one stayed";
    // The one not asked about waits for the next start; the taken one is ours.
    std::vector<KeptMap> left = KeptMaps(folder.File("state")).LeftBehind();
    // Two maps are still on disk, but a new editor is offered one of them: b is held by this
    // test's editor, and a is free.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Kept()->Origin, "/maps/a");
}

// A kept map that reads only in part comes back as far as it reads, said so,
// and with no file to save it over; one that reads no room changes nothing.
TEST_F(OfferKeptTest, ADamagedKeptMapIsNoFilesMap)
{
    Load(FiveRooms);
    LeaveBehind({{&document.Rooms(), "/maps/Sobe"}});
    // Overwrites the map an editor left, while its origin still names a file. The origin must be
    // disregarded here, or saving again would put an incomplete map over a complete one.
    test_support::WriteFile(folder.File("state/" + MapName(1)), MapFileBytes(OddExits, 9));
    host.Answers = {true};
    EXPECT_TRUE(document.OfferKept(kept));
    EXPECT_EQ(host.Messages, std::vector<std::string>{LoadFailed});
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 5", "file none"}));
    EXPECT_EQ(document.File(), std::nullopt);

    // The slot taken above is this editor's now; the next one left goes into another.
    KeptMaps next{folder.File("state")};
    LeaveBehind({{&document.Rooms(), "/maps/Sobe"}});
    // Three bytes are fewer than the eight of the room count, so no room can be read. The offer
    // then returns false although the author said yes, and the map on the screen stays, with its
    // five rooms.
    test_support::WriteFile(folder.File("state/" + MapName(2)), std::string("\x01\0\0", 3));
    host.Answers = {true};
    EXPECT_FALSE(document.OfferKept(next));
    EXPECT_EQ(host.Messages, (std::vector<std::string>{LoadFailed, LoadFailed}));
    EXPECT_EQ(viewer.Take(), Notices{});
    EXPECT_EQ(document.Rooms().RoomCount, 5);
}

// A file with no rooms loads without a message. In an editor that shows no room, the current room
// does not change, so no notice about it is sent; after five rooms, "current 0" has to tell the
// viewers to clear the display. Both loads are reported as a replacement.
TEST_F(MapDocumentTest, LoadShowsTheLastRoomOrKeepsTheDisplayOfAnEmptyEditor)
{
    const std::string empty = folder.Write("empty", MapFileBytes({}));
    document.Load(empty);
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "file " + empty, "undo yes, redo no"}));
    Load(FiveRooms);
    document.Load(empty);
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 0", "file " + empty}));
    EXPECT_FALSE(document.CurrentRoom());
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
}

TEST_F(MapDocumentTest, LoadThatFailsBeforeTheFirstRoomChangesNoRoomAndIsNoStep)
{
    Load(FiveRooms);
    document.Undo();
    Load(FiveRooms);
    const std::string before = Bytes();
    document.Pick(2);
    viewer.Take();
    // Two of these are cut short: one inside the eight bytes of the room count, the other two
    // bytes after it. None yields a room, so the map must stay as it was, room 2 included, and the
    // author gets a message.
    for (const std::string& damaged : {std::string("\x01\0\0", 3), MapFileBytes({{"Soba 1"}}).substr(0, 10),
                                       MapFileBytes({{"Soba 1"}}, -5)}) {
        host.Messages.clear();
        document.Load(folder.Write("damaged", damaged));
        EXPECT_EQ(host.Messages, std::vector<std::string>{LoadFailed});
        EXPECT_EQ(viewer.Take(), Notices{});
        EXPECT_EQ(Current(), 2);
        EXPECT_EQ(Bytes(), before);
    }
    host.Messages.clear();
    // A file that cannot be opened goes to the caller as an exception, not to the host as a
    // message. The undo that follows takes back the good load in one go, which shows that none of
    // the failed ones was recorded.
    EXPECT_THROW(document.Load(folder.File("missing")), runtime::InOutError);
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
    EXPECT_EQ(viewer.Take(), Notices{});
    document.Undo();
    EXPECT_FALSE(document.Rooms().FirstRoom);
}

TEST_F(MapDocumentTest, ADamagedLoadReplacesTheMapWithTheRoomsReadAndSaysSo)
{
    Load(FiveRooms);
    const std::string five = Bytes();
    // Reading ends after two rooms. They become the map, with the last of them current, but the
    // document has no file, and the map they replaced can be had back by undo.
    document.Load(folder.Write("damaged", MapFileBytes({{.Description = "x", .East = 2}, {"y"}}, 3)));
    EXPECT_EQ(host.Messages, std::vector<std::string>{LoadFailed});
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 2", "file none"}));
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    document.Undo();
    EXPECT_EQ(Bytes(), five);
}

// The rooms read before the error replace the map and the viewers are told, then
// the error goes to the window; no file holds what was read.
TEST_F(MapDocumentTest, AnIoErrorInTheMiddleOfALoadComesAfterTheViewersAreTold)
{
    Load(FiveRooms);
    document.Pick(2);
    viewer.Take();
    const std::string three = folder.Write("three", MapFileBytes({{"x"}, {"y"}, {"z"}}));
    // Transfers: the header, room 1's length, then a record per room with the
    // next room's length; the third room's record fails.
    host.LoadedFiles.FailReads({.FailingTransfer = 4});
    // This failure is told by the exception alone, with no message to the host. The load is still
    // a step: the undo below brings back the five rooms and the pick of room 2.
    EXPECT_THROW(document.Load(three), runtime::InOutError);
    host.LoadedFiles.Clear();
    EXPECT_EQ(viewer.Take(), (Notices{"replaced", "current 2", "file none"}));
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    document.Undo();
    EXPECT_EQ(Bytes(), MapFileBytes(FiveRooms));
    EXPECT_EQ(Current(), 2);
}

// Three outcomes are kept apart: a cancelled choice changes nothing and says nothing, an empty map
// is reported by message, and a file that cannot be created is reported by exception with no
// notice to the viewers. A successful save announces the file as holding exactly this map.
TEST_F(MapDocumentTest, SaveWritesTheFileChosenAndReportsAFailure)
{
    document.Save();
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
    // A map with no rooms is written whole, its header alone, and still reported as failed.
    host.Files = {folder.File("empty")};
    document.Save();
    EXPECT_EQ(test_support::ReadFile(folder.File("empty")), MapFileBytes({}));
    EXPECT_EQ(host.Messages, std::vector<std::string>{SaveFailed});

    Load(FiveRooms);
    host.Messages.clear();
    host.Files = {folder.File("five")};
    document.Save();
    EXPECT_EQ(test_support::ReadFile(folder.File("five")), MapFileBytes(FiveRooms));
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
    EXPECT_EQ(viewer.Take(), Notices{"file " + folder.File("five")});
    // Snimi ponovo names its file itself.
    document.Save(folder.File("again"));
    EXPECT_EQ(test_support::ReadFile(folder.File("again")), MapFileBytes(FiveRooms));
    EXPECT_EQ(viewer.Take(), Notices{"file " + folder.File("again")});

    host.Files = {folder.File("no folder/map")};
    EXPECT_THROW(document.Save(), runtime::InOutError);
    EXPECT_EQ(host.Messages, std::vector<std::string>{});
    EXPECT_EQ(viewer.Take(), Notices{});
}

// Snimi as nobody, at a name where another user planted a file anyone may write
// in a shared sticky folder: the planter would read the map.
TEST_F(MapDocumentTest, SaveRefusesAFilePlantedInASharedStickyFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's file and saving as nobody need root";
    Load(FiveRooms);
    ::chmod(folder.Path().c_str(), 01777);
    // Mode 0666 would let nobody write to the file, so the permission bits alone do not explain a
    // refusal. The folder is opened up first because mkdtemp makes it accessible to its owner
    // alone.
    const std::string planted = folder.Write("planted", "planted");
    ::chmod(planted.c_str(), 0666);
    ::chown(planted.c_str(), 4242, 4242);
    // Dropping to nobody happens in a forked child, so that the test program itself stays root.
    // What the child found comes back as text, and the parent then checks that the planted file is
    // untouched.
    const test_support::ChildSaid said = test_support::InForkedChild([&]() -> std::string {
        if (!test_support::BecomeNobody())
            return "could not drop to nobody";
        try {
            document.Save(planted);
            return "saved";
        } catch (const runtime::InOutError& error) {
            return error.what();
        }
    });
    EXPECT_EQ(said.Text, "Cannot create file \"" + planted + "\". Permission denied");
    EXPECT_EQ(test_support::ReadFile(planted), "planted");
}

// Random commands, each undone and redone: after every undo the map is the one
// before the step, byte for byte, across a save too.
TEST_F(MapDocumentTest, EveryStepOfALongEditIsUndoneAndRedoneByteForByte)
{
    Load(OddExits);
    // A fixed seed makes a failure repeat on the next run.
    std::mt19937 random(12);
    // Holds the map after the load and after each recorded step. With entries M0, M1 and M2 the
    // document is at M2, so the first undo must give M1 and the second M0.
    std::vector<std::string> history{Bytes()};
    for (int command = 0; command < 200; ++command) {
        const std::int64_t count = document.Rooms().RoomCount;
        // May be 0, which is no room. Picking it has to leave the current room alone, or the
        // Potvrdi after it would find no room and record no step, and the history here would run
        // ahead of the document's.
        const auto room = std::uniform_int_distribution<std::int64_t>(0, count)(random);
        // Brisi and Potvrdi are steps whenever there is a room to work on.
        const bool hadRoom = document.CurrentRoom() != nullptr;
        switch (random() % 4) {
        case 0: document.Add(); break;
        case 1:
            document.Pick(room);
            // Continues the outer loop, not the switch, so a command that makes no step adds
            // nothing to history.
            if (!hadRoom)
                continue;
            document.Delete(std::uniform_int_distribution<std::int64_t>(0, count)(random));
            break;
        case 2: {
            if (!hadRoom)
                continue;
            document.Pick(room);
            const auto exit = [&] { return std::to_string(std::uniform_int_distribution<int>(-1, 12)(random)); };
            // The command's number makes each description new. A Potvrdi that changes no value is
            // no step, and a repeated text could make it one of those. The exits from -1 to 12
            // include negative ones, 0 and some past the end of a small map.
            Confirm({exit(), exit(), exit(), exit()}, "opis " + std::to_string(command));
            break;
        }
        default: continue;
        }
        history.push_back(Bytes());
    }
    // Starts one before the newest entry, because that one is the map as it is now.
    for (auto state = history.rbegin() + 1; state != history.rend(); ++state) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        ASSERT_EQ(Bytes(), *state);
    }
    document.Undo(); // the first load
    EXPECT_FALSE(document.CanUndo());
    // Brings back the load, which is the first entry of history, so the loop after it starts with
    // the second.
    document.Redo();
    for (auto state = history.begin() + 1; state != history.end(); ++state) {
        document.Redo();
        ASSERT_EQ(Bytes(), *state);
    }
    EXPECT_FALSE(document.CanRedo());
}

// Commands, undos and redos mixed, loads among them: every undo gives back the
// map before its step and every redo the map after it, and a command after
// undos drops what could have been redone, handing its rooms back.
TEST_F(MapDocumentTest, UndoAndRedoMixedWithCommandsAndLoadsFollowEveryStep)
{
    const std::string small = folder.Write("small", MapFileBytes({{.Description = "s", .North = 1, .East = 3}}));
    Load(FiveRooms);
    std::mt19937 random(7);
    // Together with undone this mirrors the document's history. From done {M0, M1}, an undo moves
    // M1 to undone and the document must show M0; a redo moves it back.
    std::vector<std::string> done{Bytes()}; // the map before each step done, and now
    std::vector<std::string> undone;        // the map after each step undone, the latest last
    int loads = 0;
    for (int command = 0; command < 400; ++command) {
        const std::int64_t count = document.Rooms().RoomCount;
        const auto pick = std::uniform_int_distribution<std::int64_t>(0, count)(random);
        // Out of ten values, three undo, two redo and five run a command, so the history keeps
        // growing and shrinking instead of emptying for good.
        const int what = static_cast<int>(random() % 10);
        if (what < 3) {
            // The last entry left is the map of the first load. That load is not undone until the
            // end of the test, so that there is a map to compare with throughout.
            if (done.size() == 1)
                continue;
            ASSERT_TRUE(document.CanUndo());
            document.Undo();
            undone.push_back(done.back());
            done.pop_back();
            ASSERT_EQ(Bytes(), done.back()) << "undo at command " << command;
            continue;
        }
        if (what < 5) {
            if (undone.empty())
                continue;
            ASSERT_TRUE(document.CanRedo());
            document.Redo();
            done.push_back(undone.back());
            undone.pop_back();
            ASSERT_EQ(Bytes(), done.back()) << "redo at command " << command;
            continue;
        }
        const bool hadRoom = document.CurrentRoom() != nullptr;
        switch (what) {
        case 5: document.Add(); break;
        case 6:
        case 7:
            document.Pick(pick);
            if (!hadRoom || count == 0)
                continue;
            document.Delete(std::uniform_int_distribution<std::int64_t>(0, count)(random));
            break;
        case 8:
            if (!hadRoom)
                continue;
            document.Pick(pick);
            // The number of the command keeps the description new, so this is a step each time it
            // is reached with a room current.
            Confirm({std::to_string(pick), "0", std::to_string(count), "1"}, "opis " + std::to_string(command));
            break;
        default:
            // The document keeps a limited number of replaced maps and drops older steps beyond
            // it. The load at the start took one place, which leaves the limit less one. More
            // loads would drop steps that done still expects to undo.
            if (++loads > static_cast<int>(MapDocument::MostReplacedMapsKept) - 1)
                continue;
            document.Load(small);
        }
        done.push_back(Bytes());
        // A new command ends what could be redone, here as in the document, and the next line
        // checks that the document agrees.
        undone.clear();
        ASSERT_FALSE(document.CanRedo());
    }
    // Unwinds whatever is left, so that steps made late in the mix are undone as well, down to the
    // first load.
    while (done.size() > 1) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        done.pop_back();
        ASSERT_EQ(Bytes(), done.back());
    }
    document.Undo(); // the first load
    EXPECT_FALSE(document.Rooms().FirstRoom);
    EXPECT_FALSE(document.CanUndo());
}

TEST_F(MapDocumentTest, OnlyTheNewestReplacedMapsAreKept)
{
    document.Add();
    // Runs one time more than the limit, so exactly one replaced map is too many. There are 1 + 2
    // * (limit + 1) steps in total. For a limit of 2 that would be 7, of which the oldest two are
    // dropped and 5 can be undone, which is 2 * 2 + 1.
    for (std::size_t load = 0; load <= MapDocument::MostReplacedMapsKept; ++load) {
        Load({{"map " + std::to_string(load)}});
        document.Add();
    }
    std::size_t undone = 0;
    while (document.CanUndo()) {
        document.Undo();
        ++undone;
    }
    // The first Add and the first load went with the oldest replaced map, the empty one.
    EXPECT_EQ(undone, 2 * MapDocument::MostReplacedMapsKept + 1);
    // The oldest map still held is the one from the first pass, before its Dodaj, so it has one
    // room. Redoing everything ends at the newest map with its added room, hence 2.
    EXPECT_EQ(document.Rooms().FirstRoom->Room.Description, "map 0");
    EXPECT_EQ(document.Rooms().RoomCount, 1);
    while (document.CanRedo())
        document.Redo();
    EXPECT_EQ(document.Rooms().RoomCount, 2);
    EXPECT_EQ(document.Rooms().FirstRoom->Room.Description, "map " + std::to_string(MapDocument::MostReplacedMapsKept));
}

// Picking a room leaves the redo in place, while Brisi removes it and says so in its undo notice.
// The Redo after that must be silent, since there is no longer anything to redo.
TEST_F(MapDocumentTest, ACommandAfterUndoDropsWhatCouldBeRedone)
{
    Load(FiveRooms);
    document.Add();
    document.Undo();
    EXPECT_TRUE(document.CanRedo());
    document.Pick(1);
    EXPECT_TRUE(document.CanRedo()); // picking a room is no step
    viewer.Take();
    document.Delete(1);
    EXPECT_EQ(viewer.Take(), (Notices{"deleted 1 renumbering exits", "current 1", "undo yes, redo no"}));
    document.Redo();
    EXPECT_EQ(viewer.Take(), Notices{});
}

// Viewers are told independently of each other: the one removed keeps just the notices of the
// first Dodaj, and the other goes on. The second Dodaj brings no undo notice, because undo was
// possible already.
TEST_F(MapDocumentTest, AViewerRemovedIsToldNothingMore)
{
    RecordingViewer second;
    document.AddViewer(&second);
    document.Add();
    document.RemoveViewer(&viewer);
    document.Add();
    EXPECT_EQ(viewer.Take(), (Notices{"added 1", "current 1 numbers only", "undo yes, redo no"}));
    EXPECT_EQ(second.Take(),
              (Notices{"added 1", "current 1 numbers only", "undo yes, redo no", "added 2", "current 2 numbers only"}));
}

TEST_F(MapDocumentTest, CheckGivesRoommapsFindingsWithTheRoomEachNames)
{
    Load({{.Description = "a", .West = 9, .East = 2}, {.Description = "b"}, {.Description = "c", .North = -1}});
    const std::string before = Bytes();
    std::vector<std::string> roommapTexts;
    // The expected texts come from reading the file Load wrote, the found ones from the rooms in
    // the document, so the two ways of checking the same map must agree in content and order.
    for (const mapcheck::Finding& finding : mapcheck::CheckMap(mapcheck::LoadMap(folder.File("map"))))
        roommapTexts.push_back(mapcheck::FormatFinding(finding));

    const std::vector<MapFinding> findings = CheckRooms(document.Rooms());
    std::vector<std::string> texts;
    for (const MapFinding& finding : findings) {
        texts.push_back(finding.Text);
        EXPECT_EQ(finding.Summary, finding.Text.starts_with("summary: ")) << finding.Text;
        // Takes the one digit after "room ", so it works for maps of up to nine rooms; this one
        // has three. For "error: room 1 west: ..." that is '1' - '0', or 1.
        if (!finding.Summary)
            EXPECT_EQ(finding.Room, finding.Text.substr(finding.Text.find("room ") + 5, 1)[0] - '0') << finding.Text;
        else
            EXPECT_EQ(finding.Room, 0) << finding.Text;
    }
    EXPECT_EQ(texts, roommapTexts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "error: room 1 west: exit 9 names no room (the map has 3 rooms)"),
              texts.end());
    // The check only reads the map.
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Current(), 3);
}

// A finding about the map as a whole belongs to no room, which the number 0 says.
TEST_F(MapDocumentTest, CheckOfAnEmptyMapNamesNoRoom)
{
    const std::vector<MapFinding> findings = CheckRooms(document.Rooms());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text, "error: the map has no rooms");
    EXPECT_EQ(findings[0].Room, 0);
}

// Whether the map is as its file holds it, through edits, saves, undo and redo.
class SavedStateViewer final : public DocumentViewer {
public:
    void SavedStateChanged(bool asSaved) override { Told.push_back(asSaved ? "as saved" : "changed"); }
    // Kept apart from RecordingViewer, which does not record this notice, so the other tests'
    // lists are not affected by it.
    Notices Told;
};

struct SavedStateCase {
    // Told lists changes of state, not commands: a command that leaves the map as saved or as
    // unsaved as it was adds no entry.
    const char* Name;
    // Each a command on FiveRooms as loaded: "edit" (Potvrdi of new exits into
    // room 2), "same" (Potvrdi of room 2's own values), "add", "save", "undo",
    // "redo", "load" (another map, read whole).
    std::vector<std::string> Commands;
    Notices Told;
};

class SavedState : public MapDocumentTest, public testing::WithParamInterface<SavedStateCase> {};

TEST_P(SavedState, FollowsTheStepAtWhichTheMapWasSavedOrRead)
{
    const SavedStateCase& c = GetParam();
    Load(FiveRooms);
    // Added after the load, so the load's own change of state is not recorded and the map starts
    // out as saved.
    SavedStateViewer saved;
    document.AddViewer(&saved);
    // Counts up so that successive edits differ: the first sets an exit to 1, the second to 2.
    // Equal ones would change no value and be no step.
    int edits = 0;
    for (const std::string& command : c.Commands) {
        // Edits go to room 2 whatever the command before left current. In the one-room map of
        // "load" this picks nothing.
        document.Pick(2);
        if (command == "edit")
            Confirm({std::to_string(++edits), "0", "0", "0"}, "b");
        else if (command == "same")
            ConfirmTheSame();
        else if (command == "add")
            document.Add();
        else if (command == "save")
            document.Save(folder.File("saved"));
        else if (command == "undo")
            document.Undo();
        else if (command == "redo")
            document.Redo();
        else if (command == "load")
            document.Load(folder.Write("other", MapFileBytes({{"a"}})));
    }
    EXPECT_EQ(saved.Told, c.Told);
    document.RemoveViewer(&saved);
}

// What counts is the step at which the map was saved, not the number of edits. After edit, save,
// edit, the first undo returns to the saved map and the second leaves it again, although that one
// reaches the map as first loaded. If the save is undone and another edit made, the saved step is
// dropped, and no undo or redo gets back to it.
INSTANTIATE_TEST_SUITE_P(
    Steps, SavedState,
    testing::Values(SavedStateCase{"AnEditUndone", {"edit", "undo"}, {"changed", "as saved"}},
                    SavedStateCase{"UndoneAndRedone", {"edit", "edit", "undo", "undo", "redo"},
                                   {"changed", "as saved", "changed"}},
                    SavedStateCase{"UndoneBackToASaveBetweenEdits", {"edit", "save", "edit", "undo", "undo"},
                                   {"changed", "as saved", "changed", "as saved", "changed"}},
                    SavedStateCase{"ASaveUndoneByAnotherEditIsGone", {"edit", "save", "undo", "edit", "undo", "redo"},
                                   {"changed", "as saved", "changed"}},
                    SavedStateCase{"APotvrdiOfTheSameValuesChangesNothing", {"same", "same"}, {}},
                    SavedStateCase{"AMapReadWholeIsAsSaved", {"add", "load", "undo", "redo"},
                                   {"changed", "as saved", "changed", "as saved"}}),
    test_support::CaseName());

// An empty step would show in the history: the undo would then take back nothing visible, and the
// map would still have the edit to room 2 instead of being as loaded.
TEST_F(MapDocumentTest, APotvrdiThatChangesNoValueIsNoStep)
{
    Load(FiveRooms);
    const std::string loaded = Bytes();
    document.Pick(2);
    Confirm({"9", "0", "0", "0"}, "b");
    viewer.Take();
    ConfirmTheSame();
    EXPECT_EQ(viewer.Take(), Notices{});
    // The undo takes back the edit before it.
    document.Undo();
    EXPECT_EQ(Bytes(), loaded);
}

// The number counts just when the text begins with "room " and digits follow. The header text has
// "room count 3" further on and gives 0, as do "room x" and a text that ends after the space. Two
// digits are read whole, so the first row gives 12 and not 1.
TEST(RoomNamedBy, ReadsTheNumberThatStartsTheText)
{
    const struct {
        const char* text;
        std::int64_t room;
    } rows[] = {{"room 12 north: one-way exit to room 3", 12}, {"room 4: cannot be reached from room 1", 4},
                {"header: room count 3 is not the number of rooms read (2)", 0}, {"room x", 0}, {"room ", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(RoomNamedBy({mapcheck::Finding::Severity::Warning, row.text}), row.room) << row.text;
}

} // namespace
} // namespace editor
