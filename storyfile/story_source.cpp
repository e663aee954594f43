/*
 * Writes a maze of rooms as one Inform 6 program and measures how much text its descriptions take.
 * The texts are converted first and the character table is chosen from them, since the literals
 * depend on it. The source then follows in the order the library needs: constants, parser, room
 * routines, tables, play routines, grammar. One numbering ties these parts together: rooms from 1
 * in list order, ways from 1 to 4. The writers append to a buffer that is handed on between rooms
 * once it is full, and again at the end.
 */
#include "storyfile/story_source.h"

#include "game/core/texts.h"
#include "game/core/words.h"
#include "rooms/room.h"
#include "runtime/letter_case.h"
#include "runtime/errors.h"
#include "runtime/write_all.h"
#include "storyfile/inform_text.h"
#include "storyfile/room_name.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace storyfile {

namespace {

// The words of the story's own that the keywords stand for, by direction index.
constexpr std::array<const char*, 4> DirectionWordsOfTheStory{"'north'", "'west'", "'south'", "'east'"};
// Characters that end a word typed to the interpreter, beside the blank.
constexpr std::string_view WordSeparators = ".,\"";
// The source is handed to its output in pieces of about this size.
constexpr std::size_t OutputPiece = 1 << 20;

// What the player reads besides the rooms, each a shown text.
struct StoryTexts {
    std::u32string Title;
    std::u32string Headline; // empty: none
    std::array<std::u32string, 4> ExitNames;
    std::array<std::u32string, 4> CannotGo;
    std::vector<std::u32string> Help;
    std::u32string ExitsLine;
    std::u32string ExitSeparator;
    std::u32string YouDidIt;
    std::u32string FoundTheExit;
    std::u32string WhereToGo;
};

StoryTexts TextsOf(const game::TKontrole& keywords, const StoryDetails& details)
{
    namespace texts = game::texts;
    StoryTexts shown;
    shown.Title = ShownUtf8(details.Title, "the title");
    // The line breaks are added after the conversion, which would turn them into '?'.
    if (!details.Author.empty())
        shown.Headline = U"\nby " + ShownUtf8(details.Author, "the author") + U"\n";
    const game::DirectionWords directions = game::BuildDirectionNames(keywords);
    for (std::size_t way = 0; way < directions.size(); ++way) {
        // A direction without a keyword keeps an empty exit name, while the refusal below falls
        // back on the built-in name of the way.
        shown.ExitNames[way] = ShownText(directions[way]);
        // The game names the way as it was typed, in small letters: the keyword.
        const std::string named = directions[way].empty() ? std::string(rooms::DirectionName(rooms::Directions[way]))
                                                       : runtime::LowerCase(directions[way]);
        shown.CannotGo[way] = ShownText(texts::CannotGo(named));
    }
    for (const std::string& line : {std::string(texts::CommandList), texts::HelpEntry(keywords.Help),
                                    texts::QuitEntry(keywords.Quit), texts::LookEntry(keywords.Look),
                                    texts::GoEntry(keywords.Go, directions)})
        shown.Help.push_back(ShownText(line));
    // Made with an empty list, since the exits of a room are printed after it by MazeLook while
    // the story runs.
    shown.ExitsLine = ShownText(texts::AvailableExits(""));
    shown.ExitSeparator = ShownText(texts::ExitSeparator);
    shown.YouDidIt = ShownText(texts::YouDidIt);
    shown.FoundTheExit = ShownText(texts::FoundTheExit);
    shown.WhereToGo = ShownText(texts::WhereToGo);
    return shown;
}

// A keyword the player can type to the story as one word, as the game reads it.
bool Typeable(const std::string& keyword)
{
    return game::TypedAsItself(keyword) && keyword.find_first_of(WordSeparators) == std::string::npos;
}

std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& map)
{
    // A room's number is its place in this list, from 1. The pointers lead into the map, which
    // must outlive them.
    std::vector<const rooms::Tsoba*> list;
    for (const rooms::TNizSoba* node = map.FirstRoom.get(); node; node = node->Next.get())
        list.push_back(&node->Room);
    if (list.empty())
        throw runtime::Error("the map has no rooms");
    return list;
}

CharacterTable ChooseCharacters(const std::vector<const rooms::Tsoba*>& rooms, const game::TKontrole& keywords,
                                const StoryTexts& texts)
{
    // A text that becomes a literal later has to pass through here: a character missed would have
    // no claim to a place in the table and might come out as '?'.
    std::set<char32_t> inStrings;
    for (const std::u32string* text : {&texts.Title, &texts.Headline, &texts.ExitsLine, &texts.ExitSeparator,
                                       &texts.YouDidIt, &texts.FoundTheExit, &texts.WhereToGo})
        NoteExtras(*text, inStrings);
    for (std::size_t way = 0; way < texts.ExitNames.size(); ++way) {
        NoteExtras(texts.ExitNames[way], inStrings);
        NoteExtras(texts.CannotGo[way], inStrings);
    }
    for (const std::u32string& line : texts.Help)
        NoteExtras(line, inStrings);
    // Noted in small letters, as WriteWordTable writes them; a keyword that cannot be typed gets
    // no dictionary word and so claims no place.
    for (const std::string* keyword : {&keywords.Help, &keywords.Quit, &keywords.Look, &keywords.Go, &keywords.West,
                                       &keywords.East, &keywords.North, &keywords.South})
        if (Typeable(*keyword))
            NoteExtras(TypedForm(*keyword), inStrings);
    std::map<char32_t, std::uint64_t> printed;
    for (const rooms::Tsoba* room : rooms)
        CountExtras(ShownText(room->Description), printed);
    return CharacterTable(inStrings, printed);
}

// Collects the source and hands it on in large pieces.
class SourceOutput {
public:
    SourceOutput(runtime::BlockOutput& output, const std::string& name) : output_(output), name_(name) {}

    std::string& Text() { return text_; }

    void HandOnWhenFull()
    {
        if (text_.size() >= OutputPiece)
            Finish();
    }

    // Has to be called once more at the end, or the last text, below the limit, would not reach
    // the output.
    void Finish()
    {
        runtime::WriteWhole(output_, name_, text_);
        text_.clear();
    }

private:
    runtime::BlockOutput& output_;
    const std::string& name_;
    std::string text_;
};

std::string Number(std::int64_t value)
{
    return std::to_string(value);
}

void WriteBanner(std::string& source, std::size_t roomCount, const StoryTexts& texts, const StoryDetails& details,
                 const CharacterTable& table)
{
    // The compiler reads its switches from the first lines: no run-time checks
    // (the source is correct by construction) and no routine that nothing calls.
    source += "!% -~S\n!% $OMIT_UNUSED_ROUTINES=1\n";
    source += "! A maze of " + Number(static_cast<std::int64_t>(roomCount))
        + (roomCount == 1 ? " room" : " rooms") + " as an Inform 6 story, exported from a Quorrin room map.\n";
    source += "! Compiled with Debian's inform6-compiler and inform6-library: inform6 -v5 FILE.inf\n";
    source += "! (or -v8 for a story of up to 512 KB).\n\n";
    source += table.Directive();
    // The library takes these constants as it is included, so they stand ahead of the Include
    // lines.
    source += "Constant Story " + StringLiteral(texts.Title, table) + ";\n";
    if (!texts.Headline.empty())
        source += "Constant Headline " + StringLiteral(texts.Headline, table) + ";\n";
    source += "Constant NO_SCORE;\n";
    source += "Release " + Number(StoryRelease) + ";\n";
    source += "Serial \"" + details.Serial + "\";\n\n";
    source += "Include \"Parser\";\n\n";
    // The game's answer to a go word without a direction.
    source += "Object LibraryMessages\n  with before [;\n        VagueGo: print " + StringLiteral(texts.WhereToGo + U"\n", table)
        + "; rtrue;\n    ];\n\n";
    // LibraryMessages has to stand after Parser and before VerbLib, where the library looks for
    // it.
    source += "Include \"VerbLib\";\n\n";
    source += "Constant ROOM_COUNT = " + Number(static_cast<std::int64_t>(roomCount)) + ";\n";
    source += "! An exit that names no room of the map: listed, but it leads nowhere.\n";
    // One above the last room: with 10 rooms it is 11, which MazeLook lists as positive and MazeGo
    // refuses as beyond ROOM_COUNT. At MostRooms it is 32767, the largest signed 16-bit number.
    source += "Constant NO_ROOM = " + Number(static_cast<std::int64_t>(roomCount) + 1) + ";\n";
    // The parts go on from the ways 1 to 4, as one argument of a room's routine carries either.
    source += "Constant LEAD_PART = 5;\nConstant NAME_PART = 6;\nConstant TEXT_PART = 7;\n";
    source += "Global current_room = 1;\n\n";
    source += "! Each room is a routine. Given a way (1 north, 2 west, 3 south, 4 east) it\n"
              "! gives the room that exit leads to (-1: room 1, as an exit below 0 leads;\n"
              "! NO_ROOM: none), given a part it prints that part of its description: the\n"
              "! blanks before its name, the name, the rest. A room with no exit and no\n"
              "! description is 0 in the table of rooms.\n";
}

// The exit as the story keeps it; nothing for none.
std::optional<std::string> StoryExit(std::int64_t exit, std::int64_t roomCount)
{
    // With 10 rooms, 0 gives nothing, 7 gives 7, 12 gives NO_ROOM and -3 gives -1. A negative exit
    // is left out of MazeLook's list, yet MazeGo follows it to room 1.
    if (exit == 0)
        return std::nullopt;
    if (exit < 0)
        return "-1";
    return exit > roomCount ? std::string("NO_ROOM") : Number(exit);
}

// Writes the routine of the room; false when it has nothing to say.
bool WriteRoom(std::string& source, std::size_t number, const rooms::Tsoba& room, std::int64_t roomCount,
               const CharacterTable& table)
{
    const DescriptionParts parts = SplitDescription(room.Description);
    std::string cases;
    // Direction indexes run from 0 and ways from 1: a north exit to room 7 becomes "1: return 7;".
    for (rooms::Direction direction : rooms::Directions)
        if (const std::optional<std::string> exit = StoryExit(rooms::Exit(room, direction), roomCount))
            cases += "    " + Number(static_cast<std::int64_t>(rooms::DirectionIndex(direction)) + 1) + ": return "
                + *exit + ";\n";
    for (const auto& [label, part] : {std::pair{"LEAD_PART", parts.Lead}, {"NAME_PART", parts.Name}})
        if (!part.empty()) {
            cases += "    " + std::string(label) + ":\n";
            AppendPrintStatements(ShownText(part), table, cases);
            // True tells PrintRoomName that the name was printed; otherwise it prints "Room" and
            // the number.
            cases += "    rtrue;\n";
        }
    // The room then gets 0 in the table. The Z-machine answers a call to address 0 with false, so
    // such a room still reads as having no exit and no name.
    if (cases.empty() && parts.Rest.empty())
        return false;
    source += "[ Room" + Number(static_cast<std::int64_t>(number)) + " part;\n";
    if (!cases.empty())
        source += "    switch (part) {\n" + cases + "    }\n";
    if (parts.Rest.empty()) {
        // Reached for a way without an exit and a part without text: 0 stands for both.
        source += "    rfalse;\n];\n";
        return true;
    }
    // The rest last, so that no branch of the routine has to jump over a long text.
    source += "    if (part ~= TEXT_PART) rfalse;\n";
    AppendPrintStatements(ShownText(parts.Rest), table, source);
    source += "];\n";
    return true;
}

void WriteRoomTable(std::string& source, const std::vector<bool>& hasRoutine)
{
    // Entry 0 is a filler, so that Rooms-->n is room n without a subtraction.
    source += "\nArray Rooms static -->\n    0";
    for (std::size_t room = 1; room <= hasRoutine.size(); ++room) {
        source += room % 8 == 0 ? "\n    " : " ";
        source += hasRoutine[room - 1] ? "Room" + Number(static_cast<std::int64_t>(room)) : std::string("0");
    }
    source += ";\n\n";
}

void WriteStringArray(std::string& source, const char* name, const std::array<std::u32string, 4>& strings,
                      const CharacterTable& table)
{
    source += std::string("Array ") + name + " static -->";
    for (const std::u32string& text : strings)
        source += "\n    " + StringLiteral(text, table);
    source += ";\n";
}

// A table of pairs, a keyword's dictionary word and the story's word it stands
// for, ending in a pair of zeros; the first pair that matches wins.
void WriteWordTable(std::string& source, const char* name,
                    const std::vector<std::pair<std::string, std::string>>& meanings, const CharacterTable& table)
{
    source += std::string("Array ") + name + " static -->";
    // Keywords that differ only in case make the same dictionary word; the first one written keeps
    // it and later pairs are dropped.
    std::set<std::string> written;
    for (const auto& [keyword, meaning] : meanings) {
        if (!Typeable(keyword))
            continue;
        const std::optional<std::string> word = DictionaryWord(TypedForm(keyword), table);
        if (word && written.insert(*word).second)
            source += "\n    " + *word + " " + meaning;
    }
    source += "\n    0 0;\n";
}

void WriteKeywords(std::string& source, const game::TKontrole& keywords, const StoryTexts& texts,
                   const CharacterTable& table)
{
    WriteStringArray(source, "ExitNames", texts.ExitNames, table);
    WriteStringArray(source, "CannotGoTexts", texts.CannotGo, table);
    source += "\n! The map's keywords stand for the story's own words, so that both are typed:\n"
              "! the command words where a command starts, in the game's order (help, quit,\n"
              "! look, go), and the direction words, of which the game takes the last.\n";
    WriteWordTable(source, "CommandWords",
                   {{keywords.Help, "'help'"}, {keywords.Quit, "'quit'"}, {keywords.Look, "'look'"}, {keywords.Go, "'go'"}},
                   table);
    const game::DirectionWords directions = game::BuildDirectionNames(keywords);
    std::vector<std::pair<std::string, std::string>> ways;
    // Backwards, from east to north, because the first match wins: when north and east share a
    // keyword, the pair for east is written and north's is dropped.
    for (std::size_t way = directions.size(); way-- > 0;)
        ways.emplace_back(directions[way], DirectionWordsOfTheStory[way]);
    WriteWordTable(source, "DirectionWords", ways, table);
}

// The whole maze is a single library object, Maze; what moves is the number current_room. The
// library's direction properties call MazeGo, which looks the way up in the room's routine, sets
// current_room and triggers <Look>, so that MazeLook prints the new room. MazeGo returns true even
// when it refuses, which tells the library that the move has been dealt with and that Maze stays
// the location. The last room is the goal: there MazeLook sets deadflag to 2, the library's sign
// for a win, and lists no exits.
void WritePlay(std::string& source, const StoryTexts& texts, const CharacterTable& table)
{
    // BeforeParsing swaps dictionary addresses in the parse buffer before the library reads them.
    // Word i has its address at parse-->(i * 2 - 1), so word 1 is at 1 and word 2 at 3.
    // CommandWords is tried only where a command starts, at the first word and after a full stop
    // or "then", and ahead of DirectionWords; a keyword used for both is therefore a command at
    // the start and a direction further on. KeywordMeaning steps by pairs until the zero that ends
    // the table, and its 0 leaves the word as typed.
    source += R"(
[ PrintRoomName number;
    if (~~(Rooms-->number)(NAME_PART)) print "Room ", number;
];

[ MazeLook room way leads listed;
    room = Rooms-->current_room;
    room(LEAD_PART);
    room(NAME_PART);
    room(TEXT_PART);
    new_line;
    if (current_room == ROOM_COUNT) {
        print )" + StringLiteral(texts.YouDidIt + U"\n", table) + R"(;
        print )" + StringLiteral(texts.FoundTheExit + U"\n", table) + R"(;
        deadflag = 2;
        return;
    }
    print )" + StringLiteral(texts.ExitsLine, table) + R"(;
    for (way = 1 : way <= 4 : way++) {
        leads = room(way);
        if (leads > 0) {
            if (listed) print )" + StringLiteral(texts.ExitSeparator, table) + R"(;
            listed = true;
            print (string) ExitNames-->(way - 1);
        }
    }
    new_line;
];

[ MazeGo way leads;
    leads = (Rooms-->current_room)(way);
    if (leads == 0 || leads > ROOM_COUNT) {
        print (string) CannotGoTexts-->(way - 1);
        new_line;
        rtrue;
    }
    if (leads < 0) leads = 1;
    current_room = leads;
    <Look>;
    rtrue;
];

Object Maze
  with short_name [; PrintRoomName(current_room); rtrue; ],
       description [; MazeLook(); ],
       n_to [; return MazeGo(1); ],
       w_to [; return MazeGo(2); ],
       s_to [; return MazeGo(3); ],
       e_to [; return MazeGo(4); ],
  has  light;

[ Initialise;
    location = Maze;
];

[ KeywordMeaning word table i;
    for (i = 0 : table-->i : i = i + 2)
        if (table-->i == word) return table-->(i + 1);
    rfalse;
];

[ BeforeParsing i word meaning starts;
    starts = true;
    for (i = 1 : i <= NumberWords() : i++) {
        word = WordValue(i);
        meaning = 0;
        if (starts) meaning = KeywordMeaning(word, CommandWords);
        if (meaning == 0) meaning = KeywordMeaning(word, DirectionWords);
        if (meaning) parse-->(i * 2 - 1) = meaning;
        starts = (word == './/' or THEN1__WD);
    }
    rfalse;
];

[ HelpSub;
)";
    // These statements form the body of HelpSub, opened at the end of the text above.
    for (const std::u32string& line : texts.Help)
        source += "    print " + StringLiteral(line + U"\n", table) + ";\n";
    // Being meta, the verb costs the player no turn; "-> Help" leads to HelpSub by its name.
    source += R"(];

Include "Grammar";

Verb meta 'help' * -> Help;
)";
}

} // namespace

StoryMeasure MeasureStory(const rooms::RoomList& map)
{
    StoryMeasure measure;
    for (const rooms::TNizSoba* node = map.FirstRoom.get(); node; node = node->Next.get()) {
        ++measure.Rooms;
        const DescriptionParts parts = SplitDescription(node->Room.Description);
        // Split as WriteRoom splits it, since each part is encoded apart and rounded up to whole
        // words: a single small letter takes 2 bytes. No CR LF is torn in two, as the first two
        // parts end before the first line break.
        for (std::string_view part : {parts.Lead, parts.Name, parts.Rest})
            measure.TextBytes += EncodedBytes(ShownText(part));
    }
    return measure;
}

void WriteStorySource(const rooms::RoomList& map, const game::TKontrole& keywords, const StoryDetails& details,
                      runtime::BlockOutput& output, const std::string& outputName)
{
    // An empty map or a title that is not UTF-8 throws in these first lines, before a byte goes to
    // the output.
    const std::vector<const rooms::Tsoba*> rooms = RoomsInOrder(map);
    const StoryTexts texts = TextsOf(keywords, details);
    const CharacterTable table = ChooseCharacters(rooms, keywords, texts);
    const auto roomCount = static_cast<std::int64_t>(rooms.size());

    SourceOutput source(output, outputName);
    WriteBanner(source.Text(), rooms.size(), texts, details, table);
    std::vector<bool> hasRoutine(rooms.size());
    for (std::size_t number = 1; number <= rooms.size(); ++number) {
        hasRoutine[number - 1] = WriteRoom(source.Text(), number, *rooms[number - 1], roomCount, table);
        source.HandOnWhenFull();
    }
    // Comes after the rooms, because only WriteRoom's results tell which of them have a routine to
    // name.
    WriteRoomTable(source.Text(), hasRoutine);
    WriteKeywords(source.Text(), keywords, texts, table);
    WritePlay(source.Text(), texts, table);
    source.Finish();
}

} // namespace storyfile
